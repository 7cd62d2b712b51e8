#include "util/linebreak.h"

#include <string_view>

namespace linebreak {

std::string ToTokens(std::string_view text, std::string_view crToken, std::string_view lfToken) {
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

// One pass: an LF ends a CR LF pair exactly when a CR precedes it, and neither token holds a
// CR or an LF.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  size_t done = 0;
  for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', lf + 1)) {
    const bool pair = lf > 0 && text[lf - 1] == '\r';
    out.append(text, done, (pair ? lf - 1 : lf) - done);
    out += pair ? kCrToken : kLfToken;
    done = lf + 1;
  }
  out.append(text, done);
  return out;
}

// One pass: each token holds a single '<', at its start, so occurrences never overlap and no
// replacement forms a new token.
std::string Unescape(std::string_view text) {
  size_t lt = text.find('<');
  if (lt == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t done = 0;
  for (; lt != std::string_view::npos; lt = text.find('<', lt)) {
    std::string_view rest = text.substr(lt);
    const bool cr = rest.starts_with(kCrToken);
    if (!cr && !rest.starts_with(kLfToken)) {
      ++lt;
      continue;
    }
    out.append(text, done, lt - done);
    out += cr ? "\r\n" : "\n";
    lt += cr ? kCrToken.size() : kLfToken.size();
    done = lt;
  }
  out.append(text, done);
  return out;
}

}  // namespace linebreak
