// The store's INI and record areas: a text kept as it was written, read once by the project's
// own text formats so that the store can answer questions about its sections.
//
// Answers (every text in the store's map, list and record-list forms, util/stlutil.h):
//   IniArea::Section   the section's pairs as "name=value ;name=value" in name order (of two
//                      pairs with one name the later one)
//   IniArea::Value     the value of the section's first entry of that name
//   IniArea::Key       the name of the section's first entry holding exactly that value
//   IniArea::Children  the section's entry names in file order, joined by CR LF
//   RecordArea::Records  the section's records, each as "name=value ;name=value" and CR LF
// An absent section or entry answers the empty text. Asking never changes the area.
#pragma once

#include <memory>
#include <string>

#include "core/ini.h"
#include "core/iniplus.h"

namespace tessera {

// The separators of the store's map, list and record-list text forms: between fields, and
// between lines. Constant texts, so that the library registers no exit handler for them.
inline constexpr char kFieldSeparator[] = " ;";
inline constexpr char kLineSeparator[] = "\r\n";

// An INI text (core/ini.h).
class IniArea {
 public:
  IniArea();
  explicit IniArea(std::string text);

  const std::string& Text() const { return text_; }
  std::string Section(const std::string& section) const;
  std::string Value(const std::string& section, const std::string& name) const;
  std::string Key(const std::string& section, const std::string& value) const;
  std::string Children(const std::string& section) const;

 private:
  std::string text_;
  // Held by pointer, so that an area moves without copying its sections. TIni's section
  // readers are not const; they are only called for sections that exist, so they change
  // nothing.
  std::unique_ptr<TIni> ini_;
};

// A record text (core/iniplus.h), read with its line breaks already written as tokens.
class RecordArea {
 public:
  RecordArea();
  explicit RecordArea(std::string text);

  const std::string& Text() const { return text_; }
  std::string Records(const std::string& section) const;

 private:
  std::string text_;
  std::unique_ptr<TIniPlus> records_;  // as IniArea's sections
};

}  // namespace tessera
