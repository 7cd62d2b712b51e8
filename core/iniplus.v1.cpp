// What only QVBaseV1's TIniPlus has: Clear, and its own pass over raw line breaks.
#include "core/iniplus.h"
#include "core/internal/iniplus_editions.h"
#include "text/textsplit.h"

namespace {

using textsplit::npos;

}  // namespace

void TIniPlus::Clear() { sections.clear(); }

std::string TIniPlus::ReplaceRetChar(const std::string& text, const std::string& token) {
  const size_t n = text.size();
  std::string out;
  out.reserve(n);
  int last = -1;  // the last byte seen that is not CR, LF or a blank
  size_t copied = 0;
  size_t scanned = 0;  // bytes before this have been looked at for last
  for (size_t cr = text.find('\r'); cr != npos; cr = text.find('\r', cr + 1)) {
    for (size_t back = cr; back > scanned; --back) {
      char c = text[back - 1];
      if (c != '\r' && c != '\n' && c != ' ') {
        last = static_cast<unsigned char>(c);
        break;
      }
    }
    scanned = cr + 1;
    // Only a CR with three bytes on either side is looked at.
    if (cr < 3 || n - cr - 1 < 3) continue;
    const size_t length = text[cr + 1] == '\n' ? 2 : 1;
    const bool endsHeader = last == ']';
    const bool headerFollows = cr + length < n && text[cr + length] == '[';
    const bool endsRecord = text[cr - 2] == ' ' && text[cr - 1] == ';';
    if (endsHeader || headerFollows || endsRecord) continue;
    out.append(text, copied, cr - copied);
    out += token;
    copied = cr + length;
  }
  out.append(text, copied);
  return out;
}

namespace iniplus {

std::string ReplaceRawLineBreaks(const std::string& text, const std::string& crToken, const std::string&) {
  return TIniPlus::ReplaceRetChar(text, crToken);
}

}  // namespace iniplus
