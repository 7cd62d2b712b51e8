/*
 * Gives the dialog launchers their shared steps: the message text for a code in each edition, the
 * card-session gate, turning a settings dialog's modal result into a launcher code, and running a
 * login dialog under COM. ShowModal and ShowLoginModal turn a modal result into the launcher
 * table's codes. ShowLoginModal holds a ComScope around its callback, so COM is taken before the
 * dialog exists and given back after the callback has deleted it.
 */
#include "dialogs/launchers.h"

#include "edition/exception.h"
#include "platform/com.h"
#include "session/dialoglaunchers.h"
#include "session/sessionobjects.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"

namespace launchers {

namespace {

// COM on the calling thread for a scope, given back only when it was taken.
class ComScope {
 public:
  // Records whether CoInitialize succeeded, so the destructor calls CoUninitialize only to balance
  // a call that succeeded.
  ComScope() : initialised_(platform::SUCCEEDED(platform::CoInitialize(nullptr))) {}
  ~ComScope() {
    if (initialised_) platform::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialised_;
};

}  // namespace

std::string CodeText(std::string_view code) {
#if QV_EDITION_V1
  return MessageOf(code);
#else
  return GetMessageText(std::string(code), false);
#endif
}

bool CardSession(std::string& err) {
  // A session counts as a card session exactly when its user was logged in by certificate.
  if (SessionSysInfo().UserInfo.GetCertLogin()) return true;
  err = CodeText("BAS0007");
  return false;
}

int ShowModal(vcl::TCustomForm& form, std::string& err) {
  if (form.ShowModal() == vcl::mrOk) return dialoglaunchers::kCompleted;
  err = CodeText("BAS0069");
  return dialoglaunchers::kCancelled;
}

int ShowLoginModal(std::string& err, const std::function<int(std::string& err)>& show) {
  // Declared before the try, so COM stays initialised until show has returned and is released on
  // every way out, including a caught TException.
  const ComScope com;
  try {
    const int result = show(err);
    if (result == vcl::mrOk) return dialoglaunchers::kCompleted;
    if (result == vcl::mrCancel) return dialoglaunchers::kCancelled;
    return dialoglaunchers::kFailed;
  } catch (const TException& e) {
    err = e.message;
    return dialoglaunchers::kFailed;
  }
}

}  // namespace launchers
