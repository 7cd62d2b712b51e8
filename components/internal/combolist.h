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

// Clears the items, then walk(add) calls add(text) for each text to append (no object).
template <class Walk>
void Refill(vcl::TStrings* items, Walk walk) {
  UpdateLock lock(items);
  items->Clear();
  walk([items](const std::string& text) { items->Add(text); });
}

// Init (record, keys): clears the items and the added-text list, then appends each key (keys
// true) or value of the record, in key order, to both.
template <class Record>
void InitFromRecord(vcl::TStrings* items, const Record& record, bool keys, std::vector<std::string>& added) {
  added.clear();
  Refill(items, [&](auto add) {
    for (const auto& [key, value] : record) {
      const std::string& text = keys ? key : value;
      add(text);
      added.push_back(text);
    }
  });
}

// Rebuilds the items in ascending byte order of their texts, each text once, without objects.
inline void SortItems(vcl::TStrings* items) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(items->Count()));
  for (int i = 0; i < items->Count(); ++i) texts.push_back(items->Strings(i));
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  Refill(items, [&texts](auto add) {
    for (const std::string& text : texts) add(text);
  });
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
