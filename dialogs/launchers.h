// What the dialogs' launchers share. A launcher creates its dialog with the application object as
// owner, shows it modally and deletes it, on the host's thread, and answers with the launcher
// table's result codes (session/dialoglaunchers.h); the table's filling is dialogs/launchertable.h.
//
// The settings dialogs' launchers (ShowModal) answer kCompleted after OK, kCancelled after any
// other way out. They write err only for another answer, and let a dialog's exception go on to
// their caller.
//
// The login dialogs' launchers (ShowLoginDialog) run the dialog with COM initialised on the
// calling thread and always give the dialog's message text in err.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vcl/application.h"
#include "vcl/forms.h"

namespace launchers {

// The text a launcher writes into err for a message code: QVBase the code's text from the
// language database without the code (GetMessageText with its flag false); QVBaseV1 the
// edition's literal (MessageOf).
std::string CodeText(std::string_view code);

// True in the session of a card user; otherwise CodeText("BAS0007") goes into err and the
// launcher answers dialoglaunchers::kCardUsersOnly without its dialog.
bool CardSession(std::string& err);

// Shows the form modally: kCompleted for mrOk; any other modal result gives kCancelled with
// CodeText("BAS0069") in err.
int ShowModal(vcl::TCustomForm& form, std::string& err);

// Runs show, which creates, shows and deletes a login dialog, gives its modal result and writes
// its message text into err, with COM initialised on the calling thread for the dialog's lifetime
// (uninitialised once after it, when the initialisation succeeded). kCompleted for mrOk,
// kCancelled for mrCancel, kFailed for any other result and for a TException on the way (its
// text in err); any other exception goes on to the caller.
int ShowLoginModal(std::string& err, const std::function<int(std::string& err)>& show);

// A login dialog's launcher: the Form owned by the application object, shown by ShowLoginModal,
// its message read through its getter (GetOnlineLoginMessage, GetOfflineLoginMessage).
template <class Form>
int ShowLoginDialog(std::string& err, std::string (*message)(const Form& form)) {
  return ShowLoginModal(err, [message](std::string& text) {
    const std::unique_ptr<Form> form(vcl::Create<Form>(vcl::Application));
    const int result = form->ShowModal();
    text = message(*form);
    return result;
  });
}

}  // namespace launchers
