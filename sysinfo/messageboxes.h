// The library's message boxes and help topics: modal boxes through the class library's
// Application (owner: the host's window), and a topic of the installation's help file.
//
// The boxes answer the button pressed where the caller needs it (IDOK 1, IDCANCEL 2). They run
// on the thread that runs the windows.
//
// QVBase: the texts are message codes or texts turned into the configured language
// (sysinfo/messagetext.h); the language client's failures pass through.
//
// QVBaseV1: the text is cut at every CR LF and each line, then the caption, passes through the
// calling thread's language object (GetMappedText); the lines are shown joined by CR LF again, in
// the code page of the language object's character set (its texts are GBK under every code page).
// Codes are not looked up: a caller gives the literal text (MessageOf). A thread without a
// language object gets TException "BAS0000 System has not been inited." and no box.
#pragma once

#include <string>

#include "edition/export.h"
#include "platform/wintypes.h"

// QVBase: the text unchanged under GetMessageText (caption, true). QVBaseV1: the text and the
// caption translated. The caller's flags.
int ShowMessageBox(const std::string& text, const std::string& caption, platform::UINT flags);
// Information icon, OK (64). QVBase: GetMessageText (text, true) under GetMessageText (caption,
// true).
void ShowInfoBox(const std::string& text, const std::string& caption);
// Error icon, OK (16). QVBase: GetMessageText (text, false) under the caption unchanged, mapped
// once: a message code the language database does not know (a coded text of the bank, "NCB3001
// ...", GBK) is mapped as a text that is no code; another text beginning "NC" (an error text of
// the card library) first goes through ToDisplayCharset.
void ShowErrorBox(const std::string& text, const std::string& caption);
// Question icon, OK and Cancel (33), captioned by the text of "QVFR003". QVBase:
// GetMessageText (text, true).
int ShowQuestionBox(const std::string& text);

#if !QV_EDITION_V1
// Shows topic of the installation's help file ("SYS:LOCALFILE:HELPFILE"): the platform's HTML
// Help with the file "::/HTML/" topic ".htm", owned by the desktop. Nothing is reported; what
// a missing file or topic shows is HTML Help's. TException "BAS0000 System has not been
// inited." before the system information exists.
void OpenHelpTopic(const std::string& topic);
#endif
