/*
 * Builds a login's communication route in a fixed order: the server and secure channel, the card
 * number, the QVCom session and the server clock, then the card's login names and certificate.
 * PrepareConnection runs these steps, and on any exception ReleasePreparation releases the channel
 * and session before the text is returned or the exception rethrown; CreateCommRoute itself
 * releases nothing. Results go into the session's user info and the step map, and g_AppName keeps
 * the step map's APPNAM.
 */
#include "session/commroute.h"

#include <cstdint>

#include "session/sessionobjects.h"
#if QV_EDITION_V1
#include "session/globalvar.h"
#include "sysinfo/threadobjects.h"
#endif
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/resultbuffer.h"
#include "bridges/transactions.h"
#include "core/iniplus.h"
#include "edition/exception.h"
#include "session/stepfailure.h"
#include "session/steplog.h"
#include "sysinfo/builtinaddresses.h"
#include "sysinfo/internal/loadrules.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "text/recordtext.h"
#include "util/strutil.h"
#include "util/sysdatetime.h"

namespace loginsteps {

std::string g_AppName;

namespace {

constexpr char kRouteContext[] = "CreateCommRoute()";
constexpr char kCertContext[] = "ReadCert()";
constexpr char kCreateFseFailed[] = "g_QVCrypt->pCreateFSE failed.";
constexpr char kNoServerTime[] = "QVSM064";
constexpr char kNoCertificate[] = "QVSM065";
constexpr char kSessionNotOpened[] = "BAS0090";

}  // namespace

namespace {

// What a failed preparation leaves: QVBaseV1 first resets the session's parts.
void ReleasePreparation() noexcept {
#if QV_EDITION_V1
  // Required throws when the thread's block lacks the object; the catch keeps this noexcept
  // function from terminating.
  try {
    CurrentThreadObjects().globalVar.Required().ResetSessionInfo();
  } catch (...) {
    // The thread's block lacks its objects: there is nothing to reset.
  }
#endif
  ReleaseRoute();
}

}  // namespace

void ReleaseRoute() noexcept {
  // Each wrapper is released only if it exists, so this also works before the wrappers are made.
  if (TQVCrypt* crypt = SessionCryptIfAny()) crypt->pReleaseFSE();
  if (TQVCom* com = SessionComIfAny()) com->pUninitCom();
}

bool PrepareConnection(STLUtil::StringList& loginNames, std::string& error, StepMap& steps) {
  // Reading through operator[] adds an absent APPNAM as empty, so g_AppName is then empty.
  g_AppName = steps["APPNAM"];
  try {
    CreateCommRoute(steps);
    GetLoginNames(loginNames);
    ReadCert();
    return true;
  } catch (const TException& e) {
    // Releasing before returning the text means a failed step leaves no half-open channel or
    // session.
    ReleasePreparation();
    error = e.message;
    return false;
  } catch (...) {
    ReleasePreparation();
    throw;
  }
}

void CreateCommRoute(StepMap& steps) {
  SysInfo& sys = SessionSysInfo();
  TQVCrypt& crypt = SessionCrypt();
  TQVCom& com = SessionCom();
  steplog::Info(kRouteContext, "开始创建安全通道");
  outsidebuffers::QVComShortError err;

  // The server is lower-cased first, so the comparison with the built-in development and test
  // hosts and the stored URL use one form.
  const std::string server = StrUtil::LowerCase(ChosenServer());
  const int32_t certSystem =
      loadrules::CertSystemOf(server, builtinaddresses::DevelopmentHost(), builtinaddresses::TestHost());
  steps["URL"] = server;

  // The channel must exist before UpdateCardNumber reads the card and before pInitCom takes
  // crypt.Module().
  if (!crypt.pCreateFSE(sys.LocalFile.GetChainFile().c_str(), certSystem)) {
    steplog::Error("", kCreateFseFailed);
    throw TException(kCreateFseFailed);
  }
  steplog::Info("", "g_QVCrypt->pCreateFSE()完毕");
  UpdateCardNumber();

  steplog::Info(kRouteContext, "g_QVCom->pInitCom()...");
  // The whole step map, including APPNAM and the URL just set, goes to QVCom as one text joined by
  // the record field separator.
  const std::string params = STLUtil::ToString(steps, recordtext::kFieldSeparator, false);
  const bool opened = com.pInitCom(crypt.Module(), sys.UserInfo.GetCertLogin(), params.c_str(), err.data());
  steplog::Info(kRouteContext, "g_QVCom->pInitCom()完毕");
  if (!opened) {
    const std::string text = err.Text();
    steplog::Error(kRouteContext, "InitCom错:", text);
    throw TException(FailureText(text, kSessionNotOpened));
  }

  steplog::Info(kRouteContext, "g_QVCom->pGetSvrDateTime(&svrTime)...");
  int64_t serverTime = 0;
  if (!com.pGetSvrDateTime(&serverTime)) throw TException(MessageOf(kNoServerTime));
  steplog::Info(kRouteContext, "g_QVCom->pGetSvrDateTime(&svrTime)完毕");
#if QV_EDITION_V1
  CurrentThreadObjects().globalVar.Required().m_SysDateTime.SetDifferent(serverTime);
#else
  // QVBase keeps only the offset: a temporary clock derives it from the server time, and the base
  // info stores it.
  TSysDateTime clock;
  clock.SetDifferent(serverTime);
  sys.BaseInfo.SetServerTimeDifferent(clock.GetOffset());
#endif
  steplog::Info(kRouteContext, "创建安全通道完毕");
}

void UpdateCardNumber() {
  TUserInfo& user = SessionSysInfo().UserInfo;
  user.SetIcNo(SessionCrypt().GetICNO());
  // An empty card number means no card, so the login is not a certificate login.
  user.SetCertLogin(!user.GetIcNo().empty());
}

void GetLoginNames(STLUtil::StringList& loginNames) {
  TUserInfo& user = SessionSysInfo().UserInfo;
  if (!user.GetCertLogin()) return;
  steplog::Info(transactions::kCardNames.context, "证书卡用户登录，准备获取关联登录名");
  try {
    TIniPlus request, reply;
    request.PutField(transactions::kCardNames.request, "ICCNBR", user.GetIcNo(), 0);
    SessionCom().Comm(transactions::kCardNames.kind, transactions::kCardNames.code, request, reply);
    // Each record of the reply's NTRTVNICY section gives one name, appended in the reply's order.
    const int32_t count = reply.GetSectionSize("NTRTVNICY");
    for (int32_t i = 0; i < count; ++i) {
      TIniPlus::Record record;
      reply.GetProperty(record, "NTRTVNICY", i);
      loginNames.push_back(record["LGNNAM"]);
    }
    steplog::Info(transactions::kCardNames.context, "获取关联登录名完毕");
  } catch (const TException& e) {
    // The names only fill the login dialog's list: the login goes on without them.
    steplog::Error(transactions::kCardNames.context, std::string(transactions::kCardNames.code) + ":",
                   e.message);
  }
}

void ReadCert() {
  TUserInfo& user = SessionSysInfo().UserInfo;
  if (!user.GetCertLogin()) {
    // Clearing keeps the certificate of an earlier login from remaining.
    user.SetCert("");
    return;
  }
  steplog::Info(kCertContext, "读证书卡信息");
  user.SetCert(SessionCrypt().ReadCert());
  steplog::Info(kCertContext, "读证书卡信息完毕");
  // An empty certificate from QVCrypt means the card holds none, so the login cannot go on.
  if (user.GetCert().empty()) {
    steplog::Error(kCertContext, kNoCertificate);
    throw TException(MessageOf(kNoCertificate));
  }
}

}  // namespace loginsteps
