/*
 * Implements the standard controls: each constructor sets default bounds, and the property setters
 * skip equal values and report the changed property by name through Changed. An edit's text
 * changes only through ReplaceRange. Code reaches it through StoreText and SetSelText, the user
 * through UserInsert and UserDelete; each then places the caret and, unless nothing was inserted
 * or removed, runs Change. A memo keeps no line list of its own: its Lines object splits and
 * rejoins the memo's whole text on every call. List and combo boxes keep their items in a
 * TBoxStrings, whose overridden hooks call back into the box so that ItemIndex and the
 * multi-select flags shift with each insert, delete or clear.
 */
#include "vcl/stdctrls.h"

#include <algorithm>
#include <string>

#include "text/mbcs.h"
#include "vcl/forms.h"

namespace vcl {

namespace {

// The lines of a text: pieces between line breaks (CR LF, CR or LF), the last one kept even
// when empty; no lines for an empty text.
std::vector<AnsiString> SplitLines(std::string_view text) {
  std::vector<AnsiString> lines;
  // An empty text gives no lines, while "a\n" gives two lines, "a" and an empty one, because the
  // piece after the last break is always kept.
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, end - start));
    // CR followed by LF counts as one break of 2 bytes, and a lone CR or LF skips 1: for "a\r\nb"
    // the break at 1 moves start to 3.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

// Joins with CR LF and adds no break after the last line, so {"a", ""} gives "a\r\n". A single
// empty line gives an empty text, which SplitLines reads back as no lines at all.
AnsiString JoinLines(const std::vector<AnsiString>& lines) {
  AnsiString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

// A memo's lines: a view of its text.
class TMemoStrings final : public TStrings {
 public:
  explicit TMemoStrings(TCustomMemo* memo) : memo_(memo) {}

  // Every member re-splits the memo's current text and caches nothing, so each call costs time in
  // the text's length and never sees stale lines.
  int Count() const override { return static_cast<int>(SplitLines(memo_->Text()).size()); }

  void Insert(int index, const AnsiString& text) override {
    std::vector<AnsiString> lines = SplitLines(memo_->Text());
    // index may equal the line count, which appends. Rejoining turns every lone CR or LF already
    // in the memo into CR LF.
    if (index < 0 || index > static_cast<int>(lines.size())) Error(index);
    lines.insert(lines.begin() + index, text);
    memo_->SetText(JoinLines(lines));
  }

  void Delete(int index) override {
    std::vector<AnsiString> lines = SplitLines(memo_->Text());
    // Deleting the only line of "a" leaves an empty vector, which joins to an empty text.
    if (index < 0 || index >= static_cast<int>(lines.size())) Error(index);
    lines.erase(lines.begin() + index);
    memo_->SetText(JoinLines(lines));
  }

  // Goes through SetText, the same path as code setting Text.
  void Clear() override { memo_->SetText(""); }

 protected:
  AnsiString Get(int index) const override {
    const std::vector<AnsiString> lines = SplitLines(memo_->Text());
    if (index < 0 || index >= static_cast<int>(lines.size())) Error(index);
    return lines[static_cast<size_t>(index)];
  }

  // An empty memo still shows one (empty) line, which may be written.
  void Put(int index, const AnsiString& text) override {
    std::vector<AnsiString> lines = SplitLines(memo_->Text());
    // Without this, index 0 on an empty memo would fail the range check below.
    if (lines.empty()) lines.emplace_back();
    if (index < 0 || index >= static_cast<int>(lines.size())) Error(index);
    lines[static_cast<size_t>(index)] = text;
    memo_->SetText(JoinLines(lines));
  }

 private:
  // Not owned; the memo owns this object through its lines_ pointer.
  TCustomMemo* memo_;
};

}  // namespace

// The items of a list box or a combo box: the hooks keep the box's selection in step.
template <class Box>
class TBoxStrings final : public TStringList {
 public:
  // box_ is the box that holds this list through its items_ pointer.
  explicit TBoxStrings(Box* box) : box_(box) {}
  void Delete(int index) override {
    TStringList::Delete(index);
    // Runs after the base removal with the index the item had, so ItemDeleted can erase the same
    // slot from the selection flags.
    box_->ItemDeleted(index);
  }
  void Clear() override {
    TStringList::Clear();
    box_->ItemsCleared();
  }

 protected:
  void InsertItem(int index, const AnsiString& text, TObject* object) override {
    TStringList::InsertItem(index, text, object);
    // The item is in place before the box shifts its selection past it.
    box_->ItemInserted(index);
  }
  void Changed() override {
    TStringList::Changed();
    // While UpdateCount is nonzero the box is not told that Items changed.
    if (UpdateCount() == 0) box_->Changed("Items");
  }

 private:
  Box* box_;
};

namespace {

// A selected index after the item at changed was inserted or deleted.
int ShiftedIndex(int selected, int changed, bool inserted) {
  if (inserted) return selected >= changed ? selected + 1 : selected;
  if (selected == changed) return -1;
  return selected > changed ? selected - 1 : selected;
}

}  // namespace

// TCustomLabel

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  // The default bounds come first, so that with AutoSize on, AdjustSize can replace them from the
  // caption.
  SetBounds(0, 0, 65, 17);
  SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed("Alignment");
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  Changed("WordWrap");
  // WordWrap decides whether AdjustSize keeps the current Width, so the size is recomputed here.
  // Alignment and Layout do not resize the label.
  AdjustSize();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Changed("Layout");
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  // The old control stops notifying this label and the new one starts, so Notification can clear
  // the pointer when the control is freed.
  if (focusControl_ != nullptr) focusControl_->RemoveFreeNotification(this);
  focusControl_ = control;
  if (focusControl_ != nullptr) focusControl_->FreeNotification(this);
}

bool TCustomLabel::DialogChar(char key) {
  // Returns false, leaving the key to others, when there is no focus control, the label is
  // disabled, the key is not the caption's accelerator or the target cannot take the focus.
  if (focusControl_ == nullptr || !Enabled() || !IsAccel(key, Caption()) || !focusControl_->CanFocus())
    return false;
  focusControl_->SetFocus();
  return true;
}

void TCustomLabel::AdjustSize() {
  if (!AutoSize()) return;
  const AnsiString caption = Caption().empty() ? AnsiString(" ") : Caption();
  const std::vector<AnsiString> lines = SplitLines(caption);
  TCanvas* canvas = Canvas();
  int width = 0;
  for (const AnsiString& line : lines) width = std::max(width, canvas->TextWidth(line));
  // Every line is as tall as "a", so "x\ny" is two text heights tall. The width is the widest
  // line's TextWidth.
  const int height = static_cast<int>(lines.size()) * canvas->TextHeight("a");
  if (wordWrap_) width = Width();
  // A right-justified label moves its left edge by the change in width: Left 100, Width 50 and a
  // new width of 80 give left 70, keeping the right edge at 150.
  const int left = alignment_ == taRightJustify ? Left() + Width() - width : Left();
  SetBounds(left, Top(), width, height);
}

void TCustomLabel::CMTextChanged(TMessage& message) {
  TGraphicControl::CMTextChanged(message);
  AdjustSize();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // Clears the pointer when the focus control is removed, so DialogChar does not reach a freed
  // control.
  if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
  SetAutoSize(true);
}

void TCustomEdit::SetMaxLength(int maxLength) {
  // Negative values become 0, which UserInsert reads as no limit; setting -5 while the limit is 0
  // changes nothing.
  maxLength = maxLength < 0 ? 0 : maxLength;
  if (maxLength == maxLength_) return;
  maxLength_ = maxLength;
  Changed("MaxLength");
}

void TCustomEdit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  Changed("ReadOnly");
}

void TCustomEdit::SetPasswordChar(char passwordChar) {
  if (passwordChar == passwordChar_) return;
  passwordChar_ = passwordChar;
  Changed("PasswordChar");
}

void TCustomEdit::SetSelStart(int start) {
  // Placing the caret collapses any selection. The text's size is passed along as the upper bound.
  caret_.Place(start, static_cast<int>(text_.size()));
  SelectionMoved();
  Changed("Selection");
}

void TCustomEdit::SetSelLength(int length) {
  // Keeps the current start and takes the new length from there.
  caret_.Select(caret_.Start(), length, static_cast<int>(text_.size()));
  SelectionMoved();
  Changed("Selection");
}

AnsiString TCustomEdit::SelText() const {
  return text_.substr(static_cast<size_t>(caret_.Start()), static_cast<size_t>(caret_.Length()));
}

void TCustomEdit::SetSelText(std::string_view text) {
  // Unlike UserInsert, this ignores ReadOnly and MaxLength and leaves Modified as it is. The caret
  // lands right after the inserted bytes.
  ReplaceRange(static_cast<size_t>(caret_.Start()), static_cast<size_t>(caret_.Length()), text);
  caret_.Place(caret_.Start() + static_cast<int>(text.size()), static_cast<int>(text_.size()));
  Changed("Text");
  Change();
}

void TCustomEdit::SelectAll() {
  caret_.Select(0, static_cast<int>(text_.size()), static_cast<int>(text_.size()));
  SelectionMoved();
  Changed("Selection");
}

void TCustomEdit::DoEnter() {
  // Entry by a mouse press keeps the click's caret placement. Memos never auto-select, since
  // MultiLine is true for them.
  if (autoSelect_ && !MultiLine() && (ControlState() & csLButtonDown) == 0) SelectAll();
  TWinControl::DoEnter();
}

// A one-line edit is a single line, so Home and End go to 0 and to the text's size.
TTextRange TCustomEdit::LineAt(int) const { return {0, static_cast<int>(text_.size())}; }

void TCustomEdit::DefaultKeyDown(WORD key, TShiftState shift) {
  if (key == 'A' && shift == ssCtrl) {
    SelectAll();
    return;
  }
  if (key == VK_DELETE) {
    // Delete is consumed even when the edit is ReadOnly; it then removes nothing.
    if (!readOnly_) UserDelete(caret_.DeleteRange(text_));
    return;
  }
  const TTextRange line = LineAt(caret_.Caret());
  // Any other key goes to the caret with the current line's bounds. Only a move the caret reports
  // leads to SelectionMoved and a Selection change.
  if (caret_.Move(text_, key, shift, line.start, line.start + line.length)) {
    SelectionMoved();
    Changed("Selection");
  }
}

void TCustomEdit::DefaultKeyPress(char key) {
  // Backspace is consumed even when the edit is ReadOnly, and it never inserts anything.
  if (key == '\b') {
    if (!readOnly_) UserDelete(caret_.BackspaceRange(text_));
    return;
  }
  // Control characters below 0x20 are dropped. The unsigned cast keeps bytes 0x80 and above, which
  // a signed char would make negative, from being dropped too.
  if (static_cast<unsigned char>(key) < 0x20) return;
  UserInsert(std::string_view(&key, 1));
}

// The whole character goes through UserInsert, so ReadOnly and MaxLength apply to all of its bytes
// at once.
void TCustomEdit::DefaultImeChar(std::string_view character) { UserInsert(character); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::StoreText(const AnsiString& text) {
  // Code setting Text replaces the whole text, clears Modified, puts the caret at the start and
  // then runs Change.
  ReplaceRange(0, text_.size(), text);
  modified_ = false;
  caret_.Place(0, static_cast<int>(text_.size()));
  SelectionMoved();
  Change();
}

void TCustomEdit::ReplaceRange(size_t start, size_t length, std::string_view text) {
  // Every text change passes through here, so an override sees all of them.
  text_.replace(start, length, text);
}

bool TCustomEdit::UserInsert(std::string_view text) {
  if (readOnly_) return false;
  const auto selected = static_cast<size_t>(caret_.Length());
  // The size after the edit is the current size minus the selection plus the new text. With
  // MaxLength 5, text "abcd" and one byte selected, inserting "xy" gives 4-1+2=5, which is
  // allowed; with nothing selected it gives 6 and is refused.
  if (maxLength_ > 0 && text_.size() - selected + text.size() > static_cast<size_t>(maxLength_)) return false;
  ReplaceRange(static_cast<size_t>(caret_.Start()), selected, text);
  // Start() is still the start of the replaced selection here, so the caret lands after the new
  // text.
  caret_.Place(caret_.Start() + static_cast<int>(text.size()), static_cast<int>(text_.size()));
  modified_ = true;
  Changed("Text");
  Change();
  return true;
}

// The range comes from the caret's delete or backspace rules. A non-empty range is erased, the
// caret goes to its start, Modified is set and Change runs.
void TCustomEdit::UserDelete(TTextRange range) {
  if (range.length == 0) {
    // Nothing to remove: a selection going is all that changes.
    caret_.Place(range.start, static_cast<int>(text_.size()));
    return;
  }
  ReplaceRange(static_cast<size_t>(range.start), static_cast<size_t>(range.length), "");
  caret_.Place(range.start, static_cast<int>(text_.size()));
  modified_ = true;
  Changed("Text");
  Change();
}

// TCustomMemo

TCustomMemo::TCustomMemo(TComponent* owner)
    : TCustomEdit(owner), lines_(std::make_unique<TMemoStrings>(this)) {
  // The AutoSize turned on by the edit's constructor is turned off before the memo's larger
  // default bounds are set.
  SetAutoSize(false);
  SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

// Copies the view, so the result stays valid after the text changes.
AnsiString TCustomMemo::LastLine() const { return AnsiString(LastLineView()); }

void TCustomMemo::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  Changed("WordWrap");
}

TTextRange TCustomMemo::LineAt(int position) const {
  const std::string_view text = TextView();
  // For "ab\r\ncd" at position 5, the last break before it is at 3, so start is 4. No break
  // follows, so end is 6 and the range is {4, 2}. Positions outside the text are clamped first.
  const auto at = static_cast<size_t>(std::clamp(position, 0, static_cast<int>(text.size())));
  const size_t before = text.substr(0, at).find_last_of("\r\n");
  const size_t start = before == std::string_view::npos ? 0 : before + 1;
  const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  return {static_cast<int>(start), static_cast<int>(end - start)};
}

bool TCustomMemo::WantsKey(WORD key) const {
  // Esc is wanted together with Enter under WantReturns; any other key is not wanted.
  if (key == VK_RETURN || key == VK_ESCAPE) return wantReturns_;
  if (key == VK_TAB) return wantTabs_;
  return false;
}

void TCustomMemo::DefaultKeyPress(char key) {
  if (key == '\r') {
    // Enter inserts CR LF, the break JoinLines writes. Without WantReturns the key is swallowed
    // here instead of reaching the edit's rules.
    if (wantReturns_) UserInsert("\r\n");
    return;
  }
  if (key == '\t') {
    if (wantTabs_) UserInsert("\t");
    return;
  }
  // Any other character follows the one-line edit's rules.
  TCustomEdit::DefaultKeyPress(key);
}

// Buttons

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

void TButton::SetDefault(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  Changed("Default");
}

void TButton::Click() {
  // ModalResult goes to the parent form, if there is one, before the base Click runs OnClick.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  TButtonControl::Click();
}

bool TButton::DialogChar(char key) {
  // The button is clicked without being given the focus.
  if (!IsAccel(key, Caption()) || !CanFocus()) return false;
  Click();
  return true;
}

namespace {

// A check box's or radio button's accelerator: the control focused and, when it holds the
// focus then, clicked as by the user.
bool FocusAndClick(TButtonControl* control, char key) {
  if (!IsAccel(key, control->Caption()) || !control->CanFocus()) return false;
  control->SetFocus();
  // The click depends on Focused after SetFocus, so a focus move that did not happen leaves the
  // state alone. The key still counts as handled.
  if (control->Focused()) control->UserClick();
  return true;
}

}  // namespace

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

bool TCustomCheckBox::DialogChar(char key) { return FocusAndClick(this, key); }

void TCustomCheckBox::SetState(TCheckBoxState state) {
  // Setting the same state returns early, so OnClick runs only on a real change. state_ is set
  // before Click, so OnClick reads the new state.
  if (state == state_) return;
  state_ = state;
  Changed("Checked");
  Click();
}

void TCustomCheckBox::UserClick() {
  // Unchecked goes to checked, checked goes to grayed when AllowGrayed is set and otherwise to
  // unchecked, and grayed goes to unchecked.
  switch (state_) {
    case cbUnchecked:
      SetState(cbChecked);
      break;
    case cbChecked:
      SetState(allowGrayed_ ? cbGrayed : cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbUnchecked);
      break;
  }
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 113, 17); }

bool TRadioButton::DialogChar(char key) { return FocusAndClick(this, key); }

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed("Checked");
  // Unchecking stops here without OnClick. The siblings' SetChecked(false) calls therefore run no
  // Click, and only this button's OnClick runs.
  if (!checked_) return;
  if (TWinControl* parent = Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
      if (sibling != nullptr && sibling != this) sibling->SetChecked(false);
    }
  }
  Click();
}

// TCustomListBox

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner), items_(std::make_unique<TBoxStrings<TCustomListBox>>(this)) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::SetItemIndex(int index) {
  // An index outside the items, such as 7 with 5 items, becomes -1.
  if (index < 0 || index >= Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  // With MultiSelect the new focused item is also marked selected, and earlier selections stay.
  if (multiSelect_ && index >= 0) selected_[static_cast<size_t>(index)] = true;
  Changed("ItemIndex");
}

void TCustomListBox::SetMultiSelect(bool multiSelect) {
  if (multiSelect == multiSelect_) return;
  multiSelect_ = multiSelect;
  // Switching either way resets every flag. With MultiSelect turned on, the current ItemIndex
  // becomes the one selected item.
  selected_.assign(static_cast<size_t>(Count()), false);
  if (multiSelect_ && itemIndex_ >= 0) selected_[static_cast<size_t>(itemIndex_)] = true;
  Changed("MultiSelect");
}

bool TCustomListBox::Selected(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return multiSelect_ ? static_cast<bool>(selected_[static_cast<size_t>(index)]) : index == itemIndex_;
}

void TCustomListBox::SetSelected(int index, bool selected) {
  // Called only for its range check: an index outside the items throws EListError before anything
  // changes.
  Selected(index);
  if (!multiSelect_) {
    // Without MultiSelect the selection is ItemIndex itself. Deselecting clears it only when index
    // is the selected item.
    if (selected) {
      SetItemIndex(index);
    } else if (index == itemIndex_) {
      SetItemIndex(-1);
    }
    return;
  }
  selected_[static_cast<size_t>(index)] = selected;
  Changed("Selected");
}

int TCustomListBox::SelCount() const {
  // -1 means the count does not apply without MultiSelect.
  if (!multiSelect_) return -1;
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

bool TCustomListBox::Sorted() const { return items_->Sorted(); }

void TCustomListBox::SetSorted(bool sorted) {
  if (sorted == Sorted()) return;
  // The selected item's text is kept so it can be found again after the sort moves it. The
  // multi-select flags are reset, not carried over.
  const AnsiString selected = itemIndex_ >= 0 ? items_->Strings(itemIndex_) : AnsiString();
  const bool hadSelection = itemIndex_ >= 0;
  items_->SetSorted(sorted);
  selected_.assign(static_cast<size_t>(Count()), false);
  itemIndex_ = hadSelection ? items_->IndexOf(selected) : -1;
}

void TCustomListBox::ItemInserted(int index) {
  // The flags grow only under MultiSelect, at the new item's index, so they stay aligned with the
  // items.
  if (multiSelect_) selected_.insert(selected_.begin() + index, false);
  itemIndex_ = ShiftedIndex(itemIndex_, index, true);
}

void TCustomListBox::ItemDeleted(int index) {
  if (multiSelect_) selected_.erase(selected_.begin() + index);
  itemIndex_ = ShiftedIndex(itemIndex_, index, false);
}

void TCustomListBox::ItemsCleared() {
  selected_.clear();
  itemIndex_ = -1;
  topIndex_ = 0;
}

// TCustomComboBox

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomComboBox(owner, std::make_unique<TBoxStrings<TCustomComboBox>>(this)) {}

// The public constructor delegates here with a TBoxStrings for this box; a subclass passes its own
// TStrings.
TCustomComboBox::TCustomComboBox(TComponent* owner, std::unique_ptr<TStrings> items)
    : TWinControl(owner), items_(std::move(items)) {
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::SetItemIndex(int index) {
  // An out-of-range value becomes -1 first, so setting 9 while nothing is selected changes
  // nothing.
  if (index < 0 || index >= items_->Count()) index = -1;
  if (index != itemIndex_) Select(index);
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed("Style");
}

void TCustomComboBox::SetMaxLength(int maxLength) {
  // Negative values become 0, which UserInsert reads as no limit.
  maxLength = maxLength < 0 ? 0 : maxLength;
  if (maxLength == maxLength_) return;
  maxLength_ = maxLength;
  Changed("MaxLength");
}

void TCustomComboBox::Select(int index) {
  itemIndex_ = index;
  // Unlike SetItemIndex, this rewrites the edit text even for the current index, and it runs no
  // OnChange.
  SetEditText(index < 0 ? AnsiString() : items_->Strings(index));
  Changed("ItemIndex");
}

void TCustomComboBox::SetEditText(const AnsiString& text) {
  editText_ = text;
  // Putting the caret at the end collapses any selection.
  caret_.Place(static_cast<int>(editText_.size()), static_cast<int>(editText_.size()));
}

void TCustomComboBox::SetSelStart(int start) {
  caret_.Place(start, static_cast<int>(editText_.size()));
  Changed("Selection");
}

void TCustomComboBox::SetSelLength(int length) {
  caret_.Select(caret_.Start(), length, static_cast<int>(editText_.size()));
  Changed("Selection");
}

void TCustomComboBox::SelectAll() {
  caret_.Select(0, static_cast<int>(editText_.size()), static_cast<int>(editText_.size()));
  Changed("Selection");
}

void TCustomComboBox::DoEnter() {
  // A drop-down list has no edit, so nothing is selected on entry.
  if (style_ != csDropDownList && (ControlState() & csLButtonDown) == 0) SelectAll();
  TWinControl::DoEnter();
}

void TCustomComboBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  // sorted_ is stored even when the items are not a TStringList; then only the flag changes.
  if (auto* list = dynamic_cast<TStringList*>(items_.get())) list->SetSorted(sorted);
}

void TCustomComboBox::Clear() {
  items_->Clear();
  // Items->Clear alone leaves the edit text; Select(-1) empties it and reports ItemIndex.
  Select(-1);
}

void TCustomComboBox::DefaultKeyDown(WORD key, TShiftState shift) {
  // A drop-down list ignores every key here, Ctrl+A included.
  if (style_ == csDropDownList) return;
  if (key == 'A' && shift == ssCtrl) {
    SelectAll();
    return;
  }
  if (key == VK_DELETE) {
    // There is no ReadOnly check on a combo box's edit.
    UserDelete(caret_.DeleteRange(editText_));
    return;
  }
  // The whole edit text is one line, so Home and End go to 0 and to its size.
  if (caret_.Move(editText_, key, shift, 0, static_cast<int>(editText_.size()))) Changed("Selection");
}

void TCustomComboBox::DefaultKeyPress(char key) {
  if (style_ == csDropDownList) return;
  if (key == '\b') {
    UserDelete(caret_.BackspaceRange(editText_));
    return;
  }
  if (static_cast<unsigned char>(key) < 0x20) return;
  UserInsert(std::string_view(&key, 1));
}

void TCustomComboBox::DefaultImeChar(std::string_view character) {
  if (style_ != csDropDownList) UserInsert(character);
}

void TCustomComboBox::UserChoose(int index) {
  // An out-of-range index chooses none. Unlike SetItemIndex, this runs even for the index already
  // selected, then OnClick and OnChange.
  Select(index < 0 || index >= items_->Count() ? -1 : index);
  Click();
  Change();
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

AnsiString TCustomComboBox::GetText() const {
  // A drop-down list's text follows ItemIndex, not editText_.
  if (style_ == csDropDownList) return itemIndex_ < 0 ? AnsiString() : items_->Strings(itemIndex_);
  return editText_;
}

void TCustomComboBox::StoreText(const AnsiString& text) {
  if (style_ != csDropDownList) {
    SetEditText(text);
    return;
  }
  const int index = items_->IndexOf(text);
  // A text that is not among the items leaves the selection as it was.
  if (index >= 0) SetItemIndex(index);
}

void TCustomComboBox::ItemsChanged() {
  // Only an index past the end is reset; an index that now points at a different item is kept.
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
}

void TCustomComboBox::ItemInserted(int index) { itemIndex_ = ShiftedIndex(itemIndex_, index, true); }

void TCustomComboBox::ItemDeleted(int index) { itemIndex_ = ShiftedIndex(itemIndex_, index, false); }

void TCustomComboBox::ItemsCleared() { itemIndex_ = -1; }

bool TCustomComboBox::UserInsert(std::string_view text) {
  const auto selected = static_cast<size_t>(caret_.Length());
  // The same limit as the edit's: the current size minus the selection plus the new text must not
  // exceed MaxLength when it is above 0.
  if (maxLength_ > 0 && editText_.size() - selected + text.size() > static_cast<size_t>(maxLength_)) return false;
  editText_.replace(static_cast<size_t>(caret_.Start()), selected, text);
  caret_.Place(caret_.Start() + static_cast<int>(text.size()), static_cast<int>(editText_.size()));
  Changed("Text");
  Change();
  return true;
}

void TCustomComboBox::UserDelete(TTextRange range) {
  // An empty range changes nothing, not even the caret, unlike the edit's UserDelete.
  if (range.length == 0) return;
  editText_.erase(static_cast<size_t>(range.start), static_cast<size_t>(range.length));
  caret_.Place(range.start, static_cast<int>(editText_.size()));
  Changed("Text");
  Change();
}

// Containers and the rest

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 105); }

bool TCustomGroupBox::DialogChar(char key) {
  // A key that is not the caption's accelerator, or a box that cannot take the focus, falls to the
  // base handling.
  if (!IsAccel(key, Caption()) || !CanFocus()) return TCustomControl::DialogChar(key);
  SelectNext(nullptr, true, true);
  return true;
}

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 17);
  SetTabStop(true);
}

// No TabStop is set here, unlike the scroll bar above.
TCustomStaticText::TCustomStaticText(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 65, 17); }

}  // namespace vcl
