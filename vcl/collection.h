// TCollection: an owned list of items of one class (list-view columns, status-bar panels,
// combo-box-ex items). A concrete collection makes its items (NewItem) and hears of every change
// (Update), which it passes to the control that owns it.
#pragma once

#include <memory>
#include <vector>

#include "vcl/export.h"
#include "vcl/object.h"

namespace vcl {

class TCollection;

class VCL_API TCollectionItem : public TPersistent {
  VCL_CLASS(TCollectionItem, TPersistent)
  explicit TCollectionItem(TCollection* collection) : collection_(collection) {}

  TCollection* Collection() const { return collection_; }
  // The item's position in its collection.
  int Index() const;

 protected:
  // Tells the collection that this item changed.
  void Changed();

 private:
  TCollection* collection_;
};

class VCL_API TCollection : public TPersistent {
  VCL_CLASS(TCollection, TPersistent)
  TCollection() = default;
  ~TCollection() override;

  int Count() const { return static_cast<int>(items_.size()); }
  // EListError outside the collection.
  TCollectionItem* Items(int index) const;
  TCollectionItem* AddItem();
  // A new item at index (0 to Count); EListError outside.
  TCollectionItem* InsertItem(int index);
  void Delete(int index);
  void Clear();
  int IndexOf(const TCollectionItem* item) const;
  void BeginUpdate();
  void EndUpdate();

 protected:
  virtual std::unique_ptr<TCollectionItem> NewItem() = 0;
  // A change of item (null: of the collection as a whole), told when no bracket is open.
  virtual void Update(TCollectionItem* item);

 private:
  friend class TCollectionItem;
  void Changed(TCollectionItem* item);

  std::vector<std::unique_ptr<TCollectionItem>> items_;
  int updateCount_ = 0;
};

}  // namespace vcl
