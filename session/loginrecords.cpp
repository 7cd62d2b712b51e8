/*
 * Sends the login request and builds the session from the bank's reply. SendLogin puts the steps'
 * fields and the user's certificate settings into the request and checks that every field can
 * travel. It then logs in either with the certificate card, through CardLogin, which binds an
 * unbound card with AssociateCertCard and tries once more, or plainly through the communication
 * wrapper. StoreSession then copies the merchant, login, corporation and authority records into
 * the session's system information. Each remote call runs inside NamedFailure with its own code.
 * In QVBase the corporations table is also kept in the store, and the login is remembered in the
 * registry.
 */
#include "session/loginrecords.h"

#include <map>
#include <string_view>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/transactions.h"
#include "core/textcheck.h"
#include "edition/exception.h"
#include "session/dialoglaunchers.h"
#include "session/sessionobjects.h"
#include "session/stepfailure.h"
#include "session/steplog.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "text/recordtext.h"
#include "util/failure.h"
#include "util/linebreak.h"
#include "util/sysutil.h"
#if !QV_EDITION_V1
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "platform/registry.h"
#include "util/appregistry.h"
#include "util/registryutil.h"
#endif

namespace loginsteps {

namespace {

// The reply code of a card not yet bound to the login name; CardLogin looks for it in the
// failure's message.
constexpr char kUnbound[] = "NCB3101";
constexpr char kBindRefused[] = "QVSM069";
constexpr char kLoginRefused[] = "BAS0091";
constexpr char kCardLoginRefused[] = "BAS0092";

std::string Yes(bool value) { return value ? "Y" : "N"; }

// The first byte of a value; NUL (stored as the empty text) for an empty one.
char FirstByteOrNul(const std::string& value) { return value.empty() ? '\0' : value[0]; }

// The fields of a corporation record that the session keeps, each the empty text when the
// record lacks it.
struct Corporation {
  // These point into the record being walked, or to a static empty text, so they are valid only
  // while that record lives.
  const std::string* relNbr;
  const std::string* name;
  const std::string* type;
};

// Reads the corporation's fields in one walk over the record.
Corporation CorporationOf(const TIniPlus::Record& record) {
  // The default is static, so its address stays valid after the call returns.
  static const std::string kNone;
  Corporation corporation{&kNone, &kNone, &kNone};
  // When a key appears more than once, the last one wins.
  for (const auto& [key, value] : record) {
    if (key == "RELNBR") {
      corporation.relNbr = &value;
    } else if (key == "CORNAM") {
      corporation.name = &value;
    } else if (key == "CORTYP") {
      corporation.type = &value;
    }
  }
  return corporation;
}

// A value may go into a request only when it holds no field separator, no CR or LF, no line-break
// token and no byte that FindIllegalChar reports, since these carry meaning in the record text.
bool MayTravel(std::string_view value) {
  return value.find(recordtext::kFieldSeparator) == std::string_view::npos &&
         value.find_first_of("\r\n") == std::string_view::npos &&
         value.find(linebreak::kCrToken) == std::string_view::npos &&
         value.find(linebreak::kLfToken) == std::string_view::npos && FindIllegalChar(std::string(value)) < 0;
}

// The session's records of the login reply, in the order the session is built.
void StoreSession(StepMap& steps, TIniPlus& reply) {
  SysInfo& sys = SessionSysInfo();
  TUserInfo& user = sys.UserInfo;
  TCorpInfo& corp = sys.CorpInfo;

  TIniPlus::Record merchant;
  reply.GetProperty(merchant, "NTMCHUSRZ", 0);
  // Only the exact text "Y" counts as true; any other value, "y" included, sets the flag false.
  user.SetMchUser(merchant["MCHUSR"] == "Y");
  corp.SetMchNbr(merchant["MCHNBR"]);
  corp.SetYurMch(merchant["YURMCH"]);
  corp.SetMchBus(merchant["MCHBUS"] == "Y");

  TIniPlus::Record login;
  reply.GetProperty(login, "NTUSRLGNZ", 0);
  // The online password comes from the steps, not from the reply.
  user.SetOnlinePwd(steps["LGNPWD"]);
  user.SetUserNo(login["USRNBR"]);
  user.SetLoginName(login["LGNNAM"]);
  user.SetUseName(login["USRNAM"]);
  // Type fields keep only their first byte: USRTYP "AB" gives 'A', and an empty value gives NUL.
  user.SetAdmType(FirstByteOrNul(login["USRTYP"]));
  user.SetUserCtrl(login["USRCTL"]);
  user.SetRltDpt(login["RLTDPT"]);
#if !QV_EDITION_V1
  user.SetVerInf(login["VERINF"]);
  user.SetRsv43Z(login["RSV43Z"]);
#endif
  corp.SetCorNbr(login["CORNBR"]);
  corp.SetRelNbr(login["RELNBR"]);
  corp.SetCorpType(FirstByteOrNul(login["CORTYP"]));
  corp.SetAdmTyp(FirstByteOrNul(login["ADMTYP"]));
  corp.SetCorpCtrl(login["CORCTL"]);

  // The corporations table: an item per record, a later RELNBR replacing the earlier one.
#if QV_EDITION_V1
  STLUtil::StringMap corps;
  // Assigning through operator[] means a later record with the same RELNBR replaces the earlier
  // name.
  const auto addCorporation = [&corps](const std::string& relNbr, const std::string& name) {
    corps[relNbr] = name;
  };
#else
  const std::string corpsKey = storekeys::kCorpPropCorps;
  // The store's map is emptied first, so corporations from an earlier login do not remain.
  StoreResetMap(corpsKey);
  const auto addCorporation = [&corpsKey](const std::string& relNbr, const std::string& name) {
    StoreSetMapItem(corpsKey, relNbr, name);
  };
#endif
  for (const TIniPlus::Record& record : reply["NTCORINFY"]) {
    const Corporation corporation = CorporationOf(record);
    addCorporation(*corporation.relNbr, *corporation.name);
    // Only a type of exactly "G" marks the group's relation number; when several records have it,
    // the last one's number stays.
    if (*corporation.type == "G") corp.SetGrpRelNbr(*corporation.relNbr);
  }
#if QV_EDITION_V1
  corp.SetPropCorps(corps);
#endif

  user.SetVpAuty(reply["NTUSRAUTY"]);
  // The login name is set again from the steps, replacing the reply's LGNNAM that was set above.
  user.SetLoginName(steps["LGNNAM"]);
  // The user is marked online only after every record has been stored; a throw before this point
  // leaves the status as it was.
  user.SetStatus(userstatus::kOnline);
  user.SetLastLogin(login["LGNTIM"]);
}

#if !QV_EDITION_V1
// The login is remembered for the login dialog's next opening; a registry that cannot be
// written changes nothing.
void RememberLogin() {
  const TUserInfo& user = SessionSysInfo().UserInfo;
  // Written under HKEY_LOCAL_MACHINE in the application's User key.
  WriteReg(platform::HKEY_LOCAL_MACHINE, AppRegistryKey(g_AppName, "User"),
           {{"LoginName", user.GetLoginName()}, {"CertLogin", Yes(user.GetCertLogin())}});
}
#endif

// The certificate login; a card not bound to the login name is bound and the login sent again.
void CardLogin(StepMap& steps, vcl::TComponent* owner, const std::string& cert, TIniPlus& request,
               TIniPlus& reply) {
  TQVCom& com = SessionCom();
  const std::string cardNo = SessionSysInfo().UserInfo.GetIcNo();
  steplog::Info(transactions::kLogin.context, "证书卡登录");
  bool bound = false;
  try {
    NamedFailure(kCardLoginRefused, [&] { com.CertLogin(cardNo, cert, request, reply); });
    bound = true;
  } catch (const TException& e) {
    // Any TException without NCB3101 in its message goes on to the caller; only the unbound case
    // falls through to binding.
    if (e.message.find(kUnbound) == std::string::npos) throw;
  }
  if (!bound) {
    steplog::Info(transactions::kLogin.context, "关联证书卡");
    // AssociateCertCard returns 0 when the card is bound, so the login is sent again; 1 after the
    // contact tip, which ends the login with an empty-message TException; anything else logs
    // QVSM069 and throws its text.
    switch (AssociateCertCard(owner, steps["LGNNAM"], steps["LGNPWD"])) {
      case 0:
        break;
      case 1:
        throw TException("");
      default:
        steplog::Error(transactions::kLogin.context, std::string("关联数字证书卡失败！") + kBindRefused);
        throw TException(MessageOf(kBindRefused));
    }
    steplog::Info(transactions::kLogin.context, "关联证书卡成功，重新登录");
    // This is the single retry; a second failure, an unbound one included, goes on to the caller.
    NamedFailure(kCardLoginRefused, [&] { com.CertLogin(cardNo, cert, request, reply); });
  }
  steplog::Info(transactions::kLogin.context, "证书卡登录完毕");
}

}  // namespace

void CheckLoginFields(const TIniPlus::Record& record, const char* context) {
  for (const auto& [name, value] : record) {
    if (MayTravel(value)) continue;
    steplog::Error(
        context, "",
        "Request field " + name + " cannot travel: it holds \" ;\", a line break or an illegal byte.");
    // Only the first field that cannot travel is logged; the throw ends the walk.
    throw failure::Gbk(qvcomtexts::kIllegalRequest);
  }
}

void SendLogin(StepMap& steps, vcl::TComponent* owner) {
  SysInfo& sys = SessionSysInfo();
  TUserInfo& user = sys.UserInfo;
  const std::string cert = user.GetCert();
  // KEYIDT is sent empty for a password login; only a certificate login reads the key id.
  const std::string keyId = user.GetCertLogin() ? SessionCrypt().GetKYID(cert) : std::string();
  steplog::Info(transactions::kLogin.context, "g_QVCrypt->GetKYID()完毕");

  TIniPlus request, reply;
  request.PutProperty(transactions::kLogin.request, steps, 0);
  request.PutField(transactions::kLogin.request, "LGNTYP", Yes(user.GetCertLogin()), 0);
  request.PutField(transactions::kLogin.request, "KEYIDT", keyId, 0);
  // DRTFLG is "Y" only when the connection type is 1.
  request.PutField(transactions::kLogin.request, "DRTFLG", Yes(sys.BaseInfo.GetConnTyp() == 1), 0);
  request.PutField(transactions::kLogin.request, "RSV49Z", std::to_string(GetWinVersion()), 0);
  // The check runs once every field is in the request, the caller's steps included.
  CheckLoginFields(request[transactions::kLogin.request][0], transactions::kLogin.context);

  if (user.GetCertLogin()) {
    CardLogin(steps, owner, cert, request, reply);
  } else {
    steplog::Info(transactions::kLogin.context, "非数字证书登录");
    NamedFailure(kLoginRefused, [&] {
      SessionCom().Comm(transactions::kLogin.kind, transactions::kLogin.code, request, reply);
    });
  }

  steplog::Info(transactions::kLogin.context, "开始获取登录信息");
  // The session is filled only after the chosen login path has succeeded; both paths leave their
  // answer in reply.
  StoreSession(steps, reply);
#if !QV_EDITION_V1
  RememberLogin();
#endif
  steplog::Info(transactions::kLogin.context, "获取登录信息完毕");
}

int AssociateCertCard(vcl::TComponent* owner, std::string loginName, std::string password) {
  const TUserInfo& user = SessionSysInfo().UserInfo;
  const std::string cert = user.GetCert();
  const std::string cardNo = user.GetIcNo();
  TIniPlus request, reply;
  request.PutField(transactions::kBindCard.request, "LGNNAM", loginName, 0);
  request.PutField(transactions::kBindCard.request, "LGNPWD", password, 0);
  request.PutField(transactions::kBindCard.request, "KEYIDT", SessionCrypt().GetKYID(cert), 0);
  request.PutField(transactions::kBindCard.request, "ICCNBR", cardNo, 0);
  CheckLoginFields(request[transactions::kBindCard.request][0], transactions::kBindCard.context);
  NamedFailure(kBindRefused, [&] { SessionCom().SetCertRelation(cardNo, cert, request, reply); });

  // AUTSTS "F" returns 0; "A" shows the contact tip and returns 1; any other value, the empty one
  // included, returns -1.
  const std::string state = reply.GetField("NTSETRLTZ", "AUTSTS", 0);
  if (state == "F") return 0;
  if (state != "A") return -1;
  // The bank's names are GBK: the tip shows them in the language shown.
  ShowContactTip(owner, GetMappedText(reply.GetField("NTSETRLTZ", "USRNAM", 0) + "(" +
                                      reply.GetField("NTSETRLTZ", "LGNNAM", 0) + ")"));
  return 1;
}

void ShowContactTip(vcl::TComponent* owner, const std::string& text) {
  // A registered launcher shows the tip. Without one, the tip appears as message BAS0054, with the
  // text as its parameter after "  ;".
  if (const auto launch = dialoglaunchers::Table().ShowContactTip) {
    launch(owner, text);
    return;
  }
  ShowInfoBox("BAS0054  ;" + text, "");
}

}  // namespace loginsteps
