// TInfoProp built from any bytes, its text read back by the system's reader of that form
// (QVIniPlus::Parse): every section comes back, holding one record of its pairs (none for a
// section without pairs), whenever the names and values stay within what the form can carry.
//
// Input: sections separated by NUL; in each, the name, then the pairs, all separated by 0x01;
// a pair's key and value separated by its first 0x02.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/qviniplus.h"
#include "sysinfo/infoprop.h"
#include "text/mbcs.h"

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

bool Holds(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

// No lead byte left without its second byte at the end, which would take the byte written after
// the text ('=', ']', the blank of " ;") into its character.
bool WholeCharacters(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) i += mbcs::IsLeadByte(text[i]) ? 2 : 1;
  return i == text.size();
}

bool Trimmed(std::string_view text) { return text.empty() || (text.front() != ' ' && text.back() != ' '); }

// What a line can carry without being read as something else: no line break, no field
// separator, no line-break token, nothing trimmed away.
bool Plain(std::string_view text) {
  return !Holds(text, "\r") && !Holds(text, "\n") && !Holds(text, " ;") && !Holds(text, "<+") &&
         Trimmed(text);
}

// A key also ends at '=' and must not make its line a header, a comment or a skipped line.
bool PlainKey(std::string_view key) {
  return !key.empty() && Plain(key) && !Holds(key, "=") && key.find_first_of("[;#\t") != 0;
}

// A name must not break its header line; a ']' in it may end the name early or reopen it.
bool PlainName(std::string_view name) {
  return !Holds(name, "\r") && !Holds(name, "\n") && !Holds(name, "]") && WholeCharacters(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  TInfoProp prop;
  bool plain = true;
  for (std::string_view section : Split(input, '\0')) {
    const std::vector<std::string_view> pieces = Split(section, '\x01');
    STLUtil::StringMap& pairs = prop.sections[std::string(pieces[0])];
    plain = plain && PlainName(pieces[0]);
    for (size_t i = 1; i < pieces.size(); ++i) {
      const size_t cut = pieces[i].find('\x02');
      const std::string_view key = pieces[i].substr(0, cut);
      const std::string_view value =
          cut == std::string_view::npos ? std::string_view() : pieces[i].substr(cut + 1);
      pairs[std::string(key)] = std::string(value);
      plain = plain && PlainKey(key) && Plain(value);
    }
  }
  const std::string text = prop.ToString();
  if (!plain) return 0;

  QVIniPlus read;
  read.Parse(text);
  if (read.size() != prop.sections.size()) __builtin_trap();
  for (const auto& [name, pairs] : prop.sections) {
    const auto found = read.find(name);
    if (found == read.end()) __builtin_trap();
    const QVPropertyVector& records = found->second;
    if (records.size() != (pairs.empty() ? 0u : 1u)) __builtin_trap();
    if (pairs.empty()) continue;
    const QVProperty& record = records.front();
    if (record.size() != pairs.size()) __builtin_trap();
    for (const auto& [key, value] : pairs) {
      if (record.GetValue(key) != value) __builtin_trap();
    }
  }
  return 0;
}
