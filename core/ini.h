// TIni: a plain INI text as sections of key=value pairs.
//
// INI text:
//   [NAME]            a section header, CR LF
//   key=value         one pair a line, CR LF, in the order read or added, duplicates kept
// Sections are written in byte order of their names; pairs keep their order; nothing is
// escaped. Reading trims section names, keys and values of spaces; lines before the first
// header or under an empty name ("[]") are lost; a line without "=" is a key with an empty
// value; a repeated header adds its pairs to the earlier section; a header without any line
// under it makes no section; lines starting with ';' or '#' are comments.
//
// The form has limits that the writer does not guard: a value must not hold CR or LF, a key
// must not hold "=" nor start with ';', '#' or '[', a section name must not hold CR or LF.
// No operation throws.
//
// Accessors that insert an empty section when the name is absent (so that ToString then
// writes its header): operator[], GetSection, ListKey. Every accessor hands out copies.
// QVBaseV1 has no AddProperty, HasSection, SetSection or map form of WriteProperty.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "edition/export.h"

class QV_API TIni {
 public:
  using StringList = std::vector<std::string>;
  using StringMap = std::map<std::string, std::string>;
  using Pair = std::pair<std::string, std::string>;
  using PairList = std::vector<Pair>;

  TIni();
  TIni(const TIni&) = default;
  TIni& operator=(const TIni&) = default;
  virtual ~TIni();

  // Drops every section.
  void Clear();
  // Clear, then reads the INI text. Lines are cut at LF (a CR before it dropped), trimmed of
  // spaces and of one trailing CR.
  void LoadFromStream(const std::string& text);
  // The INI text of all sections.
  std::string ToString() const;

  // Each line becomes a pair (AddVecPair), appended to the section; the section is created
  // when absent.
  void AddSection(const std::string& section, const StringList& lines);
  // Appends one pair per line: key before the first "=", value after it (the whole line and
  // "" without "="), both trimmed of spaces.
  static void AddVecPair(PairList& pairs, const StringList& lines);

  // The value of the first pair with the key; "" when the section or key is absent.
  std::string GetProperty(const std::string& section, const std::string& key) const;
  // The key of the first pair with exactly this value; "" when none.
  std::string GetKey(const std::string& section, const std::string& value) const;
  bool ContainsKey(const std::string& section, const std::string& key) const;
#if !QV_EDITION_V1
  bool HasSection(const std::string& section) const;
#endif
  // The section's pairs as a map (a later duplicate key wins); inserts an empty section when
  // absent.
  StringMap operator[](const std::string& section);
  // The section's pairs; inserts an empty section when absent.
  PairList GetSection(const std::string& section);
  // The section's keys in stored order, duplicates included; inserts an empty section when
  // absent.
  StringList ListKey(const std::string& section);
  // The section names in byte order.
  StringList ListSection() const;
  int32_t GetSize() const;
  // The name at index in byte order (a negative index gives the first), "" at or past the end.
  std::string GetSectionName(int32_t index) const;

  // Sets the first pair with the key to the value, or appends the pair; creates the section
  // when absent.
  void WriteProperty(const std::string& section, const std::string& key, const std::string& value);
#if !QV_EDITION_V1
  // The section ends up holding exactly the map's pairs, in key order (an empty map leaves it
  // existing and empty).
  void WriteProperty(const std::string& section, const StringMap& pairs);
  // Appends every pair of the map, in key order, to the section (created when absent); pairs
  // with the same keys already there stay.
  void AddProperty(const std::string& section, const StringMap& pairs);
  // The section ends up holding exactly these pairs in their order, duplicate keys included
  // (created when absent), so that each pair can be changed in its own place.
  void SetSection(const std::string& section, const PairList& pairs);
#endif

  // The pieces of the text between occurrences of the separator into out (cleared first), the
  // piece after the last one always included (an empty text gives one empty piece). The
  // separator must not be empty; an empty one gives the whole text.
  static void ParseString(const std::string& text, StringList& out, const std::string& separator);
  // Copies without leading, trailing, or both leading and trailing space bytes (0x20 only).
  static std::string TrimLeft(const std::string& text);
  static std::string TrimRight(const std::string& text);
  static std::string Trim(const std::string& text);

 private:
  std::map<std::string, PairList> sections;
};
