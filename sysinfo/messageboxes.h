// The library's message boxes and help topics: modal boxes through the class library's
// Application (owner: the host's window), whose texts are message codes or texts turned into the
// configured language (sysinfo/messagetext.h), and a topic of the installation's help file.
//
// The boxes answer the button pressed where the caller needs it (IDOK 1, IDCANCEL 2). They run
// on the thread that runs the windows; the language client's failures pass through. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the message boxes over the language database belong to QVBase only"
#endif

#include "platform/wintypes.h"

// The text unchanged under GetMessageText (caption, true), with the caller's flags.
int ShowMessageBox(const std::string& text, const std::string& caption, platform::UINT flags);
// GetMessageText (text, true) under GetMessageText (caption, true); information icon, OK.
void ShowInfoBox(const std::string& text, const std::string& caption);
// GetMessageText (text, false) under the caption unchanged; error icon, OK. A text beginning
// "NC" (an error text of the card library) first goes through ToDisplayCharset.
void ShowErrorBox(const std::string& text, const std::string& caption);
// GetMessageText (text, true) under the text of "QVFR003"; question icon, OK and Cancel.
int ShowQuestionBox(const std::string& text);

// Shows topic of the installation's help file ("SYS:LOCALFILE:HELPFILE"): the platform's HTML
// Help with the file "::/HTML/" topic ".htm", owned by the desktop. Nothing is reported; what
// a missing file or topic shows is HTML Help's. TException "BAS0000 System has not been
// inited." before the system information exists.
void OpenHelpTopic(const std::string& topic);
