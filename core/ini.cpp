/*
 * Keeps INI text as a map from section name to an ordered list of key/value pairs, held in the one
 * member sections that every method reads or writes. LoadFromStream fills it line by line, handing
 * pair lines to AppendPair; the writing methods either overwrite the first pair with a key or
 * append. ToString walks the map in key order to rebuild the text. Const lookups go through
 * FindSection, which never inserts, while the non-const accessors use the map's index operator and
 * so create absent sections.
 */
#include "core/ini.h"

#include <iterator>
#include <tuple>
#include <string_view>

#include "text/textsplit.h"
#include "util/stringbuffer.h"
#include "util/strutil.h"

namespace {

using textsplit::npos;
using textsplit::TrimSpaces;

// The pair of one line: key before the first "=", value after it, both trimmed.
void AppendPair(TIni::PairList& pairs, std::string_view line) {
  // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c"; without "=", substr(0,
  // npos) keeps the whole line as the key.
  size_t equals = line.find('=');
  std::string_view key = TrimSpaces(line.substr(0, equals));
  std::string_view value = equals == npos ? std::string_view() : TrimSpaces(line.substr(equals + 1));
  // Both strings are built as copies of the views, which point into the line being read.
  pairs.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(value));
}

const TIni::PairList* FindSection(const std::map<std::string, TIni::PairList>& sections,
                                  const std::string& name) {
  auto found = sections.find(name);
  // Null instead of inserting, so the const lookups leave the map unchanged.
  return found == sections.end() ? nullptr : &found->second;
}

}  // namespace

TIni::TIni() = default;

TIni::~TIni() = default;

void TIni::Clear() { sections.clear(); }

void TIni::LoadFromStream(const std::string& text) {
  Clear();
  std::string name;
  // The pairs of the current section, once a line has been collected under its header: a
  // header without lines makes no section.
  PairList* pairs = nullptr;
  // A new section gets room for as many pairs as the one before it had: sections of one text
  // tend to be alike, and the list then grows without moving its pairs.
  size_t expected = 0;
  textsplit::ForEachLine(text, true, [&](std::string_view line) {
    line = TrimSpaces(line);
    if (line.empty()) return;
    // TrimSpaces stops at a trailing CR, so it is removed and the line trimmed again: " key=v \r"
    // becomes "key=v \r", then "key=v ".
    if (line.back() == '\r') {
      line.remove_suffix(1);
      line = TrimSpaces(line);
    }
    // Checked after the CR removal, so a line holding only spaces and a CR is skipped as well.
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    // A header needs both brackets after trimming; "[a" falls through and becomes a pair line
    // under the current section.
    if (line[0] == '[' && line.back() == ']') {
      // The size is taken only from a section that got at least one line under its header.
      if (pairs != nullptr) expected = pairs->size();
      // "[ A ]" names "A"; "[]" and "[ ]" give the empty name, whose lines the check below drops.
      name.assign(TrimSpaces(line.substr(1, line.size() - 2)));
      pairs = nullptr;
      return;
    }
    if (name.empty()) return;
    if (pairs == nullptr) {
      // The section is created at its first pair line, so a header without lines leaves no entry,
      // and a repeated header finds the earlier list. The pointer stays valid while other sections
      // are inserted, as std::map never moves its elements.
      pairs = &sections[name];
      // Room for the pairs already there plus the expected ones: 3 stored and a previous section
      // of 5 reserve at least 8.
      pairs->reserve(pairs->size() + expected);
    }
    AppendPair(*pairs, line);
  });
}

std::string TIni::ToString() const {
  TStringBuffer out(5120, 3072);
  // Sections come out in map order, not read order, so loading and writing can reorder sections
  // while pairs keep theirs.
  for (const auto& [name, pairs] : sections) {
    out.Append('[');
    out.Append(name);
    out.Append("]\r\n");
    for (const auto& [key, value] : pairs) {
      out.Append(key);
      out.Append('=');
      out.Append(value);
      out.Append("\r\n");
    }
  }
  return out.ToString();
}

void TIni::AddSection(const std::string& section, const StringList& lines) {
  // An empty list still creates the section, so ToString writes its header.
  AddVecPair(sections[section], lines);
}

void TIni::AddVecPair(PairList& pairs, const StringList& lines) {
  for (const std::string& line : lines) AppendPair(pairs, line);
}

// A linear scan in which the first of duplicate keys wins, where operator[] reports the last.
std::string TIni::GetProperty(const std::string& section, const std::string& key) const {
  if (const PairList* pairs = FindSection(sections, section)) {
    for (const auto& pair : *pairs) {
      if (pair.first == key) return pair.second;
    }
  }
  return std::string();
}

std::string TIni::GetKey(const std::string& section, const std::string& value) const {
  if (const PairList* pairs = FindSection(sections, section)) {
    for (const auto& pair : *pairs) {
      if (pair.second == value) return pair.first;
    }
  }
  return std::string();
}

bool TIni::ContainsKey(const std::string& section, const std::string& key) const {
  const PairList* pairs = FindSection(sections, section);
  if (pairs == nullptr) return false;
  for (const auto& pair : *pairs) {
    if (pair.first == key) return true;
  }
  return false;
}

#if !QV_EDITION_V1
bool TIni::HasSection(const std::string& section) const { return sections.contains(section); }
#endif

TIni::StringMap TIni::operator[](const std::string& section) {
  StringMap map;
  // Assignment overwrites, so pairs a=1 then a=2 leave a=2 in the map.
  for (const auto& [key, value] : sections[section]) map[key] = value;
  return map;
}

// A copy: changes reach the stored pairs only through SetSection or WriteProperty.
TIni::PairList TIni::GetSection(const std::string& section) { return sections[section]; }

TIni::StringList TIni::ListKey(const std::string& section) {
  const PairList& pairs = sections[section];
  StringList keys;
  keys.reserve(pairs.size());
  for (const auto& pair : pairs) keys.push_back(pair.first);
  return keys;
}

TIni::StringList TIni::ListSection() const {
  StringList names;
  names.reserve(sections.size());
  for (const auto& entry : sections) names.push_back(entry.first);
  return names;
}

int32_t TIni::GetSize() const { return static_cast<int32_t>(sections.size()); }

std::string TIni::GetSectionName(int32_t index) const {
  if (index < 0) index = 0;
  if (static_cast<size_t>(index) >= sections.size()) return std::string();
  auto it = sections.begin();
  // The map is walked step by step; with sections "B" and "A", index 0 gives "A" and index -3 also
  // gives "A".
  std::advance(it, index);
  return it->first;
}

void TIni::WriteProperty(const std::string& section, const std::string& key, const std::string& value) {
  PairList& pairs = sections[section];
  // Only the first pair with the key changes: later duplicates keep their old values, so
  // GetProperty sees the new value while operator[] still reports the last duplicate.
  for (auto& pair : pairs) {
    if (pair.first == key) {
      pair.second = value;
      return;
    }
  }
  pairs.emplace_back(key, value);
}

#if !QV_EDITION_V1
void TIni::WriteProperty(const std::string& section, const StringMap& pairs) {
  // Erasing and then adding recreates the section, so an empty map still leaves it existing and
  // empty.
  sections.erase(section);
  AddProperty(section, pairs);
}

void TIni::AddProperty(const std::string& section, const StringMap& pairs) {
  PairList& list = sections[section];
  // Each map entry is converted into a Pair and appended in key order, after the pairs already
  // there.
  list.insert(list.end(), pairs.begin(), pairs.end());
}

void TIni::SetSection(const std::string& section, const PairList& pairs) { sections[section] = pairs; }
#endif

void TIni::ParseString(const std::string& text, StringList& out, const std::string& separator) {
  StringList pieces;  // moved in at the end: the text may be an element of out
  textsplit::ForEachSeparated(text, separator,
                              [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
  out = std::move(pieces);
}

std::string TIni::TrimLeft(const std::string& text) { return StrUtil::TrimLeft(text); }

std::string TIni::TrimRight(const std::string& text) { return StrUtil::TrimRight(text); }

std::string TIni::Trim(const std::string& text) { return StrUtil::Trim(text); }
