#include "util/stlutil.h"

#include "text/textbuilder.h"
#include "text/textsplit.h"
#include "util/internal/stlutil.h"
#include "util/linebreak.h"
#include "util/mapfield.h"

namespace STLUtil {

namespace {

// What the two editions do differently, all of it:
#if QV_EDITION_V1
// QVBaseV1 writes and reads values as they are,
constexpr bool kLineBreakTokens = false;
// and its IndexOf reads a missing key as the empty value.
constexpr bool kIndexOfSkipsMissingKey = false;
#else
// QVBase writes line breaks inside list elements and map values as tokens and turns the
// tokens back in every piece it reads,
constexpr bool kLineBreakTokens = true;
// and its IndexOf passes over records that lack the key.
constexpr bool kIndexOfSkipsMissingKey = true;
#endif

// Appends a list element or map value as the edition writes it.
void AppendValue(textbuild::TextBuilder& out, const std::string& value) {
  if (kLineBreakTokens && linebreak::Holds(value, false)) {
    out += linebreak::Escape(value);
  } else {
    out += value;
  }
}

// Whether the readers must look for line-break tokens in the pieces of text: in QVBase, when
// the text holds a '<', with which both tokens start (one scan of the whole text spares one
// per piece).
bool HoldsTokens(std::string_view text) {
  return kLineBreakTokens && text.find('<') != std::string_view::npos;
}

// The text of a piece, with its line-break tokens turned back when tokens is set.
std::string PieceText(std::string_view piece, bool tokens) {
  return tokens ? linebreak::Unescape(piece) : std::string(piece);
}

// Hands each pair of a map text to pair(key, value); tokens says whether the text may hold
// line-break tokens to turn back.
template <class Pair>
void ForEachPairOf(std::string_view text, std::string_view separator, bool tokens, Pair&& pair) {
  // Tokens hold no '=', ';' or '#' and turning them back makes none, so reading the raw
  // piece gives the key and value that the turned-back piece would give.
  textsplit::ForEachPair(text, separator, [&pair, tokens](std::string_view rawKey, std::string_view rawValue) {
    if (!tokens) {
      pair(rawKey, rawValue);
      return;
    }
    pair(PieceText(rawKey, true), PieceText(rawValue, true));
  });
}

// Reads the pairs of a map text into map.
void ParseMapPieces(std::string_view text, std::string_view separator, bool tokens, StringMap& map) {
  ForEachPairOf(text, separator, tokens,
                [&map](std::string_view key, std::string_view value) { mapfield::Put(map, key, value); });
}

}  // namespace

namespace internal {

void ParseMapText(std::string_view text, std::string_view separator, StringMap& map) {
  ParseMapPieces(text, separator, HoldsTokens(text), map);
}

void ParseRecordsText(std::string_view text, std::string_view fieldSeparator,
                      std::string_view recordSeparator, RecordList& records) {
  const bool tokens = HoldsTokens(text);
  textsplit::ForEachSeparated(text, recordSeparator, [&](std::string_view piece) {
    if (piece.empty()) return;
    ParseMapPieces(piece, fieldSeparator, tokens, records.emplace_back());
  });
}

void AppendMapText(textbuild::TextBuilder& out, const StringMap& map, const std::string& separator,
                   bool trailing) {
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) out += separator;
    first = false;
    out += key;
    out += '=';
    AppendValue(out, value);
  }
  if (trailing) out += separator;
}

void AppendRecordsText(textbuild::TextBuilder& out, const RecordList& records,
                       const std::string& fieldSeparator, const std::string& recordSeparator) {
  for (const StringMap& record : records) {
    AppendMapText(out, record, fieldSeparator, false);
    out += recordSeparator;
  }
}

bool FieldMatches(std::string_view field, std::string_view value, bool exact) {
  if (exact) return field == value;
  if (value.empty()) return true;
  return textsplit::FindPattern(field, value, 0) != std::string_view::npos;
}

}  // namespace internal

// The writers count their text and build it in one string.
std::string ToString(const StringList& list, const std::string& separator, bool trailing) {
  size_t size = 0;
  for (const std::string& element : list) size += element.size() + separator.size();
  textbuild::TextBuilder out(size);
  bool first = true;
  for (const std::string& element : list) {
    if (!first) out += separator;
    first = false;
    AppendValue(out, element);
  }
  if (trailing) out += separator;
  return out.Finish();
}

std::string ToString(const StringMap& map, const std::string& separator, bool trailing) {
  textbuild::TextBuilder out(textbuild::PairsSize(map, separator.size()));
  internal::AppendMapText(out, map, separator, trailing);
  return out.Finish();
}

std::string ToString(const RecordList& records, const std::string& fieldSeparator,
                     const std::string& recordSeparator) {
  textbuild::TextBuilder out(
      textbuild::RecordsSizeEstimate(records, fieldSeparator.size(), recordSeparator.size()));
  internal::AppendRecordsText(out, records, fieldSeparator, recordSeparator);
  return out.Finish();
}

// The readers below read into a local container and move it into the output at the end: the
// text (or a separator) may be an element of the output, which clearing the output first
// would free.

void ParseString(const std::string& text, const std::string& separator, StringList& list) {
  StringList pieces;
  const bool tokens = HoldsTokens(text);
  textsplit::ForEachSeparated(text, separator, [&pieces, tokens](std::string_view piece) {
    pieces.push_back(PieceText(piece, tokens));
  });
  list = std::move(pieces);
}

void ParseString(const std::string& text, StringMap& map, const std::string& separator) {
  StringMap pairs;
  internal::ParseMapText(text, separator, pairs);
  map = std::move(pairs);
}

void ParseString(const std::string& text, RecordList& records, const std::string& fieldSeparator,
                 const std::string& recordSeparator) {
  RecordList read;
  internal::ParseRecordsText(text, fieldSeparator, recordSeparator, read);
  records = std::move(read);
}

void ForEachMapPair(const std::string& text, const std::string& separator,
                    const std::function<void(std::string_view key, std::string_view value)>& pair) {
  ForEachPairOf(text, separator, HoldsTokens(text), pair);
}

void SplitLines(const std::string& text, StringList& lines) {
  StringList read;
  textsplit::ForEachLine(text, true, [&read](std::string_view line) { read.emplace_back(line); });
  lines = std::move(read);
}

int32_t IndexOf(const RecordList& records, const std::string& key, const std::string& value, bool exact) {
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string* field = internal::FindField(records[i], key);
    if (field == nullptr && kIndexOfSkipsMissingKey) continue;
    if (internal::FieldMatches(field != nullptr ? *field : std::string_view(), value, exact)) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void AddVecProperty(RecordList& target, const RecordList& source) {
  const size_t count = source.size();
  target.reserve(target.size() + count);
  // Indexing (not iterators) keeps appending a list to itself correct.
  for (size_t i = 0; i < count; ++i) target.push_back(source[i]);
}

std::string GetValue(const StringMap& map, const std::string& key) {
  const std::string* value = internal::FindField(map, key);
  return value != nullptr ? *value : std::string();
}

}  // namespace STLUtil
