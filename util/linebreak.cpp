#include "util/linebreak.h"

#include <string_view>

namespace {

// CR LF and a lone CR become crToken, a lone LF lfToken; every other byte is copied.
std::string ReplaceLineBreaks(std::string_view text, std::string_view crToken, std::string_view lfToken) {
  std::string result;
  result.reserve(text.size());
  size_t start = 0;
  for (size_t i = text.find_first_of("\r\n"); i != std::string_view::npos;
       i = text.find_first_of("\r\n", start)) {
    result.append(text, start, i - start);
    if (text[i] == '\r') {
      result += crToken;
      start = i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
    } else {
      result += lfToken;
      start = i + 1;
    }
  }
  result.append(text, start);
  return result;
}

}  // namespace

#if QV_EDITION_V1
std::string ConvertReturnToCode(const std::string& text, const std::string& token) {
  return ReplaceLineBreaks(text, token, token);
}

std::string ConvertReturnToDosRN(const std::string& text) { return ReplaceLineBreaks(text, "\r\n", "\r\n"); }
#else
std::string ConvertReturnToCode(const std::string& text, const std::string& crToken,
                                const std::string& lfToken) {
  return ReplaceLineBreaks(text, crToken, lfToken);
}
#endif
