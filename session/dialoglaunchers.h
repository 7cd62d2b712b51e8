// The launcher table: how the host API reaches the library's dialogs, which live above it
// (dialogs/ may include session/, never the reverse). One row per launcher the host API calls:
// the settings call's five (SetConfig types 1 to 5), the login roads' two and the card
// association's contact tip. dialogs/ fills the rows of the dialogs it has when the library is
// loaded (dialogs/launchertable.h); a caller that finds its row empty keeps the answer it gives
// without that dialog.
//
// Both editions have the table, each library its own. The rows are filled before the host's
// first call and only read afterwards, all on the host's thread; no lock.
#pragma once

#include <string>

#include "edition/export.h"

namespace vcl {
class TComponent;
}  // namespace vcl

namespace dialoglaunchers {

// What a launcher returns, as the host API's result codes: the dialog was left with OK; it was
// left any other way (the text of the cancellation in err; a login dialog: with Cancel); the user
// does not log in with a certificate card (its text in err, no dialog opened); a login dialog was
// left another way or failed (its text in err).
inline constexpr int kCompleted = 0;
inline constexpr int kCardUsersOnly = -6;
inline constexpr int kCancelled = -7;
inline constexpr int kFailed = -9;

struct Launchers {
  // SetConfig types 1 to 5. Each writes err only when it returns another code than kCompleted;
  // an exception of its dialog goes on to the caller.
  int (*ShowComParmConfig)(std::string& err) = nullptr;
  // With a null owner the application object owns the dialog.
  int (*ShowModifyLoginName)(const std::string& loginName, std::string& err, vcl::TComponent* owner) = nullptr;
  int (*ShowOnlinePwdModify)(const std::string& loginName, std::string& err) = nullptr;
  int (*ShowIDCardPwdModify)(std::string& err) = nullptr;
  int (*ShowCertView)(std::string& err) = nullptr;
  // The login roads' dialogs: kCompleted, kCancelled or kFailed with the form's message text in
  // err.
  int (*ShowOnlineLogin)(std::string& err) = nullptr;
  int (*ShowOfflineLogin)(std::string& err) = nullptr;
  // The contact tip, owned by owner, showing text as the parameter of its notice.
  void (*ShowContactTip)(vcl::TComponent* owner, const std::string& text) = nullptr;
};

// The library's table.
Launchers& Table();

}  // namespace dialoglaunchers
