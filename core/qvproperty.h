// Records and record lists of the container family, their text form and the table view.
//
// A record (QVProperty) maps field names to values, names in byte order (a GBK name sorts
// after every ASCII name). Its text form is one line: name "=" value for each field, joined by
// " ;". A record list (QVPropertyVector) is one such line per record, each followed by CR LF.
// Inside values a CR LF travels as g_CrToken and a remaining LF as g_LfToken, so a value never
// breaks its line; a lone CR is written as it is. Names are never escaped. QVBase only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "edition/export.h"
#include "core/qvstring.h"

#if QV_EDITION_V1
#error "the QVProperty family belongs to QVBase only"
#endif

// Shared constants of the container family, built once when the library is loaded: " ;",
// "\r\n", the empty text, "<+Rx7Ytsc/>" and "<+Nx7Ytsc/>". They live in QVBase alone; the
// family's own units (which the stand-ins link too, and which register no exit handler) use the
// constant texts recordtext::kFieldSeparator, recordtext::kLineSeparator and linebreak's tokens.
extern const std::string g_FieldSeparator;
extern const std::string g_LineSeparator;
extern const std::string g_EmptyText;
extern const QVString g_CrToken;
extern const QVString g_LfToken;

// An ordered map with a virtual destructor.
template <class Key, class Value, class Compare = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, Value>>>
class QVMap : public std::map<Key, Value, Compare, Allocator> {
 public:
  using std::map<Key, Value, Compare, Allocator>::map;
  QVMap() = default;
  QVMap(const QVMap&) = default;
  QVMap(QVMap&&) = default;
  QVMap& operator=(const QVMap&) = default;
  QVMap& operator=(QVMap&&) = default;
  virtual ~QVMap() = default;
};

// One record: at most one value per field name. Reading a field through operator[] inserts an
// empty one when the name is absent; GetValue never inserts.
class QVProperty : public QVMap<QVString, QVString> {
 public:
  QVProperty() = default;
  // Parse(text).
  explicit QVProperty(const std::string& text);

  // Replaces the fields with those of one record line. A pair ends at a ';' that directly
  // follows a space; the first '=' of a pair ends its name; names and values lose their
  // leading and trailing spaces; values are unescaped. A pair without name or '=' is dropped,
  // a repeated name takes the last value, and the last pair needs no closing " ;".
  void Parse(const std::string& text);
  // Replaces the fields with the pieces of the text cut at the separator: each piece trimmed,
  // name before its first '=' (trimmed, not empty), value after it (unescaped, then trimmed).
  // Pieces without '=' or name are skipped. An empty text or separator changes nothing.
  void ParseString(const std::string& text, const std::string& separator);
  // The fields in name order joined by the separator, each as name "=" escaped value (the
  // escaped value alone without withKeys); with trailing the separator once more at the end,
  // also for a record with no field.
  QVString ToString(const std::string& separator, bool trailing, bool withKeys) const;
  // The field's value, or the empty text when the record has no such field.
  QVString GetValue(const std::string& name) const;
};

// A list of records.
class QVPropertyVector : public QVVector<QVProperty> {
 public:
  QVPropertyVector() = default;
  // ParseLines(text) when the separators are " ;" and "\r\n", else Parse(text, ...).
  QVPropertyVector(const std::string& text, const std::string& fieldSeparator,
                   const std::string& recordSeparator);

  // Replaces the list with the records of a record-list text: one record per line (cut at LF,
  // a CR before it dropped) read by QVProperty::Parse. Lines whose first byte other than space
  // or TAB is '#' or ';' are comments; lines shorter than 2 bytes are skipped; a line without
  // any field gives an empty record. A text without LF is one record, whatever its length.
  void ParseLines(const std::string& text);
  // Replaces the list with the records of a text in any separators: lines cut at the record
  // separator without empty ones, each trimmed; a line of spaces gives an empty record, a line
  // starting with '#' is skipped, any other is read by QVProperty::ParseString.
  void Parse(const std::string& text, const std::string& fieldSeparator, const std::string& recordSeparator);
  // Each record's QVProperty::ToString(fieldSeparator, false, withKeys) followed by the record
  // separator, in list order.
  QVString ToString(const std::string& fieldSeparator, const std::string& recordSeparator,
                    bool withKeys) const;
};

// A table of texts built from records: a header row of the column names, then one row per
// record with its values under those names (the empty text for a missing field).
class QVStringVector2D : public QVVector<QVStringVector> {
 public:
  // An empty table; rows go in as into any vector.
  QVStringVector2D() = default;
  // The column names are the column list cut at the separator, empty pieces dropped.
  QVStringVector2D(const QVPropertyVector& records, const std::string& columns, const std::string& separator);
};
