// The template form of QVBase: its status messages in the configured language.
#include "forms/templatefrm.h"
#include "sysinfo/messagetext.h"

void TTemplateFrm::ShowStatusMessage(const std::string& code) {
  StatusBar->SetSimpleText(GetMessageText(code, true));
}
