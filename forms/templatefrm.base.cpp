// The template form of QVBase: its status messages through the language database.
#include "forms/templatefrm.h"
#include "forms/internal/formsettings.h"

void TTemplateFrm::ShowStatusMessage(const std::string& code) {
  StatusBar->SetSimpleText(formsettings::MessageText(code));
}
