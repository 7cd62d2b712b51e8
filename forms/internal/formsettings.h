// Internal to forms/: what the base forms read of the system: the installation's context-help
// file, the label alignment and the Enter setting (store keys "SYS:LOCALFILE:CSHELP",
// "SYS:BASE:ALIGN", "SYS:BASE:SIMULATETAB"), and a message's text in the configured language.
// Each is read anew at every call; a failing store or language library throws its TException.
// QVBase only.
#pragma once

#include <cstdint>
#include <string>

#include "core/export.h"
#if QV_EDITION_V1
#error "the base forms' settings belong to QVBase only"
#endif

namespace formsettings {

std::string HelpFile();
int32_t LabelAlignment();
bool SimulateTab();
// The text of a message code (or a text mapped to the current language).
std::string MessageText(const std::string& code);

}  // namespace formsettings
