#include "session/steplog.h"

#include "bridges/logfile.h"
#include "platform/codepage.h"

namespace steplog {

namespace {

template <class Write, class WriteAt>
void Line(std::string_view context, std::string_view utf8, const std::string& tail, Write write,
          WriteAt writeAt) noexcept {
  try {
    const std::string text = platform::GbkText(utf8) + tail;
    if (context.empty()) {
      write(text);
    } else {
      writeAt(text, std::string(context));
    }
  } catch (...) {
    // A line that cannot be made is lost, as the log loses one it cannot write.
  }
}

}  // namespace

void Info(std::string_view context, std::string_view utf8, const std::string& tail) noexcept {
  Line(context, utf8, tail, LogInfo, LogInfoAt);
}

void Error(std::string_view context, std::string_view utf8, const std::string& tail) noexcept {
  Line(context, utf8, tail, LogError, LogErrorAt);
}

}  // namespace steplog
