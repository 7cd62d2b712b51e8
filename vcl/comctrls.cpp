/*
 * Implements the common controls. Status-bar panels and combo-box-ex items live in TCollection
 * subclasses whose Update forwards to the owning control's Changed. A page control keeps a page
 * list that its sheets join and leave, and calendars check a date when it is set. TComboExStrings
 * presents a combo box ex's item collection as the TStrings its base class expects, so edits
 * through Items reach the same items as ItemsEx.
 */
#include "vcl/comctrls.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vcl {

namespace {

// The captions of a combo box ex's items, as its Items.
class TComboExStrings final : public TStrings {
 public:
  explicit TComboExStrings(TCustomComboBoxEx* owner) : items_(std::make_unique<TComboExItems>(owner)) {}
  TComboExItems* Collection() const { return items_.get(); }

  int Count() const override { return items_->Count(); }
  // Inserts a new collection item at index and then sets its caption, which reports two changes:
  // one from InsertItem and one from SetCaption.
  void Insert(int index, const AnsiString& text) override { ItemAt(index, true)->SetCaption(text); }
  void Delete(int index) override { items_->Delete(index); }
  void Clear() override { items_->Clear(); }

 protected:
  AnsiString Get(int index) const override { return items_->Items(index)->Caption(); }
  void Put(int index, const AnsiString& text) override { items_->Items(index)->SetCaption(text); }
  TObject* GetObject(int index) const override { return static_cast<TObject*>(items_->Items(index)->Data()); }
  void PutObject(int index, TObject* object) override { items_->Items(index)->SetData(object); }

 private:
  TComboExItem* ItemAt(int index, bool insert) {
    // The index may equal Count, which is the append position.
    if (index < 0 || index > Count()) Error(index);
    return insert ? static_cast<TComboExItem*>(items_->InsertItem(index)) : items_->Items(index);
  }

  std::unique_ptr<TComboExItems> items_;
};

}  // namespace

// Status bar

void TStatusPanel::SetText(const AnsiString& text) {
  text_ = text;
  Changed();
}

void TStatusPanel::SetWidth(int width) {
  width_ = width;
  Changed();
}

// Any change to a panel, or to the list as a whole, reaches the bar as a change of Panels.
void TStatusPanels::Update(TCollectionItem*) { owner_->Changed("Panels"); }

TCustomStatusBar::TCustomStatusBar(TComponent* owner)
    : TWinControl(owner), panels_(std::make_unique<TStatusPanels>(this)) {
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
}

TCustomStatusBar::~TCustomStatusBar() = default;

void TCustomStatusBar::SetSimplePanel(bool simple) {
  if (simple == simplePanel_) return;
  simplePanel_ = simple;
  Changed("SimplePanel");
}

void TCustomStatusBar::SetSimpleText(const AnsiString& text) {
  if (text == simpleText_) return;
  simpleText_ = text;
  Changed("SimpleText");
}

// Tab and page controls

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

TTabControl::TTabControl(TComponent* owner)
    : TCustomTabControl(owner), tabs_(std::make_unique<TStringList>()) {}

TTabControl::~TTabControl() = default;

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

// Leaves its page control so that the control's page list keeps no pointer to a destroyed sheet.
TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

// The sheet first leaves the old control's list, clearing that control's active page if it was
// this sheet, then joins the new one as its last page. Its bounds are inset: on a 289 by 193 page
// control, the sheet sits at 4, 24 with a size of 281 by 165.
void TTabSheet::SetPageControl(TPageControl* pageControl) {
  if (pageControl == pageControl_) return;
  if (pageControl_ != nullptr) {
    auto& pages = pageControl_->pages_;
    pages.erase(std::find(pages.begin(), pages.end(), this));
    if (pageControl_->activePage_ == this) pageControl_->activePage_ = nullptr;
  }
  pageControl_ = pageControl;
  if (pageControl_ != nullptr) pageControl_->pages_.push_back(this);
  SetParent(pageControl);
  if (pageControl_ != nullptr) SetBounds(4, 24, pageControl_->Width() - 8, pageControl_->Height() - 28);
}

int TTabSheet::PageIndex() const {
  if (pageControl_ == nullptr) return -1;
  const auto& pages = pageControl_->pages_;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// Clears each sheet's back pointer so that a sheet destroyed or moved later does not reach into
// this control.
TPageControl::~TPageControl() {
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return pages_[static_cast<size_t>(index)];
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A page of another control is ignored; null hides every page and leaves none active.
  if (page != nullptr && page->PageControl() != this) return;
  activePage_ = page;
  for (TTabSheet* each : pages_) each->SetVisible(each == page);
  Changed("ActivePage");
}

int TPageControl::ActivePageIndex() const { return activePage_ == nullptr ? -1 : activePage_->PageIndex(); }

void TPageControl::SetActivePageIndex(int index) {
  // An index outside 0 to PageCount - 1 clears the active page instead of throwing.
  SetActivePage(index < 0 || index >= PageCount() ? nullptr : pages_[static_cast<size_t>(index)]);
}

bool TPageControl::DialogChar(char key) {
  for (TTabSheet* page : pages_) {
    if (!page->TabVisible() || !IsAccel(key, page->Caption())) continue;
    // The first visible page whose caption matches decides: if the control cannot take the focus,
    // the key fails without trying the later pages.
    if (!CanFocus()) return false;
    SetFocus();
    SetActivePage(page);
    return true;
  }
  return TCustomTabControl::DialogChar(key);
}

// Bars and the rest

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 150, 16); }

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

TCustomTreeView::TCustomTreeView(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomUpDown::TCustomUpDown(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 17, 25); }

TToolBar::TToolBar(TComponent* owner) : TToolWindow(owner) {
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

// Calendars

TCommonCalendar::TCommonCalendar(TComponent* owner) : TWinControl(owner), dateTime_(Now()) {
  SetTabStop(true);
}

void TCommonCalendar::SetDateTime(TDateTime value) {
  // The day is the whole part (before 1899-12-30 the time of day counts backwards from it).
  static const double first = EncodeDate(1601, 1, 1);
  static const double last = EncodeDate(9999, 12, 31);
  // trunc cuts toward zero, so -0.25 counts as day 0, 1899-12-30. The negated test also refuses
  // NaN, because every comparison with NaN is false.
  const double day = std::trunc(value.Val);
  if (!(day >= first && day <= last)) throw EDateTimeError("Failed to set calendar date or time");
  dateTime_ = value;
  Changed("DateTime");
}

TDateTime TCommonCalendar::Date() const {
  int year, month, day;
  DecodeDate(dateTime_, year, month, day);
  // Re-encoding the decoded year, month and day drops the time of day.
  return EncodeDate(year, month, day);
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TCommonCalendar(owner) { SetBounds(0, 0, 186, 21); }

TMonthCalendar::TMonthCalendar(TComponent* owner) : TCommonCalendar(owner) { SetBounds(0, 0, 191, 154); }

// Combo box ex

void TComboExItem::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  Changed();
}

TComboExItem* TComboExItems::AddItem(const AnsiString& caption, int imageIndex, int selectedImageIndex,
                                     int overlayImageIndex, int indent, void* data) {
  // The bracket folds the insertion and the caption change into a single Update at EndUpdate; the
  // other setters report nothing.
  BeginUpdate();
  TComboExItem* item = Add();
  item->SetCaption(caption);
  item->SetImageIndex(imageIndex);
  item->SetSelectedImageIndex(selectedImageIndex);
  item->SetOverlayImageIndex(overlayImageIndex);
  item->SetIndent(indent);
  item->SetData(data);
  EndUpdate();
  return item;
}

void TComboExItems::Update(TCollectionItem*) {
  // The combo box hears of the change through ItemsChanged first, and the change is then published
  // as Items.
  owner_->ItemsChanged();
  owner_->Changed("Items");
}

// The base class owns the TComboExStrings; itemsEx_ borrows the collection inside it, which is
// valid because the base is built before this member is initialized.
TCustomComboBoxEx::TCustomComboBoxEx(TComponent* owner)
    : TCustomComboBox(owner, std::make_unique<TComboExStrings>(this)),
      itemsEx_(static_cast<TComboExStrings*>(Items())->Collection()) {}

TCustomComboBoxEx::~TCustomComboBoxEx() = default;

void TCustomComboBoxEx::SetStyle(TComboBoxExStyle style) {
  styleEx_ = style;
  // Maps the ex style to the base style: csExSimple to csSimple, csExDropDownList to
  // csDropDownList, and csExDropDown to csDropDown.
  TCustomComboBox::SetStyle(style == csExDropDownList ? csDropDownList
                            : style == csExSimple     ? csSimple
                                                      : csDropDown);
}

}  // namespace vcl
