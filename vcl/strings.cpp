/*
 * Implements the text lists. TStrings builds adding, attaching objects, searching, reading and
 * writing the whole text, copying and update brackets on a few virtual primitives: Count, Get,
 * Insert, Delete, Clear, and the object and update hooks. TStringList supplies those primitives
 * over a vector of text-object pairs. Each TStringList change to its items ends in Changed, which
 * calls OnChange at once or, while a BeginUpdate bracket is open, only records the change. The
 * closing EndUpdate then reaches SetUpdateState(false), which fires one OnChange for the whole
 * bracket.
 */
#include "vcl/strings.h"

#include <algorithm>

#include "vcl/sysutils.h"

namespace vcl {

// Appends at the current Count through the virtual Insert; TStringList overrides this so a sorted
// list picks its own place.
int TStrings::Add(const AnsiString& text) {
  const int index = Count();
  Insert(index, text);
  return index;
}

// Relies on Add returning the index where the text actually landed, so a sorted list attaches the
// object to the right item. Outside a bracket a TStringList reports two changes here, one for the
// text and one for the object.
int TStrings::AddObject(const AnsiString& text, TObject* object) {
  const int index = Add(text);
  PutObject(index, object);
  return index;
}

void TStrings::InsertObject(int index, const AnsiString& text, TObject* object) {
  Insert(index, text);
  PutObject(index, object);
}

// Linear search, so "Apple" finds "APPLE"; the first match wins and -1 means none.
int TStrings::IndexOf(std::string_view text) const {
  for (int i = 0; i < Count(); ++i) {
    if (CompareText(Get(i), text) == 0) return i;
  }
  return -1;
}

// Bracketed so a list with OnChange reports the whole copy once.
void TStrings::AddStrings(const TStrings* strings) {
  BeginUpdate();
  for (int i = 0; i < strings->Count(); ++i) AddObject(strings->Get(i), strings->GetObject(i));
  EndUpdate();
}

// Every item, the last included, ends with CR LF: {"a","b"} gives "a\r\nb\r\n", and an empty list
// gives an empty text.
AnsiString TStrings::Text() const {
  AnsiString text;
  for (int i = 0; i < Count(); ++i) {
    text += Get(i);
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  // A break at the very end leaves start equal to the size, so no empty last item is added; an
  // empty text leaves the list empty.
  while (start < text.size()) {
    // Stops at either break byte; "a\n\nb" gives three items, the middle one empty.
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      Add(AnsiString(text.substr(start)));
      break;
    }
    Add(AnsiString(text.substr(start, end - start)));
    // A CR directly followed by LF is skipped as one break, so "a\r\nb" gives two items, not
    // three.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  // Only the first BeginUpdate of a nesting tells the list, so nested brackets act as one.
  if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // The guard keeps an unmatched EndUpdate from driving the count below zero; only the call that
  // brings it back to zero tells the list.
  if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

void TStrings::Assign(TPersistent* source) {
  // A source that is not a text list falls back to TPersistent::Assign.
  auto* strings = dynamic_cast<TStrings*>(source);
  if (strings == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // The bracket makes clearing and refilling one change for OnChange.
  BeginUpdate();
  Clear();
  AddStrings(strings);
  EndUpdate();
}

// The object is read before Delete removes the item, then put back with the new text at the same
// index.
void TStrings::Put(int index, const AnsiString& text) {
  TObject* object = GetObject(index);
  Delete(index);
  InsertObject(index, text, object);
}

TObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, TObject*) {}

void TStrings::SetUpdateState(bool) {}

void TStrings::Error(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// upper_bound places a new text after every text equal to it under CompareText, so equal texts
// keep their arrival order: adding "b" to {"a","B","c"} gives index 2.
int TStringList::Add(const AnsiString& text) {
  int index = Count();
  if (sorted_) {
    auto it = std::upper_bound(items_.begin(), items_.end(), text, [](const AnsiString& t, const Item& item) {
      return CompareText(t, item.text) < 0;
    });
    index = static_cast<int>(it - items_.begin());
  }
  InsertItem(index, text, nullptr);
  return index;
}

void TStringList::Insert(int index, const AnsiString& text) {
  // Positional insertion would break the order, so a sorted list refuses it; index may equal
  // Count, which appends.
  if (sorted_) throw EListError("Operation not allowed on sorted list");
  if (index < 0 || index > Count()) Error(index);
  InsertItem(index, text, nullptr);
}

// No index check here; Add computes a valid index and Insert checks its own.
void TStringList::InsertItem(int index, const AnsiString& text, TObject* object) {
  items_.insert(items_.begin() + index, Item{text, object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  Changed();
}

// An empty list returns early, so clearing it reports no change.
void TStringList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

int TStringList::IndexOf(std::string_view text) const { return TStrings::IndexOf(text); }

void TStringList::SetSorted(bool sorted) {
  // The items are sorted before the flag is set; turning sorting off leaves their order as it is.
  if (sorted == sorted_) return;
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStringList::Sort() {
  // Fewer than two items cannot be out of order, so no change is reported.
  if (items_.size() < 2) return;
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return CompareText(a.text, b.text) < 0; });
  Changed();
}

AnsiString TStringList::Get(int index) const { return StringAt(index); }


void TStringList::Put(int index, const AnsiString& text) {
  if (sorted_) throw EListError("Operation not allowed on sorted list");
  CheckIndex(index);
  // The text is replaced in place and the item's object stays.
  items_[static_cast<size_t>(index)].text = text;
  Changed();
}

TObject* TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].object;
}

void TStringList::PutObject(int index, TObject* object) {
  CheckIndex(index);
  items_[static_cast<size_t>(index)].object = object;
  Changed();
}

// Opening a bracket forgets any earlier mark; closing it fires OnChange only if something changed
// inside.
void TStringList::SetUpdateState(bool updating) {
  if (updating) {
    changedWhileUpdating_ = false;
  } else if (changedWhileUpdating_) {
    changedWhileUpdating_ = false;
    Changed();
  }
}

// UpdateCount is above zero only between a BeginUpdate and its matching EndUpdate.
void TStringList::Changed() {
  if (UpdateCount() > 0) {
    changedWhileUpdating_ = true;
    return;
  }
  if (OnChange) OnChange(this);
}

}  // namespace vcl
