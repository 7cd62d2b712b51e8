// What only QVBase's TIniPlus has: Add, and its own pass over raw line breaks.
#include "core/iniplus.h"
#include "core/internal/iniplus_editions.h"
#include "text/textsplit.h"

namespace {

using textsplit::npos;

}  // namespace

void TIniPlus::Add(const TIniPlus& other) {
  // Adding an object to itself works on a copy: otherwise each list would be inserted into itself,
  // reading from a vector the insert may reallocate.
  if (&other == this) {
    const TIniPlus copy(other);
    Add(copy);
    return;
  }
  // Sections are merged by name: records under a shared name go after the existing ones, other
  // names are created.
  for (const auto& [name, records] : other.sections) {
    RecordList& mine = sections[name];
    mine.insert(mine.end(), records.begin(), records.end());
  }
}

// Each CR, LF or CR LF becomes crToken or lfToken (crToken for a pair), except a break after "]",
// before "[" or after " ;": "a\nb" gives "a", lfToken, "b", while "[S]\r\nx" stays as is.
std::string TIniPlus::ReplaceRetChar(const std::string& text, const std::string& crToken,
                                     const std::string& lfToken) {
  const size_t n = text.size();
  std::string out;
  out.reserve(n);
  int last = -1;  // the last byte seen that is neither CR nor LF
  size_t copied = 0;
  size_t pos = 0;
  for (size_t at = text.find_first_of("\r\n"); at != npos; at = text.find_first_of("\r\n", pos)) {
    // last changes only when bytes lie between breaks, so in "]\n\n" the second LF still counts as
    // ending a header and stays.
    if (at > pos) last = static_cast<unsigned char>(text[at - 1]);
    const bool crlf = text[at] == '\r' && at + 1 < n && text[at + 1] == '\n';
    const size_t length = crlf ? 2 : 1;
    pos = at + length;
    const bool endsHeader = last == ']';
    const bool headerFollows = pos < n && text[pos] == '[';
    const bool endsRecord = at >= 2 && text[at - 2] == ' ' && text[at - 1] == ';';
    if (endsHeader || headerFollows || endsRecord) continue;
    // Kept breaks are copied later with the text around them; only a replaced break flushes the
    // text before it, and copied marks where the uncopied part starts.
    out.append(text, copied, at - copied);
    out += text[at] == '\r' ? crToken : lfToken;
    copied = pos;
  }
  out.append(text, copied);
  return out;
}

namespace iniplus {

std::string ReplaceRawLineBreaks(const std::string& text, const std::string& crToken,
                                 const std::string& lfToken) {
  // The free function hands the text to the class's static pass unchanged.
  return TIniPlus::ReplaceRetChar(text, crToken, lfToken);
}

}  // namespace iniplus
