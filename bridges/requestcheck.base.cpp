#include "bridges/requestcheck.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "bridges/logfile.h"
#include "core/qvproperty.h"
#include "core/textcheck.h"
#include "platform/codepage.h"

namespace {

constexpr char kIllegalChar[] = "发现非法字符:";

// Where the field holding the byte at pos begins: past the last " ;", CR or LF before it.
size_t FieldStart(std::string_view text, size_t pos) {
  const std::string_view before = text.substr(0, pos);
  size_t start = 0;
  if (const size_t lineBreak = before.find_last_of("\r\n"); lineBreak != std::string_view::npos)
    start = lineBreak + 1;
  if (const size_t separator = before.rfind(g_FieldSeparator); separator != std::string_view::npos)
    start = std::max(start, separator + g_FieldSeparator.size());
  return start;
}

// The field's key: its bytes before the first '=' that comes before the byte at pos; empty when
// there is none (the byte is in the key, or the field has no '=').
std::string_view FieldKey(std::string_view text, size_t pos) {
  const size_t start = FieldStart(text, pos);
  const size_t equals = text.substr(start, pos - start).find('=');
  if (equals == std::string_view::npos) return {};
  return text.substr(start, equals);
}

std::string Report(std::string_view text, size_t pos) {
  char where[64];
  std::snprintf(where, sizeof where, "\" offset %zu byte 0x%02X", pos,
                static_cast<unsigned>(static_cast<unsigned char>(text[pos])));
  std::string message = platform::GbkText(kIllegalChar);
  message += "field \"";
  message += FieldKey(text, pos);
  message += where;
  return message;
}

}  // namespace

bool CheckRequestText(const std::string& text, bool log, const std::string& context) noexcept {
  const int32_t pos = FindIllegalChar(text);
  if (pos < 0) return false;
  if (log) {
    try {
      const std::string message = Report(text, static_cast<size_t>(pos));
      if (context.empty()) {
        LogError(message);
      } else {
        LogErrorAt(message, context);
      }
    } catch (...) {
      // The report is lost; the text is refused all the same.
    }
  }
  return true;
}
