/*
 * Keeps each item's text in the class library's item list and its record in a map keyed by that
 * text. Every record read looks the record up by the selected or listed item's text.
 */
#include "components/qvlistbox.h"

#include "components/internal/family.h"

TQVListBox::TQVListBox(vcl::TComponent* owner) : vcl::TListBox(owner) { SetHeight(13); }

void TQVListBox::Add(const std::string& text) { Items()->Add(text); }

void TQVListBox::Add(const std::string& text, const STLUtil::StringMap& record) {
  Items()->Add(text);
  records_[text] = record;
}

std::string TQVListBox::GetSelected() const { return Items()->Strings(ItemIndex()); }

// operator[] inserts an empty record for a text that has none, so this overload cannot be const.
void TQVListBox::GetSelected(STLUtil::StringMap& record) { record = records_[GetSelected()]; }

void TQVListBox::GetList(STLUtil::StringList& texts) const {
  for (int i = 0; i < Count(); ++i) texts.push_back(Items()->Strings(i));
}

void TQVListBox::GetData(STLUtil::RecordList& records) {
  // Items with equal texts each append the same shared record, once per item.
  for (int i = 0; i < Count(); ++i) records.push_back(records_[Items()->Strings(i)]);
}

bool TQVListBox::IsEverSelected() const {
  for (int i = 0; i < Count(); ++i) {
    // Checks each item's own Selected state, so a multi-select box with several selections also
    // counts.
    if (Selected(i)) return true;
  }
  return false;
}

void Qvlistbox::Register() { family::RegisterOn<TQVListBox>(family::kPageStand); }
