// The standard controls: labels, edits and memos, buttons, check boxes and radio buttons, list
// boxes and combo boxes, group boxes, scroll bars and static texts.
//
// Edits: setting Text from code clears Modified and runs Change (OnChange); a user's typing
// (vcl/input.h) inserts at the caret, replacing the selection, within MaxLength bytes (0: no
// limit), sets Modified, then runs Change. The caret keys move the caret (vcl/textcaret.h; Home
// and End to a memo's line's ends), Shift with them selecting, Ctrl+A selects everything. An
// edit with AutoSelect (one line) selects its whole text when the focus enters it other than
// by a click. A memo's Text joins its lines with CR LF and has no final line break; its Lines
// read and write that text line by line.
//
// Buttons: a click sets the button's ModalResult on its form, then runs OnClick. Check boxes and
// radio buttons run OnClick when Checked changes in code as well as by the user: a check box on
// every change, a radio button when it becomes checked, which unchecks the radio buttons beside
// it (same parent). An auto-sized label takes the size of its caption in its font through
// SetBounds (a right-justified one keeps its right edge).
//
// Lists: ItemIndex outside the items leaves nothing selected (-1) and clears a combo box's edit
// text; a valid index puts the item's text in the edit; setting a combo box's ItemIndex to the
// index it has changes nothing, so its edit text stays. Removing the selected item leaves none
// selected. Items->IndexOf folds ASCII letters only. A combo box reports OnChange for the user's
// changes only (typing, a choice), not for ItemIndex or Text set in code. A combo box's edit
// (not a drop-down list's) takes keys as an edit does; code that sets its text leaves the caret
// at the end, and the focus entering it other than by a click selects the whole text.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "vcl/controls.h"
#include "vcl/export.h"
#include "vcl/strings.h"
#include "vcl/textcaret.h"

namespace vcl {

template <class Box>
class TBoxStrings;

enum TTextLayout { tlTop, tlCenter, tlBottom };

class VCL_API TCustomLabel : public TGraphicControl {
  VCL_CLASS(TCustomLabel, TGraphicControl)
  explicit TCustomLabel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* control);
  // An enabled label's accelerator focuses its FocusControl.
  bool DialogChar(char key) override;

 protected:
  // With AutoSize: the caption's width (its widest line; a word-wrapped label keeps its width)
  // and its lines' height, in the label's font. An empty caption measures as one blank.
  void AdjustSize() override;
  void CMTextChanged(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TAlignment alignment_ = taLeftJustify;
  bool wordWrap_ = false;
  bool transparent_ = false;
  TTextLayout layout_ = tlTop;
  TWinControl* focusControl_ = nullptr;
};

class VCL_API TLabel : public TCustomLabel {
  VCL_CLASS(TLabel, TCustomLabel)
  explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

class VCL_API TCustomEdit : public TWinControl {
  VCL_CLASS(TCustomEdit, TWinControl)
  explicit TCustomEdit(TComponent* owner);

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // Set by the user's changes, cleared by setting Text.
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char passwordChar);

  // The selection, in bytes of the text; an empty selection is the caret.
  int SelStart() const { return caret_.Start(); }
  void SetSelStart(int start);
  int SelLength() const { return caret_.Length(); }
  void SetSelLength(int length);
  // Whether the caret stands at the selection's start (the user stretched it to the left).
  bool SelBackward() const { return caret_.Backward(); }
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
  AnsiString SelText() const;
  // Replaces the selection with text; the caret stands after it.
  void SetSelText(std::string_view text);
  // Makes room for a text of size bytes, so that inserting up to that size moves no byte to a
  // larger buffer; the text and the selection stay as they are.
  void ReserveText(size_t size) { text_.reserve(size); }
  void SelectAll();
  void Clear() { SetText(""); }
  bool TakesFocusOnClick() const override { return true; }
  bool WantsChars() const override { return true; }
  // With AutoSelect, selects the text unless a click brings the focus; then OnEnter.
  void DoEnter() override;

  void DefaultKeyDown(WORD key, TShiftState shift) override;
  void DefaultKeyPress(char key) override;
  // A character an input method gives whole (a double-byte one): inserted as typed.
  void DefaultImeChar(std::string_view character) override;

  TNotifyEvent OnChange;

 protected:
  // Where Home and End take a caret at position: the text's ends (a memo's line's).
  virtual TTextRange LineAt(int position) const;
  // Whether the text has lines (a memo): no AutoSelect on entering.
  virtual bool MultiLine() const { return false; }
  // The edit's text changed (from code or by the user): OnChange.
  virtual void Change();
  AnsiString GetText() const override { return text_; }
  // The text as stored, without a copy; valid until the text changes.
  std::string_view TextView() const { return text_; }
  void StoreText(const AnsiString& text) override;
  // Replaces length bytes at start with text (the one place the text changes).
  virtual void ReplaceRange(size_t start, size_t length, std::string_view text);
  // The caret or the selection moved (nothing here).
  virtual void SelectionMoved() {}
  // Inserts what the user typed at the caret, within MaxLength; false when refused.
  bool UserInsert(std::string_view text);

 private:
  // Removes the range as the user's change.
  void UserDelete(TTextRange range);

  AnsiString text_;
  int maxLength_ = 0;
  bool readOnly_ = false;
  bool modified_ = false;
  bool autoSelect_ = true;
  char passwordChar_ = '\0';
  TextCaret caret_;
};

class VCL_API TEdit : public TCustomEdit {
  VCL_CLASS(TEdit, TCustomEdit)
  explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

class VCL_API TCustomMemo : public TCustomEdit {
  VCL_CLASS(TCustomMemo, TCustomEdit)
  explicit TCustomMemo(TComponent* owner);
  ~TCustomMemo() override;

  // The text's lines. Strings(0) may be written on an empty memo (its one empty line).
  TStrings* Lines() const { return lines_.get(); }
  void SetLines(TStrings* lines) { lines_->Assign(lines); }
  // The text after the last line break (CR LF, CR or LF): the last of Lines, and the empty text
  // right after a final break or in an empty memo. Reads that line only, not the whole text.
  AnsiString LastLine() const;
  // The same line where it lies, valid until the text changes.
  std::string_view LastLineView() const {
    const std::string_view text = TextView();
    const auto* cr = static_cast<const char*>(memrchr(text.data(), '\r', text.size()));
    const auto* lf = static_cast<const char*>(memrchr(text.data(), '\n', text.size()));
    const char* lastBreak = std::max(cr, lf, std::less<>());
    return lastBreak == nullptr ? text : text.substr(static_cast<size_t>(lastBreak - text.data()) + 1);
  }
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool want) { wantReturns_ = want; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool want) { wantTabs_ = want; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

  // Enter (and Esc) when WantReturns, Tab when WantTabs.
  bool WantsKey(WORD key) const override;
  void DefaultKeyPress(char key) override;

 protected:
  TTextRange LineAt(int position) const override;
  bool MultiLine() const override { return true; }

 private:
  std::unique_ptr<TStrings> lines_;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool wordWrap_ = true;
};

class VCL_API TMemo : public TCustomMemo {
  VCL_CLASS(TMemo, TCustomMemo)
  explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

class VCL_API TButtonControl : public TWinControl {
  VCL_CLASS(TButtonControl, TWinControl)
  explicit TButtonControl(TComponent* owner);
  bool TakesFocusOnClick() const override { return true; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }

 private:
  bool wordWrap_ = false;
};

class VCL_API TButton : public TButtonControl {
  VCL_CLASS(TButton, TButtonControl)
  explicit TButton(TComponent* owner);

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // Enter clicks the default button when no other button has the focus; Esc clicks the
  // cancel button.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

  // Sets ModalResult on the button's form, then OnClick.
  void Click() override;
  // Its accelerator clicks a button that can take the focus.
  bool DialogChar(char key) override;

 private:
  int modalResult_ = 0;
  bool default_ = false;
  bool cancel_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TLeftRight { taLeft, taRight };

class VCL_API TCustomCheckBox : public TButtonControl {
  VCL_CLASS(TCustomCheckBox, TButtonControl)
  explicit TCustomCheckBox(TComponent* owner);

  bool Checked() const { return state_ == cbChecked; }
  // Runs Click (OnClick) on every change.
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState state);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool allow) { allowGrayed_ = allow; }
  TLeftRight Alignment() const { return alignment_; }
  void SetAlignment(TLeftRight alignment) { alignment_ = alignment; }

  // The user's click: the next state (unchecked, checked, grayed when allowed).
  void UserClick() override;
  // Its accelerator focuses the box and, when it took the focus, clicks it.
  bool DialogChar(char key) override;

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  TLeftRight alignment_ = taRight;
};

class VCL_API TCheckBox : public TCustomCheckBox {
  VCL_CLASS(TCheckBox, TCustomCheckBox)
  explicit TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}
};

class VCL_API TRadioButton : public TButtonControl {
  VCL_CLASS(TRadioButton, TButtonControl)
  explicit TRadioButton(TComponent* owner);

  bool Checked() const { return checked_; }
  // Checking unchecks the radio buttons of the same parent, then runs Click (OnClick).
  void SetChecked(bool checked);
  TLeftRight Alignment() const { return alignment_; }
  void SetAlignment(TLeftRight alignment) { alignment_ = alignment; }

  // The user's click checks the button.
  void UserClick() override { SetChecked(true); }
  // Its accelerator focuses the button and, when it took the focus, checks it.
  bool DialogChar(char key) override;

 private:
  bool checked_ = false;
  TLeftRight alignment_ = taRight;
};

class VCL_API TCustomListBox : public TWinControl {
  VCL_CLASS(TCustomListBox, TWinControl)
  explicit TCustomListBox(TComponent* owner);
  ~TCustomListBox() override;

  TStrings* Items() const { return items_.get(); }
  void SetItems(TStrings* items) { items_->Assign(items); }
  int Count() const { return items_->Count(); }
  // The selected item (with MultiSelect: the focused one), -1 for none.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool multiSelect);
  // Whether item index is selected; EListError outside the items.
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index) { topIndex_ = index < 0 ? 0 : index; }
  bool Sorted() const;
  void SetSorted(bool sorted);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height) { itemHeight_ = height; }
  void Clear() { items_->Clear(); }
  bool TakesFocusOnClick() const override { return true; }
  bool WantsChars() const override { return true; }
  // A click only focuses the list; the user picks an item with Choose (vcl/input.h).
  void UserClick() override {}

 private:
  template <class>
  friend class TBoxStrings;
  void ItemInserted(int index);
  void ItemDeleted(int index);
  void ItemsCleared();

  std::unique_ptr<TStringList> items_;
  std::vector<bool> selected_;  // with MultiSelect
  int itemIndex_ = -1;
  bool multiSelect_ = false;
  int topIndex_ = 0;
  int itemHeight_ = 13;
};

class VCL_API TListBox : public TCustomListBox {
  VCL_CLASS(TListBox, TCustomListBox)
  explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};

class VCL_API TCustomCheckListBox : public TCustomListBox {
  VCL_CLASS(TCustomCheckListBox, TCustomListBox)
  explicit TCustomCheckListBox(TComponent* owner) : TCustomListBox(owner) {}
};

class VCL_API TCheckListBox : public TCustomCheckListBox {
  VCL_CLASS(TCheckListBox, TCustomCheckListBox)
  explicit TCheckListBox(TComponent* owner) : TCustomCheckListBox(owner) {}
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class VCL_API TCustomComboBox : public TWinControl {
  VCL_CLASS(TCustomComboBox, TWinControl)
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;

  TStrings* Items() const { return items_.get(); }
  void SetItems(TStrings* items) { items_->Assign(items); }
  int ItemIndex() const { return itemIndex_; }
  // An index outside the items selects none and clears the edit text; a valid one puts the
  // item's text in the edit. Setting the index it has changes nothing (the edit text stays).
  void SetItemIndex(int index);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int count) { dropDownCount_ = count; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void AddItem(const AnsiString& text, TObject* object) { items_->AddObject(text, object); }
  // Removes the items and the edit text.
  virtual void Clear();

  // The edit's selection, in bytes of its text (nothing for a drop-down list).
  int SelStart() const { return caret_.Start(); }
  void SetSelStart(int start);
  int SelLength() const { return caret_.Length(); }
  void SetSelLength(int length);
  // Whether the caret stands at the selection's start (the user stretched it to the left).
  bool SelBackward() const { return caret_.Backward(); }
  void SelectAll();

  bool TakesFocusOnClick() const override { return true; }
  bool WantsChars() const override { return true; }
  // An edit's whole text selected unless a click brings the focus; then OnEnter.
  void DoEnter() override;
  // A click only focuses the combo box; the user picks an item with Choose (vcl/input.h).
  void UserClick() override {}
  void DefaultKeyDown(WORD key, TShiftState shift) override;
  void DefaultKeyPress(char key) override;
  void DefaultImeChar(std::string_view character) override;
  // A user's choice of the item at index (vcl/input.h): selection, edit text, OnClick, OnChange.
  void UserChoose(int index);

  TNotifyEvent OnChange;

 protected:
  // Items kept elsewhere (a combo box ex keeps them in its ItemsEx).
  TCustomComboBox(TComponent* owner, std::unique_ptr<TStrings> items);
  // The edit's text changed by the user: OnChange.
  virtual void Change();
  // The edit text; a drop-down list's text is its selected item's.
  AnsiString GetText() const override;
  // A drop-down list selects the item of that text, if any; other styles take the text.
  void StoreText(const AnsiString& text) override;
  // The items changed in a way the combo box did not see one by one.
  void ItemsChanged();

 private:
  template <class>
  friend class TBoxStrings;
  void ItemInserted(int index);
  void ItemDeleted(int index);
  void ItemsCleared();
  bool UserInsert(std::string_view text);
  // Removes the range of the edit's text as the user's change.
  void UserDelete(TTextRange range);
  // Selects index (-1 or a valid one) and puts its text in the edit, also when it is selected.
  void Select(int index);
  // The edit's text set, the caret after it.
  void SetEditText(const AnsiString& text);

  std::unique_ptr<TStrings> items_;
  AnsiString editText_;
  TextCaret caret_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = csDropDown;
  int maxLength_ = 0;
  int dropDownCount_ = 8;
  bool sorted_ = false;
};

class VCL_API TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox, TCustomComboBox)
  explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
};

class VCL_API TCustomGroupBox : public TCustomControl {
  VCL_CLASS(TCustomGroupBox, TCustomControl)
  explicit TCustomGroupBox(TComponent* owner);
  // Its accelerator focuses the first tab stop inside; else as any windowed control.
  bool DialogChar(char key) override;
};

class VCL_API TGroupBox : public TCustomGroupBox {
  VCL_CLASS(TGroupBox, TCustomGroupBox)
  explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
};

enum TScrollBarKind { sbHorizontal, sbVertical };

class VCL_API TScrollBar : public TWinControl {
  VCL_CLASS(TScrollBar, TWinControl)
  explicit TScrollBar(TComponent* owner);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind kind) { kind_ = kind; }

 private:
  TScrollBarKind kind_ = sbHorizontal;
};

class VCL_API TCustomStaticText : public TWinControl {
  VCL_CLASS(TCustomStaticText, TWinControl)
  explicit TCustomStaticText(TComponent* owner);
};

class VCL_API TStaticText : public TCustomStaticText {
  VCL_CLASS(TStaticText, TCustomStaticText)
  explicit TStaticText(TComponent* owner) : TCustomStaticText(owner) {}
};

}  // namespace vcl
