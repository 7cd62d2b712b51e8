// The list view: columns, items with sub-items, selection, focus and sorting.
//
// Items are kept in display order; an item's caption is column 0 and its sub-item i-1 column i.
// Selecting or unselecting an item runs OnSelectItem, in code as by the user; a single-select
// list keeps one selected item. CustomSort orders the items by a comparison function, stably
// (items that compare equal keep their order); TListItems::Reorder puts them in an order found
// elsewhere. The list takes LVM_ENSUREVISIBLE (wParam: the item's index) through Perform: the
// rows shown scroll so that the item is among them. Rows are the font's pixel height plus 5
// high, under a header as high when column headers show.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/collection.h"
#include "vcl/controls.h"
#include "vcl/export.h"
#include "vcl/strings.h"

namespace vcl {

class TCustomListView;
class TListItems;

class VCL_API TListItem : public TPersistent {
  VCL_CLASS(TListItem, TPersistent)
  explicit TListItem(TListItems* owner);
  ~TListItem() override;

  TListItems* Owner() const { return owner_; }
  TCustomListView* ListView() const;
  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  // The cells after the caption.
  TStringList* SubItems() const { return subItems_.get(); }
  void SetSubItems(TStrings* subItems) { subItems_->Assign(subItems); }
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Focused() const { return focused_; }
  void SetFocused(bool focused);
  // The item's position in its list.
  int Index() const;
  // Frees the item.
  void Delete();

 private:
  friend class TCustomListView;
  TListItems* owner_;
  AnsiString caption_;
  std::unique_ptr<TStringList> subItems_;
  void* data_ = nullptr;
  bool selected_ = false;
  bool checked_ = false;
  bool focused_ = false;
};

class VCL_API TListItems : public TPersistent {
  VCL_CLASS(TListItems, TPersistent)
  explicit TListItems(TCustomListView* owner) : owner_(owner) {}
  ~TListItems() override;

  TCustomListView* Owner() const { return owner_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // The item at index; EListError outside.
  TListItem* Item(int index) const;
  TListItem* Add();
  TListItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int IndexOf(const TListItem* item) const;
  // Puts the items in the order given: the item at index order[k] moves to index k. EListError,
  // nothing moved, unless the order names every index once.
  void Reorder(const std::vector<int>& order);
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();

 private:
  friend class TCustomListView;
  friend class TListItem;
  void Changed();

  TCustomListView* owner_;
  std::vector<std::unique_ptr<TListItem>> items_;
  int updateCount_ = 0;
};

class VCL_API TListColumn : public TCollectionItem {
  VCL_CLASS(TListColumn, TCollectionItem)
  explicit TListColumn(TCollection* collection) : TCollectionItem(collection) {}

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  int Width() const { return width_; }
  void SetWidth(int width);
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int width) { maxWidth_ = width; }
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int width) { minWidth_ = width; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 private:
  AnsiString caption_;
  int width_ = 50;
  int maxWidth_ = 0;
  int minWidth_ = 0;
  TAlignment alignment_ = taLeftJustify;
  int tag_ = 0;
};

class VCL_API TListColumns : public TCollection {
  VCL_CLASS(TListColumns, TCollection)
  explicit TListColumns(TCustomListView* owner) : owner_(owner) {}
  TCustomListView* Owner() const { return owner_; }
  TListColumn* Add() { return static_cast<TListColumn*>(AddItem()); }
  TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }

 protected:
  std::unique_ptr<TCollectionItem> NewItem() override { return std::make_unique<TListColumn>(this); }
  void Update(TCollectionItem* item) override;

 private:
  TCustomListView* owner_;
};

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TSearchDirection { sdLeft, sdRight, sdAbove, sdBelow, sdAll };
// A set of item states (bits).
using TItemStates = uint8_t;
inline constexpr TItemStates isNone = 0;
inline constexpr TItemStates isFocused = 0x1;
inline constexpr TItemStates isSelected = 0x2;

// The comparison of CustomSort: the two items (TListItem pointers) and the caller's data;
// below 0, 0 or above 0.
using TLVCompare = int (*)(LPARAM item1, LPARAM item2, LPARAM data);
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;

class VCL_API TCustomListView : public TWinControl {
  VCL_CLASS(TCustomListView, TWinControl)
  explicit TCustomListView(TComponent* owner);
  ~TCustomListView() override;

  TListColumns* Columns() const { return columns_.get(); }
  TListItems* Items() const { return items_.get(); }

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle style);
  bool ColumnClick() const { return columnClick_; }
  void SetColumnClick(bool click) { columnClick_ = click; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    Changed("ReadOnly");
  }
  bool MultiSelect() const { return multiSelect_; }
  // Turning it off leaves the first selected item selected.
  void SetMultiSelect(bool multiSelect);
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool checkboxes) {
    if (checkboxes == checkboxes_) return;
    checkboxes_ = checkboxes;
    Changed("Checkboxes");
  }
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool rowSelect) {
    if (rowSelect == rowSelect_) return;
    rowSelect_ = rowSelect;
    Changed("RowSelect");
  }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool hide) { hideSelection_ = hide; }
  bool ShowColumnHeaders() const { return showColumnHeaders_; }
  void SetShowColumnHeaders(bool show);
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool lines) {
    if (lines == gridLines_) return;
    gridLines_ = lines;
    Changed("GridLines");
  }
  int AllocBy() const { return allocBy_; }
  void SetAllocBy(int count);

  // The first selected item, or null; setting selects the item (null: clears the selection).
  TListItem* Selected() const;
  void SetSelected(TListItem* item);
  int SelCount() const;
  TListItem* ItemFocused() const;
  void SetItemFocused(TListItem* item);
  // The first item shown, or null for an empty list.
  TListItem* TopItem() const;
  // The rows the list shows at once (at least 1).
  int VisibleRowCount() const;
  // The next item after start (null: from the first) in direction sdAll that has every state
  // asked, or null.
  TListItem* GetNextItem(TListItem* start, TSearchDirection direction, TItemStates states) const;
  // Sorts the items stably by compare (null: the captions by CompareText); always true. A
  // comparison that throws leaves the order as it was.
  bool CustomSort(TLVCompare compare, LPARAM data);

  // Removes every item.
  virtual void Clear();
  // Selects every item of a multi-select list.
  virtual void SelectAll();
  // A click on a column's header: OnColumnClick.
  virtual void ColClick(TListColumn* column);

  void Dispatch(void* message) override;
  bool TakesFocusOnClick() const override { return true; }
  bool WantsChars() const override { return true; }
  // Up, Down, Home and End move the focus and the selection.
  void DefaultKeyDown(WORD key, TShiftState shift) override;
  // A user's click on an item (vcl/input.h): with Ctrl in a multi-select list it toggles the
  // item, otherwise it selects only the item; the item gets the focus.
  void UserClickItem(TListItem* item, TShiftState shift);

  TLVSelectItemEvent OnSelectItem;
  TLVColumnClickEvent OnColumnClick;

 protected:
  // An item was selected or unselected: OnSelectItem.
  virtual void SelectItem(TListItem* item, bool selected);

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumns;
  void KeepSingleSelection(TListItem* item);
  void KeepSingleFocus(TListItem* item);
  void EnsureVisible(int index);
  int RowHeight() const;

  std::unique_ptr<TListColumns> columns_;
  std::unique_ptr<TListItems> items_;
  TViewStyle viewStyle_ = vsIcon;
  bool columnClick_ = true;
  bool readOnly_ = false;
  bool multiSelect_ = false;
  bool checkboxes_ = false;
  bool rowSelect_ = false;
  bool hideSelection_ = true;
  bool showColumnHeaders_ = true;
  bool gridLines_ = false;
  int allocBy_ = 0;
  int topIndex_ = 0;
};

class VCL_API TListView : public TCustomListView {
  VCL_CLASS(TListView, TCustomListView)
  explicit TListView(TComponent* owner) : TCustomListView(owner) {}
};

}  // namespace vcl
