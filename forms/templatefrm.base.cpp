// The template form of QVBase: its status messages through the language database.
//
// The text is that of the message code in the configured language, asked of the language client
// with the flag true; the common routines' GetMessageText, which also maps a text that is no
// code into the current language, takes this call's place when it comes.
#include "forms/templatefrm.h"
#include "bridges/langclient.h"

void TTemplateFrm::ShowStatusMessage(const std::string& code) {
  StatusBar->SetSimpleText(LangGetString(code, true));
}
