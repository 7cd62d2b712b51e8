/*
 * QVBaseV1's step log: both calls take their arguments and write nothing.
 */
#include "session/steplog.h"

namespace steplog {

void Info(std::string_view, std::string_view, const std::string&) noexcept {}
void Error(std::string_view, std::string_view, const std::string&) noexcept {}

}  // namespace steplog
