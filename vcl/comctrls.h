// The common controls other than the list view and the rich edit: status bars, page and tab
// controls, the date-time picker and month calendar, combo boxes with items, tree views,
// progress and track bars, up-down controls, page scrollers and tool bars.
//
// A page control shows its active page only (the other pages are hidden, so their controls
// cannot take the focus). The date-time picker refuses a value outside 1601-01-01 to 9999-12-31
// with EDateTimeError. A combo box ex keeps its items in ItemsEx; its Items is a view of their
// captions.
#pragma once

#include <memory>
#include <vector>

#include "vcl/collection.h"
#include "vcl/controls.h"
#include "vcl/export.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"

namespace vcl {

class TCustomStatusBar;

class VCL_API TStatusPanel : public TCollectionItem {
  VCL_CLASS(TStatusPanel, TCollectionItem)
  explicit TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}
  const AnsiString& Text() const { return text_; }
  void SetText(const AnsiString& text);
  int Width() const { return width_; }
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Changed();
  }

 private:
  AnsiString text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

class VCL_API TStatusPanels : public TCollection {
  VCL_CLASS(TStatusPanels, TCollection)
  explicit TStatusPanels(TCustomStatusBar* owner) : owner_(owner) {}
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(AddItem()); }
  TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }

 protected:
  std::unique_ptr<TCollectionItem> NewItem() override { return std::make_unique<TStatusPanel>(this); }
  void Update(TCollectionItem* item) override;

 private:
  TCustomStatusBar* owner_;
};

// Along the bottom edge of its parent (Align alBottom), 19 pixels high.
class VCL_API TCustomStatusBar : public TWinControl {
  VCL_CLASS(TCustomStatusBar, TWinControl)
  explicit TCustomStatusBar(TComponent* owner);
  ~TCustomStatusBar() override;
  TStatusPanels* Panels() const { return panels_.get(); }
  // One text over the whole bar (SimpleText) instead of the panels.
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool simple);
  const AnsiString& SimpleText() const { return simpleText_; }
  void SetSimpleText(const AnsiString& text);
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool grip) { sizeGrip_ = grip; }

 private:
  friend class TStatusPanels;
  std::unique_ptr<TStatusPanels> panels_;
  bool simplePanel_ = false;
  AnsiString simpleText_;
  bool sizeGrip_ = true;
};

class VCL_API TStatusBar : public TCustomStatusBar {
  VCL_CLASS(TStatusBar, TCustomStatusBar)
  explicit TStatusBar(TComponent* owner) : TCustomStatusBar(owner) {}
};

class VCL_API TCustomTabControl : public TWinControl {
  VCL_CLASS(TCustomTabControl, TWinControl)
  explicit TCustomTabControl(TComponent* owner);
};

class VCL_API TTabControl : public TCustomTabControl {
  VCL_CLASS(TTabControl, TCustomTabControl)
  explicit TTabControl(TComponent* owner);
  ~TTabControl() override;
  TStrings* Tabs() const { return tabs_.get(); }
  int TabIndex() const { return tabIndex_ < tabs_->Count() ? tabIndex_ : -1; }
  void SetTabIndex(int index) { tabIndex_ = index < 0 || index >= tabs_->Count() ? -1 : index; }

 private:
  std::unique_ptr<TStringList> tabs_;
  int tabIndex_ = -1;
};

class TPageControl;

class VCL_API TTabSheet : public TWinControl {
  VCL_CLASS(TTabSheet, TWinControl)
  // Hidden until it becomes its page control's active page.
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return pageControl_; }
  // Puts the sheet on a page control (as its last page) or takes it off.
  void SetPageControl(TPageControl* pageControl);
  int PageIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible) {
    if (visible == tabVisible_) return;
    tabVisible_ = visible;
    Changed("TabVisible");
  }

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

class VCL_API TPageControl : public TCustomTabControl {
  VCL_CLASS(TPageControl, TCustomTabControl)
  explicit TPageControl(TComponent* owner) : TCustomTabControl(owner) {}
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The page at index; EListError outside.
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const { return activePage_; }
  // Shows page (one of this control's) and hides the others.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  // The accelerator of a visible page's caption makes it the active page and focuses the
  // control.
  bool DialogChar(char key) override;

 private:
  friend class TTabSheet;
  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
};

class VCL_API TPageScroller : public TWinControl {
  VCL_CLASS(TPageScroller, TWinControl)
  explicit TPageScroller(TComponent* owner) : TWinControl(owner) {}
};

class VCL_API TProgressBar : public TWinControl {
  VCL_CLASS(TProgressBar, TWinControl)
  explicit TProgressBar(TComponent* owner);
  int Position() const { return position_; }
  void SetPosition(int position) {
    if (position == position_) return;
    position_ = position;
    Changed("Position");
  }

 private:
  int position_ = 0;
};

class VCL_API TTrackBar : public TWinControl {
  VCL_CLASS(TTrackBar, TWinControl)
  explicit TTrackBar(TComponent* owner);
  int Position() const { return position_; }
  void SetPosition(int position) {
    if (position == position_) return;
    position_ = position;
    Changed("Position");
  }

 private:
  int position_ = 0;
};

class VCL_API TCustomTreeView : public TWinControl {
  VCL_CLASS(TCustomTreeView, TWinControl)
  explicit TCustomTreeView(TComponent* owner);
  bool TakesFocusOnClick() const override { return true; }
  bool WantsChars() const override { return true; }
};

class VCL_API TTreeView : public TCustomTreeView {
  VCL_CLASS(TTreeView, TCustomTreeView)
  explicit TTreeView(TComponent* owner) : TCustomTreeView(owner) {}
};

class VCL_API TCustomUpDown : public TWinControl {
  VCL_CLASS(TCustomUpDown, TWinControl)
  explicit TCustomUpDown(TComponent* owner);
};

class VCL_API TUpDown : public TCustomUpDown {
  VCL_CLASS(TUpDown, TCustomUpDown)
  explicit TUpDown(TComponent* owner) : TCustomUpDown(owner) {}
};

// The picker's refusal of a date.
class VCL_API EDateTimeError : public Exception {
  using Exception::Exception;
};

class VCL_API TCommonCalendar : public TWinControl {
  VCL_CLASS(TCommonCalendar, TWinControl)
  explicit TCommonCalendar(TComponent* owner);
  TDateTime DateTime() const { return dateTime_; }
  // EDateTimeError for a date before 1601-01-01 or after 9999-12-31.
  void SetDateTime(TDateTime value);
  TDateTime Date() const;
  bool TakesFocusOnClick() const override { return true; }
  bool WantsChars() const override { return true; }

 private:
  TDateTime dateTime_;
};

enum TDateTimeKind { dtkDate, dtkTime };

class VCL_API TDateTimePicker : public TCommonCalendar {
  VCL_CLASS(TDateTimePicker, TCommonCalendar)
  explicit TDateTimePicker(TComponent* owner);
  TDateTimeKind Kind() const { return kind_; }
  void SetKind(TDateTimeKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    Changed("Kind");
  }
  // The display pattern (empty: the system's).
  const AnsiString& Format() const { return format_; }
  void SetFormat(const AnsiString& format) {
    if (format == format_) return;
    format_ = format;
    Changed("Format");
  }

 private:
  TDateTimeKind kind_ = dtkDate;
  AnsiString format_;
};

class VCL_API TMonthCalendar : public TCommonCalendar {
  VCL_CLASS(TMonthCalendar, TCommonCalendar)
  explicit TMonthCalendar(TComponent* owner);
};

class TCustomComboBoxEx;

class VCL_API TComboExItem : public TCollectionItem {
  VCL_CLASS(TComboExItem, TCollectionItem)
  explicit TComboExItem(TCollection* collection) : TCollectionItem(collection) {}
  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  int SelectedImageIndex() const { return selectedImageIndex_; }
  void SetSelectedImageIndex(int index) { selectedImageIndex_ = index; }
  int OverlayImageIndex() const { return overlayImageIndex_; }
  void SetOverlayImageIndex(int index) { overlayImageIndex_ = index; }
  int Indent() const { return indent_; }
  void SetIndent(int indent) { indent_ = indent; }
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }

 private:
  AnsiString caption_;
  int imageIndex_ = -1;
  int selectedImageIndex_ = -1;
  int overlayImageIndex_ = -1;
  int indent_ = 0;
  void* data_ = nullptr;
};

class VCL_API TComboExItems : public TCollection {
  VCL_CLASS(TComboExItems, TCollection)
  explicit TComboExItems(TCustomComboBoxEx* owner) : owner_(owner) {}
  TComboExItem* Add() { return static_cast<TComboExItem*>(AddItem()); }
  TComboExItem* Items(int index) const { return static_cast<TComboExItem*>(TCollection::Items(index)); }
  using TCollection::AddItem;
  TComboExItem* AddItem(const AnsiString& caption, int imageIndex = -1, int selectedImageIndex = -1,
                        int overlayImageIndex = -1, int indent = 0, void* data = nullptr);

 protected:
  std::unique_ptr<TCollectionItem> NewItem() override { return std::make_unique<TComboExItem>(this); }
  void Update(TCollectionItem* item) override;

 private:
  TCustomComboBoxEx* owner_;
};

enum TComboBoxExStyle { csExDropDown, csExSimple, csExDropDownList };

class VCL_API TCustomComboBoxEx : public TCustomComboBox {
  VCL_CLASS(TCustomComboBoxEx, TCustomComboBox)
  explicit TCustomComboBoxEx(TComponent* owner);
  ~TCustomComboBoxEx() override;
  TComboExItems* ItemsEx() const { return itemsEx_; }
  TComboBoxExStyle Style() const { return styleEx_; }
  // Also sets the combo box's own style (drop-down, simple, drop-down list).
  void SetStyle(TComboBoxExStyle style);

 private:
  friend class TComboExItems;
  TComboExItems* itemsEx_;
  TComboBoxExStyle styleEx_ = csExDropDown;
};

class VCL_API TComboBoxEx : public TCustomComboBoxEx {
  VCL_CLASS(TComboBoxEx, TCustomComboBoxEx)
  explicit TComboBoxEx(TComponent* owner) : TCustomComboBoxEx(owner) {}
};

class VCL_API TToolWindow : public TCustomControl {
  VCL_CLASS(TToolWindow, TCustomControl)
  explicit TToolWindow(TComponent* owner) : TCustomControl(owner) {}
};

class VCL_API TToolBar : public TToolWindow {
  VCL_CLASS(TToolBar, TToolWindow)
  explicit TToolBar(TComponent* owner);
};

class VCL_API TToolButton : public TGraphicControl {
  VCL_CLASS(TToolButton, TGraphicControl)
  explicit TToolButton(TComponent* owner);
};

}  // namespace vcl
