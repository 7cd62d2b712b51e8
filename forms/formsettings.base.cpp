/*
 * Each setting is read from the store by its fixed key, anew on every call; message texts are
 * asked of the language library by their code.
 */
#include "forms/internal/formsettings.h"

#include "bridges/langclient.h"
#include "bridges/storeclient.h"

namespace formsettings {

std::string HelpFile() { return StoreGetString("SYS:LOCALFILE:CSHELP"); }
int32_t LabelAlignment() { return StoreGetInt("SYS:BASE:ALIGN"); }
bool SimulateTab() { return StoreGetBool("SYS:BASE:SIMULATETAB"); }
std::string MessageText(const std::string& code) { return LangGetString(code, true); }

}  // namespace formsettings
