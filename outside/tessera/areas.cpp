/*
 * Wraps a stored INI or record text in a reader that parses it once, at construction. Section
 * queries are answered by formatting the reader's contents into the store's text forms with the
 * shared separators. A default-constructed area holds an empty text and an empty reader, so every
 * query on it finds no section.
 */
#include "outside/tessera/areas.h"

#include <utility>

#include "util/stlutil.h"

namespace tessera {

IniArea::IniArea() : ini_(std::make_unique<TIni>()) {}

IniArea::IniArea(std::string text) : text_(std::move(text)), ini_(std::make_unique<TIni>()) {
  // Parses the member, not the argument, because the argument has already been moved from.
  ini_->LoadFromStream(text_);
}

std::string IniArea::Section(const std::string& section) const {
  if (!ini_->HasSection(section)) return "";
  return STLUtil::ToString((*ini_)[section], kFieldSeparator, false);
}

std::string IniArea::Value(const std::string& section, const std::string& name) const {
  return ini_->GetProperty(section, name);
}

std::string IniArea::Key(const std::string& section, const std::string& value) const {
  return ini_->GetKey(section, value);
}

std::string IniArea::Children(const std::string& section) const {
  if (!ini_->HasSection(section)) return "";
  return STLUtil::ToString(ini_->ListKey(section), kLineSeparator, false);
}

RecordArea::RecordArea() : records_(std::make_unique<TIniPlus>()) {}

RecordArea::RecordArea(std::string text) : text_(std::move(text)), records_(std::make_unique<TIniPlus>()) {
  records_->LoadStream(text_, false);
}

std::string RecordArea::Records(const std::string& section) const {
  if (!records_->IsSectionExist(section)) return "";
  return STLUtil::ToString((*records_)[section], kFieldSeparator, kLineSeparator);
}

}  // namespace tessera
