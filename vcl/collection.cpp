/*
 * Implements the item list behind TCollection. Items are owned through unique_ptr and made by the
 * subclass's NewItem. Every structural change or item change is routed through Changed, which
 * calls Update only while no BeginUpdate bracket is open.
 */
#include "vcl/collection.h"

#include <string>

#include "vcl/sysutils.h"

namespace vcl {

// Found by a linear search of the owning list; an item without a collection gives -1.
int TCollectionItem::Index() const { return collection_ == nullptr ? -1 : collection_->IndexOf(this); }

void TCollectionItem::Changed() {
  if (collection_ != nullptr) collection_->Changed(this);
}

TCollection::~TCollection() = default;

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return items_[static_cast<size_t>(index)].get();
}

TCollectionItem* TCollection::AddItem() {
  items_.push_back(NewItem());
  Changed(nullptr);
  return items_.back().get();
}

TCollectionItem* TCollection::InsertItem(int index) {
  if (index < 0 || index > Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  auto it = items_.insert(items_.begin() + index, NewItem());
  Changed(nullptr);
  return it->get();
}

void TCollection::Delete(int index) {
  // Called only for its bounds check: it throws EListError before erase can reach an invalid
  // position.
  Items(index);
  items_.erase(items_.begin() + index);
  Changed(nullptr);
}

void TCollection::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed(nullptr);
}

int TCollection::IndexOf(const TCollectionItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

void TCollection::BeginUpdate() { ++updateCount_; }

// A close without an open bracket is ignored. Closing the outermost bracket reports one
// whole-collection change: three AddItem calls inside a single bracket give one Update(nullptr).
void TCollection::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Changed(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed(TCollectionItem* item) {
  if (updateCount_ == 0) Update(item);
}

}  // namespace vcl
