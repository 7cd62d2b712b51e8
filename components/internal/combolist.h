// Internal to components/ (not part of any API): what the two combo boxes share: refilling and
// sorting their items, and exchanging Str with a record under DataField.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "vcl/strings.h"

namespace combolist {

// Holds the items' update lock for its lifetime.
class UpdateLock {
 public:
  explicit UpdateLock(vcl::TStrings* items) : items_(items) { items_->BeginUpdate(); }
  ~UpdateLock() { items_->EndUpdate(); }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  vcl::TStrings* items_;
};

// The texts of the items, in order.
inline std::vector<std::string> TextsOf(const vcl::TStrings* items) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(items->Count()));
  for (int i = 0; i < items->Count(); ++i) texts.push_back(items->Strings(i));
  return texts;
}

// Replaces the items with the texts, without objects; when sorted, in ascending byte order (bytes
// unsigned, a text before its continuations) and each text once. Sorting the texts before they go
// in gives the same list as adding them and sorting the items.
inline void Replace(vcl::TStrings* items, std::vector<std::string> texts, bool sorted) {
  if (sorted) {
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  }
  UpdateLock lock(items);
  items->Clear();
  for (const std::string& text : texts) items->Add(text);
}

// The keys (keys true) or the values of the record, in key order.
template <class Record>
std::vector<std::string> RecordTexts(const Record& record, bool keys) {
  std::vector<std::string> texts;
  texts.reserve(record.size());
  for (const auto& [key, value] : record) texts.push_back(keys ? key : value);
  return texts;
}

// The values under the key of the records or rows (empty for one without it).
template <class Records, class ValueOf>
std::vector<std::string> ValuesOf(const Records& records, ValueOf valueOf) {
  std::vector<std::string> texts;
  texts.reserve(records.size());
  for (const auto& record : records) texts.push_back(valueOf(record));
  return texts;
}

// Get: a visible combo box with a DataField puts its Str under that field (created when absent).
template <class Combo, class Record>
void GetStr(const Combo& combo, Record& record) {
  if (combo.Visible() && !combo.DataField().empty()) record[combo.DataField()] = combo.GetAnsiString();
}

// Set: a visible combo box with a DataField takes its Str from that field; reading the field
// creates it, empty, when absent.
template <class Combo, class Record>
void SetStr(Combo& combo, Record& record) {
  if (combo.Visible() && !combo.DataField().empty()) combo.SetAnsiString(record[combo.DataField()]);
}

}  // namespace combolist
