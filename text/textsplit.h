// Cutting byte texts into pieces without copying them: the line and separator splitters behind
// QVString, QVStringVector and the record parsers, written once over string_view.
//
// The rules are byte rules: LF cuts lines, a CR directly before it is dropped, a separator is
// found left to right without overlaps. A separator that could begin on the trail byte of a
// double-byte character (first byte 0x40 or above: '|', '@', letters, ...) is only found on
// character boundaries, so no double-byte character is ever cut in two.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/mbcs.h"

namespace textsplit {

inline constexpr size_t npos = std::string_view::npos;

// Position of pattern at or after from, or npos, never on a trail byte (mbcs::FindPattern).
using mbcs::FindPattern;

// The text without its leading and trailing space bytes (0x20 only).
inline std::string_view TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Calls line(piece) for every line of the text: every LF cuts, a CR directly before it is
// dropped, a lone CR stays in its line. Empty lines are passed only with keepEmpty; with it a
// text ending in LF has an empty last line. An empty text has no line at all.
//   ForEachLine("a\r\n\nb\n", false, f) gives "a", "b";
//   ForEachLine("a\r\n\nb\n", true, f) gives "a", "", "b", "".
template <class Fn>
void ForEachLine(std::string_view text, bool keepEmpty, Fn&& line) {
  if (text.empty()) return;
  size_t start = 0;
  for (size_t lf = text.find('\n'); lf != npos; lf = text.find('\n', start)) {
    size_t end = lf;
    if (end > start && text[end - 1] == '\r') --end;
    if (end > start || keepEmpty) line(text.substr(start, end - start));
    start = lf + 1;
  }
  if (start < text.size() || keepEmpty) line(text.substr(start));
}

// Calls piece(p) for every piece of a non-empty text cut at a non-empty separator. A text
// shorter than the separator is one piece; the separators "\r\n" and "\n" cut lines as
// ForEachLine does; any other separator cuts at each occurrence, empty pieces passed only with
// keepEmpty (then n separators always give n + 1 pieces).
//   ForEachPiece("a;;b", ";", false, f) gives "a", "b"; with keepEmpty "a", "", "b";
//   ForEachPiece("", ";", true, f) gives "" (shorter than the separator: one piece).
// Compare ForEachSeparated, which knows no line mode and no empty-piece choice.
template <class Fn>
void ForEachPiece(std::string_view text, std::string_view separator, bool keepEmpty, Fn&& piece) {
  if (text.size() < separator.size()) {
    piece(text);
    return;
  }
  if (separator == "\r\n" || separator == "\n") {
    ForEachLine(text, keepEmpty, piece);
    return;
  }
  size_t pos = 0;
  for (;;) {
    size_t hit = FindPattern(text, separator, pos);
    if (hit == npos) {
      if (pos < text.size()) piece(text.substr(pos));
      return;
    }
    if (hit > pos || keepEmpty) piece(text.substr(pos, hit - pos));
    pos = hit + separator.size();
    if (pos == text.size()) {
      if (keepEmpty) piece(std::string_view());
      return;
    }
  }
}

// Calls piece(p) for every piece of the text between occurrences of the separator, found left
// to right without overlaps: n occurrences always give n + 1 pieces, so an empty text is one
// empty piece and a text ending in the separator has an empty last piece. No separator is
// special ("\r\n" cuts only at CR LF). An empty separator gives the whole text as one piece.
//   ForEachSeparated("a;;b;", ";", f) gives "a", "", "b", "";
//   ForEachSeparated("", ";", f) gives "".
template <class Fn>
void ForEachSeparated(std::string_view text, std::string_view separator, Fn&& piece) {
  if (separator.empty()) {
    piece(text);
    return;
  }
  size_t pos = 0;
  for (size_t hit = FindPattern(text, separator, 0); hit != npos; hit = FindPattern(text, separator, pos)) {
    piece(text.substr(pos, hit - pos));
    pos = hit + separator.size();
  }
  piece(text.substr(pos));
}

// Calls pair(key, value) for every pair of a map text: the pieces of ForEachSeparated, less
// those that are empty, start with ';' or '#', or hold no '='. The key is the text before the
// first '=', the value the text after it, neither trimmed.
//   ForEachPair("A=1;;#B=2;C;D==3", ";", f) gives ("A", "1"), ("D", "=3").
template <class Fn>
void ForEachPair(std::string_view text, std::string_view separator, Fn&& pair) {
  ForEachSeparated(text, separator, [&pair](std::string_view piece) {
    if (piece.empty() || piece.front() == ';' || piece.front() == '#') return;
    size_t equals = piece.find('=');
    if (equals == npos) return;
    pair(piece.substr(0, equals), piece.substr(equals + 1));
  });
}

}  // namespace textsplit
