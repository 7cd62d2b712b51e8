/*
 * Keeps a library's error text, untrimmed, when it holds more than blanks, else MessageOf(code).
 */
#include "session/stepfailure.h"

#include "sysinfo/messagetext.h"
#include "util/strutil.h"

namespace loginsteps {

std::string FailureText(const std::string& text, const char* code) {
  if (!StrUtil::Trim(text).empty()) return text;
  return MessageOf(code);
}

}  // namespace loginsteps
