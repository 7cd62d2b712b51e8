// What the dialogs' launchers share, and the filling of the host API's launcher table
// (session/dialoglaunchers.h) with them.
//
// A launcher creates its dialog with the application object as owner, shows it modally, deletes
// it and answers dialoglaunchers::kCompleted after OK, kCancelled after any other way out. It
// writes err only for another answer, and lets a dialog's exception go on to its caller.
//
// The library fills the table when it is loaded, before the host's first call; the table then
// holds each launcher this edition has. Runs on the host's thread.
#pragma once

#include <string>
#include <string_view>

namespace vcl {
class TCustomForm;
}  // namespace vcl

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

// Puts this edition's launchers into their rows; calling it again changes nothing.
void FillLauncherTable();

}  // namespace launchers
