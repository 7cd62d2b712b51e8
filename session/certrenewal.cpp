/*
 * Carries out the two closing steps of an online login: downloading and loading the property
 * files, then renewing a certificate-card login's certificate when it is due. RenewalDue either
 * leaves the decision to QVCrypt's own check for an old authority, or compares dates and then asks
 * the bank for its renewal state. After the user agrees, RenewRequest copies QVCrypt's request
 * buffer into a string and gives the buffer back through a scope guard, and the request goes to
 * QVCom. Failures are logged and raised as TException.
 */
#include "session/certrenewal.h"

#include <string>

#include "session/sessionobjects.h"
#if QV_EDITION_V1
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"
#endif
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/resultbuffer.h"
#include "edition/exception.h"
#include "session/certdates.h"
#include "session/loginsequence.h"
#include "session/stepfailure.h"
#include "session/steplog.h"
#include "sysinfo/datestrings.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"

namespace loginsteps {

namespace {

constexpr char kPropContext[] = "GetPropFile()";
constexpr char kRenewContext[] = "RequestUpdateCert()";
constexpr char kPropNotLoaded[] = "QVSM070";
constexpr char kPropNotDownloaded[] = "BAS0095";
constexpr char kRenewStateUnknown[] = "BAS0096";
constexpr char kNotRenewed[] = "BAS0097";
constexpr char kBadRenewRequest[] =
    "QVCrypt handed out a renewal request of a negative length or without its data.";

// Whether the certificate is due for renewal.
bool RenewalDue(const std::string& serverDate, const std::string& cert, int32_t window,
                const std::string& year, const std::string& month, const std::string& day) {
  TQVCrypt& crypt = SessionCrypt();
  // An old authority leaves the whole decision to QVCrypt, which gets the server date, the window
  // and the certificate bytes with their length.
  if (!crypt.IsNewCA()) {
    return crypt.pCheckCertDays(serverDate.c_str(), window, cert.c_str(), static_cast<int>(cert.size()));
  }
  const vcl::TDateTime end = certdates::EndDate(year, month, day);
  const vcl::TDateTime serverDay = ParseYmdDate(serverDate);
  // Dates compare as day counts. Server day 100 with a window of 30 gives 130, so renewal is due
  // only when the end date is before 130; an end date equal to 130 is not due. The bank is queried
  // only past this point.
  if (!(static_cast<double>(serverDay) + window > static_cast<double>(end))) return false;
  const std::string cardNo = crypt.GetICNO();
  const std::string state = NamedFailure(kRenewStateUnknown, [&] { return SessionCom().NeedRenewCert(cardNo); });
  // Only these two states count as due; any other answer skips the renewal.
  return state == "FRMINIDNL" || state == "FRMUPTDNL";
}

// The renewal request QVCrypt makes; its buffer is given back also when it is null.
std::string RenewRequest() {
  TQVCrypt& crypt = SessionCrypt();
  char* data = nullptr;
  int length = 0;
  crypt.pGetRenewData(&data, &length);
  // The guard gives the buffer back on every exit, including the throw below and a null data
  // pointer.
  struct GiveBack {
    TQVCrypt& crypt;
    char* data;
    ~GiveBack() { crypt.pFreeBuffer(data); }
  } giveBack{crypt, data};
  // A negative length, or a positive length without data, is refused. Length 0 gives an empty
  // request whatever data holds.
  if (length < 0 || (length > 0 && data == nullptr)) throw TException(kBadRenewRequest);
  return length == 0 ? std::string() : std::string(data, static_cast<size_t>(length));
}

}  // namespace

void GetPropFile() {
  steplog::Info(kPropContext, "开始取属性信息");
  outsidebuffers::QVComError err;
  // err is QVCom's fixed error buffer; kPropNotDownloaded supplies the text when QVCom leaves
  // none.
  if (!SessionCom().pDownloadProp(err.data())) {
    const std::string text = err.Text();
    steplog::Error(kPropContext, "pDownloadProp:", text);
    throw TException(FailureText(text, kPropNotDownloaded));
  }
  TSysProperty& property = SessionSysProperty();
  if (!property.LoadWithKey()) {
    // Clearing drops whatever a failed load left, so the store holds no partly read properties.
    property.Clear();
    steplog::Error(kPropContext,
                   "从本地读系统属性文件时出错！QVSM070(g_SysProperty->LoadWithKey()返回false)");
    throw TException(MessageOf(kPropNotLoaded));
  }
#if QV_EDITION_V1
  // The thread's language object and style tables follow the files just loaded.
  CurrentThreadObjects().translate.Required().Prepare();
  SysInfo& sys = SessionSysInfo();
  // The base info's pattern index selects a row of the pattern table, so this must follow
  // LoadWithKey.
  sys.SysPattern.SetColors(property.pattern[sys.BaseInfo.GetPattern()]);
#endif
  steplog::Info(kPropContext, "取属性信息完毕");
}

void RequestUpdateCert() {
  SysInfo& sys = SessionSysInfo();
  // Only a certificate-card login has a certificate to renew; every other login returns here.
  if (!sys.UserInfo.GetCertLogin()) return;
  TQVCrypt& crypt = SessionCrypt();
  steplog::Info(kRenewContext, "开始检查是否需要更新证书...");

  const std::string serverDate = SessionServerDate();
  const std::string cert = sys.UserInfo.GetCert();
  const int32_t window = CertRenewWindow(SessionSysProperty());
  // The end-date fields are read once and serve both the due check and the question text.
  const std::string year = crypt.GetCertField("endDate", "year");
  const std::string month = crypt.GetCertField("endDate", "month");
  const std::string day = crypt.GetCertField("endDate", "day");
  if (!RenewalDue(serverDate, cert, window, year, month, day)) {
    steplog::Info(kRenewContext, "证书不需要更新");
    return;
  }

  steplog::Info(kRenewContext, "开始更新证书...");
  crypt.ReadCert();
  // For example, year "2025", month "06" and day "30" become the three numbers, each followed by
  // its word, shown in QVSM011.
  const std::string endDate =
      year + StepText("QVSM153") + month + StepText("QVSM154") + day + StepText("QVSM155");
  const int answer = ShowQuestionBox(MessageOf("QVSM011", endDate));
  // Any answer but 1 (OK) declines, and the login goes on without a renewal.
  if (answer != 1) {
    steplog::Info(kRenewContext, "用户取消了证书更新");
    return;
  }

  // The request is made only after the user agrees.
  const std::string request = RenewRequest();
  const std::string cardNo = sys.UserInfo.GetIcNo();
  const std::string current = sys.UserInfo.GetCert();
  outsidebuffers::QVComError err;
  // The current certificate is sent with its length next to the request, and QVCom's error text
  // explains a refusal.
  if (!SessionCom().pRenewCert(cardNo.c_str(), current.c_str(),
                                             static_cast<int>(current.size()),
                                             static_cast<int>(request.size()), request.data(), err.data())) {
    steplog::Error(kRenewContext, "更新证书时遇到错误");
    throw TException(FailureText(err.Text(), kNotRenewed));
  }
  steplog::Info(kRenewContext, "更新证书完毕");
}

}  // namespace loginsteps
