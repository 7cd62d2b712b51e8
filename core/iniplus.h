// TIniPlus: sections of records and their record text, the body of every transaction with the
// bank's servers and of the store's and encrypted files' record areas.
//
// Record text:
//   [NAME]                           a section header, CR LF
//   KEY=value ;KEY=value ;           one record a line: every field followed by " ;", CR LF
// Sections are written in byte order of their names, the fields of a record in byte order of
// their keys (a GBK name sorts after every ASCII one); an empty section is its header alone.
// Line breaks inside values travel as tokens: QVBase writes CR LF and a lone CR as
// "<+Rx7Ytsc/>" and a lone LF as "<+Nx7Ytsc/>"; QVBaseV1 writes every line break as
// "<+Rx7Ytsc/>". The reader turns "<+Rx7Ytsc/>" back into CR LF (and, in QVBase,
// "<+Nx7Ytsc/>" into LF).
//
// The form has limits that the writer does not guard: a value must not hold " ;", a key must
// not hold "=", CR or LF nor start with ';' or '#', a section name must not hold CR or LF (the
// name "" is written as "[]", which reads back as no section), and a record without fields is
// written as " ;", which reads back as a comment. No operation throws.
//
// Accessors that insert an empty section when the name is absent (so that ToStream then writes
// its header): operator[], GetSectionSize, GetField, GetProperty. IsSectionExist,
// ListSectionName, size and ToStream never insert. A negative index counts as past the end.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "edition/export.h"
#include "util/stlutil.h"

class QV_API TIniPlus {
 public:
  using Record = STLUtil::StringMap;
  using RecordList = STLUtil::RecordList;
  using StringList = STLUtil::StringList;

  TIniPlus();
  TIniPlus(const TIniPlus&) = default;
  TIniPlus& operator=(const TIniPlus&) = default;
  ~TIniPlus();

  // Replaces all sections with those of the text. The text is trimmed (NUL, TAB, CR, LF and
  // blanks at both ends); with replaceRet set, raw line breaks inside values are first turned
  // into tokens (ReplaceRetChar). Each line is trimmed of blanks and its tokens turned back;
  // empty lines and lines starting with ';' or '#' are skipped; "[name]" opens a section (name
  // untrimmed); any other line is one record (record-line ParseString), also when it holds no
  // field. Records before the first named header, or after "[]", go to the next named section;
  // a repeated header replaces the earlier section; a header directly followed by another
  // header gives an empty section, a last header without records gives nothing.
  // QVBase cuts lines at LF (dropping a CR before it); QVBaseV1 cuts them at CR LF only.
  void LoadStream(const std::string& text, bool replaceRet);
  // The record text of all sections.
  std::string ToStream() const;

  // The section's records, for change; inserts an empty section when absent.
  RecordList& operator[](const std::string& section);
  // The section names in byte order.
  StringList ListSectionName() const;
  // The number of sections.
  int32_t size() const;
  bool IsSectionExist(const std::string& section) const;
  // The number of records of the section; inserts an empty section when absent.
  int32_t GetSectionSize(const std::string& section);
  // The key's value in record index, or "" when the index is out of range or the key absent;
  // inserts an empty section when absent.
  std::string GetField(const std::string& section, const std::string& key, int32_t index);
  // Copies every field of record index into out (equal keys overwritten, others kept); out is
  // untouched when the index is out of range. Inserts an empty section when absent.
  void GetProperty(Record& out, const std::string& section, int32_t index);
  // Sets the key in record index; appends a record holding only this field when the index is
  // out of range; creates the section with that one record when absent.
  void PutField(const std::string& section, const std::string& key, const std::string& value, int32_t index);
  // Replaces record index; appends the record when the index is out of range; creates the
  // section with that one record when absent.
  void PutProperty(const std::string& section, const Record& record, int32_t index);
  // The section's records become a copy of the list (the section is created when absent).
  void SetVecProperty(const std::string& section, const RecordList& records);
#if QV_EDITION_V1
  // Drops every section.
  void Clear();
#else
  // Appends the records of every section of other after this object's records of the same
  // name (creating the section when absent). Adding an object to itself appends a copy of
  // each section's records once.
  void Add(const TIniPlus& other);
#endif

  // The pieces of the text between occurrences of the separator, the piece after the last one
  // always included (an empty text gives one empty piece). The separator must not be empty;
  // an empty one gives the whole text.
  static void ParseString(const std::string& text, const std::string& separator, StringList& out);
  // One record line: out is cleared, then every piece between separators that is not empty,
  // does not start with ';' or '#' and holds "=" becomes a field (key before the first "=",
  // value after it, nothing trimmed; a repeated key takes the later value).
  static void ParseString(const std::string& text, Record& out, const std::string& separator);
  // Each record written with a trailing field separator and followed by the line separator.
  std::string ToString(const RecordList& records, const std::string& fieldSeparator,
                       const std::string& lineSeparator) const;
  // The record's line: key "=" escaped value per field in key order, joined by the separator
  // and, with trailing set, also followed by it (a record without fields gives the separator
  // alone then, else "").
  std::string ToString(const Record& record, const std::string& separator, bool trailing) const;

  // Turns the raw line breaks inside the values of a record text into tokens and keeps those
  // that end a line. A break stays when the last byte before it that is not a line break is
  // ']' (a header ends), when the byte right after it is '[' (a header follows), or when the
  // two bytes right before it are " ;" (a record ends). QVBase looks at CR LF, a lone CR and a
  // lone LF, and writes CR LF and a lone CR as crToken and a lone LF as lfToken.
#if QV_EDITION_V1
  // QVBaseV1 looks only at CR bytes (CR LF counting as one break) that have at least three
  // bytes before and three after them, also skips blanks when it looks for the last byte, and
  // writes each break it replaces as token; lone LFs stay.
  static std::string ReplaceRetChar(const std::string& text, const std::string& token);
#else
  static std::string ReplaceRetChar(const std::string& text, const std::string& crToken,
                                    const std::string& lfToken);
#endif

 private:
  std::string lineSeparator;
  std::string fieldSeparator;
  std::string crToken;
  std::string lfToken;  // the token of a lone LF: QVBaseV1 writes every line break as crToken
  std::map<std::string, RecordList> sections;
};
