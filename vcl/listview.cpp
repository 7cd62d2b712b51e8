/*
 * Implements the list view's items, columns and control behaviour. TListItems owns the items
 * through unique_ptrs kept in display order. Every change to an item or to the list goes through
 * TListItems::Changed, which tells the view "Items" unless a BeginUpdate/EndUpdate pair is open.
 * The item setters call back into the view to keep a single-select list to one selected item and
 * every list to one focused item, and to run OnSelectItem. The view holds topIndex_, which Delete,
 * Clear and EnsureVisible keep inside the list.
 */
#include "vcl/listview.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "vcl/stablesort.h"
#include "vcl/sysutils.h"

namespace vcl {

// TListItem

TListItem::TListItem(TListItems* owner) : owner_(owner), subItems_(std::make_unique<TStringList>()) {
  // An edit to the sub-items counts as a change to the list, so it is reported through the owning
  // TListItems.
  subItems_->OnChange = [this](TObject*) { owner_->Changed(); };
}

// The string list is destroyed after this body runs, so its handler is cleared first and can no
// longer call back into this item.
TListItem::~TListItem() { subItems_->OnChange = nullptr; }

TCustomListView* TListItem::ListView() const { return owner_->Owner(); }

void TListItem::SetCaption(const AnsiString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  owner_->Changed();
}

// selected_ is set before KeepSingleSelection runs. The other items are therefore unselected, each
// running OnSelectItem with false, before this item's OnSelectItem with true.
void TListItem::SetSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  if (selected) ListView()->KeepSingleSelection(this);
  ListView()->SelectItem(this, selected);
  owner_->Changed();
}

void TListItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  owner_->Changed();
}

// A focus change runs no event and no Changed; KeepSingleFocus clears the other items' flags
// directly.
void TListItem::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (focused) ListView()->KeepSingleFocus(this);
}

int TListItem::Index() const { return owner_->IndexOf(this); }

void TListItem::Delete() { owner_->Delete(Index()); }

// TListItems

TListItems::~TListItems() = default;

TListItem* TListItems::Item(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return items_[static_cast<size_t>(index)].get();
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int index) {
  if (index < 0 || index > Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  auto it = items_.insert(items_.begin() + index, std::make_unique<TListItem>(this));
  Changed();
  return it->get();
}

void TListItems::Delete(int index) {
  // Item validates the index and throws EListError before anything is erased.
  Item(index);
  items_.erase(items_.begin() + index);
  // Keeps topIndex_ inside the shorter list. For example, with 5 items and top 4, deleting one
  // gives min(4, 3) = 3; an emptied list gives max(0, -1) = 0.
  owner_->topIndex_ = std::min(owner_->topIndex_, std::max(0, Count() - 1));
  Changed();
}

void TListItems::Clear() {
  if (items_.empty()) return;
  items_.clear();
  owner_->topIndex_ = 0;
  Changed();
}

int TListItems::IndexOf(const TListItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

// Repeats and out-of-range entries are rejected first and the count is checked after, so nothing
// moves on a bad order. For example, {2, 0, 1} on three items gives old[2], old[0], old[1].
void TListItems::Reorder(const std::vector<int>& order) {
  std::vector<bool> named(items_.size(), false);
  for (const int index : order) {
    if (index < 0 || index >= Count() || named[static_cast<size_t>(index)]) {
      throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }
    named[static_cast<size_t>(index)] = true;
  }
  if (order.size() != items_.size())
    throw EListError("List count out of bounds (" + std::to_string(order.size()) + ")");
  std::vector<std::unique_ptr<TListItem>> reordered;
  reordered.reserve(items_.size());
  for (const int index : order) reordered.push_back(std::move(items_[static_cast<size_t>(index)]));
  items_ = std::move(reordered);
  Changed();
}

// Only the outermost EndUpdate sends the single deferred Changed; a call with no open update is
// ignored.
void TListItems::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TListItems::Changed() {
  if (updateCount_ == 0) owner_->Changed("Items");
}

// TListColumn, TListColumns

void TListColumn::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  Changed();
}

void TListColumn::SetWidth(int width) {
  width_ = width;
  Changed();
}

void TListColumn::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

// Any column edit reports "Columns" to the view.
void TListColumns::Update(TCollectionItem*) { owner_->Changed("Columns"); }

// TCustomListView

TCustomListView::TCustomListView(TComponent* owner)
    : TWinControl(owner),
      columns_(std::make_unique<TListColumns>(this)),
      items_(std::make_unique<TListItems>(this)) {
  SetBounds(0, 0, 250, 150);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomListView::~TCustomListView() = default;

void TCustomListView::SetViewStyle(TViewStyle style) {
  if (style == viewStyle_) return;
  viewStyle_ = style;
  Changed("ViewStyle");
}

void TCustomListView::SetMultiSelect(bool multiSelect) {
  if (multiSelect == multiSelect_) return;
  multiSelect_ = multiSelect;
  // multiSelect_ is already false here, so KeepSingleSelection does not return early and unselects
  // every selected item after the first.
  if (!multiSelect_) {
    if (TListItem* first = Selected()) KeepSingleSelection(first);
  }
  Changed("MultiSelect");
}

void TCustomListView::SetShowColumnHeaders(bool show) {
  if (show == showColumnHeaders_) return;
  showColumnHeaders_ = show;
  Changed("ShowColumnHeaders");
}

void TCustomListView::SetAllocBy(int count) {
  allocBy_ = count;
  if (count > 0) items_->items_.reserve(static_cast<size_t>(count));
}

TListItem* TCustomListView::Selected() const { return GetNextItem(nullptr, sdAll, isSelected); }

void TCustomListView::SetSelected(TListItem* item) {
  if (item != nullptr) {
    item->SetSelected(true);
    return;
  }
  // Each item that was selected runs OnSelectItem with false as it is cleared.
  for (const auto& each : items_->items_) each->SetSelected(false);
}

int TCustomListView::SelCount() const {
  int count = 0;
  for (const auto& item : items_->items_) count += item->selected_ ? 1 : 0;
  return count;
}

TListItem* TCustomListView::ItemFocused() const { return GetNextItem(nullptr, sdAll, isFocused); }

void TCustomListView::SetItemFocused(TListItem* item) {
  if (item != nullptr) {
    item->SetFocused(true);
    return;
  }
  // Clearing the focus writes the flags directly, so no item setter runs.
  for (const auto& each : items_->items_) each->focused_ = false;
}

TListItem* TCustomListView::TopItem() const {
  // Indexing relies on topIndex_ staying below Count() whenever the list has items.
  return items_->items_.empty() ? nullptr : items_->items_[static_cast<size_t>(topIndex_)].get();
}

// For example, a font height of -13 gives rows 18 pixels high.
int TCustomListView::RowHeight() const { return std::abs(Font()->Height()) + 5; }

int TCustomListView::VisibleRowCount() const {
  const int header = viewStyle_ == vsReport && showColumnHeaders_ ? RowHeight() : 0;
  // For example, in report view with headers and ClientHeight 150: (150 - 18) / 18 = 7 rows.
  return std::max(1, (ClientHeight() - header) / RowHeight());
}

// The direction is ignored: the search runs forward from the item after start. A start not in the
// list gives null, and isNone matches the next item.
TListItem* TCustomListView::GetNextItem(TListItem* start, TSearchDirection, TItemStates states) const {
  const auto& list = items_->items_;
  size_t from = 0;
  if (start != nullptr) {
    const int index = items_->IndexOf(start);
    if (index < 0) return nullptr;
    from = static_cast<size_t>(index) + 1;
  }
  for (size_t i = from; i < list.size(); ++i) {
    const TListItem* item = list[i].get();
    if ((states & isSelected) != 0 && !item->selected_) continue;
    if ((states & isFocused) != 0 && !item->focused_) continue;
    return list[i].get();
  }
  return nullptr;
}

bool TCustomListView::CustomSort(TLVCompare compare, LPARAM data) {
  auto& list = items_->items_;
  // The sort works on a copy: a comparison that throws leaves the items as they were.
  std::vector<TListItem*> order;
  order.reserve(list.size());
  for (const auto& item : list) order.push_back(item.get());
  if (compare == nullptr) {
    StableSort(order, [](const TListItem* a, const TListItem* b) {
      return CompareText(a->Caption(), b->Caption()) < 0;
    });
  } else {
    StableSort(order, [compare, data](TListItem* a, TListItem* b) {
      return compare(reinterpret_cast<LPARAM>(a), reinterpret_cast<LPARAM>(b), data) < 0;
    });
  }
  // order holds the same pointers as list, so releasing every slot and resetting each with
  // order[i] neither frees nor duplicates an item.
  for (auto& item : list) (void)item.release();
  for (size_t i = 0; i < list.size(); ++i) list[i].reset(order[i]);
  items_->Changed();
  return true;
}

void TCustomListView::Clear() { items_->Clear(); }

// The update bracket folds the Items notifications into one, while OnSelectItem still runs for
// each newly selected item.
void TCustomListView::SelectAll() {
  if (!multiSelect_) return;
  items_->BeginUpdate();
  for (const auto& item : items_->items_) item->SetSelected(true);
  items_->EndUpdate();
}

void TCustomListView::ColClick(TListColumn* column) {
  if (OnColumnClick) OnColumnClick(this, column);
}

void TCustomListView::Dispatch(void* message) {
  auto& record = *static_cast<TMessage*>(message);
  switch (record.Msg) {
    // Both messages report through record.Result; any other message goes to TWinControl.
    case LVM_ENSUREVISIBLE:
      EnsureVisible(static_cast<int>(record.WParam));
      record.Result = 1;
      return;
    case LVM_GETTOPINDEX:
      record.Result = topIndex_;
      return;
    default:
      TWinControl::Dispatch(message);
  }
}

void TCustomListView::DefaultKeyDown(WORD key, TShiftState) {
  if (items_->items_.empty()) return;
  const int count = items_->Count();
  const TListItem* focused = ItemFocused();
  // With no focused item current is -1, so both Up and Down land on item 0.
  const int current = focused == nullptr ? -1 : focused->Index();
  int target;
  switch (key) {
    case VK_UP:
      target = std::max(0, current - 1);
      break;
    case VK_DOWN:
      // At the last item Down stays put: with count 5 and current 4, min(4, 5) = 4.
      target = std::min(count - 1, current + 1);
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    default:
      return;
  }
  // The shift state is 0, so a key always selects only the target, even in a multi-select list.
  UserClickItem(items_->Item(target), 0);
  EnsureVisible(target);
}

void TCustomListView::UserClickItem(TListItem* item, TShiftState shift) {
  // Ctrl toggles the item and leaves the rest of a multi-select list's selection unchanged.
  if (multiSelect_ && (shift & ssCtrl) != 0) {
    item->SetSelected(!item->Selected());
  } else {
    // The others are unselected before this item is selected, so a single-select list's
    // KeepSingleSelection finds nothing more to clear.
    for (const auto& each : items_->items_) {
      if (each.get() != item) each->SetSelected(false);
    }
    item->SetSelected(true);
  }
  item->SetFocused(true);
}

void TCustomListView::SelectItem(TListItem* item, bool selected) {
  if (OnSelectItem) OnSelectItem(this, item, selected);
}

void TCustomListView::KeepSingleSelection(TListItem* item) {
  if (multiSelect_) return;
  // Each SetSelected(false) re-enters TListItem::SetSelected and runs OnSelectItem. It does not
  // recurse, because it unselects.
  for (const auto& each : items_->items_) {
    if (each.get() != item && each->selected_) each->SetSelected(false);
  }
}

void TCustomListView::KeepSingleFocus(TListItem* item) {
  for (const auto& each : items_->items_) {
    if (each.get() != item) each->focused_ = false;
  }
}

// Scrolls by the least amount that brings the item into view. For example, with 7 rows, top 0 and
// index 10, top becomes 4 and rows 4 to 10 show. An index already shown changes nothing and sends
// no notification.
void TCustomListView::EnsureVisible(int index) {
  if (index < 0 || index >= items_->Count()) return;
  const int rows = VisibleRowCount();
  if (index < topIndex_) {
    topIndex_ = index;
  } else if (index >= topIndex_ + rows) {
    topIndex_ = index - rows + 1;
  } else {
    return;
  }
  Changed("TopItem");
}

}  // namespace vcl
