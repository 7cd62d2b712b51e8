// The login steps' log lines: their fixed texts are written in the source as UTF-8 and go to
// the log (bridges/logfile.h) as GBK bytes, with the step's context ("CreateCommRoute()") or
// without one. Logging never fails its caller. Both editions; QVBaseV1, which has no log, writes
// nothing.
#pragma once

#include <string>
#include <string_view>

#include "edition/export.h"
namespace steplog {

// Information and error lines: the fixed text, then the tail as it stands (a name, a library's
// error text). An empty context writes the line without one.
void Info(std::string_view context, std::string_view utf8, const std::string& tail = std::string()) noexcept;
void Error(std::string_view context, std::string_view utf8, const std::string& tail = std::string()) noexcept;

}  // namespace steplog
