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
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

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

  int Count() const override { return static_cast<int>(SplitLines(memo_->Text()).size()); }

  void Insert(int index, const AnsiString& text) override {
    std::vector<AnsiString> lines = SplitLines(memo_->Text());
    if (index < 0 || index > static_cast<int>(lines.size())) Error(index);
    lines.insert(lines.begin() + index, text);
    memo_->SetText(JoinLines(lines));
  }

  void Delete(int index) override {
    std::vector<AnsiString> lines = SplitLines(memo_->Text());
    if (index < 0 || index >= static_cast<int>(lines.size())) Error(index);
    lines.erase(lines.begin() + index);
    memo_->SetText(JoinLines(lines));
  }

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
    if (lines.empty()) lines.emplace_back();
    if (index < 0 || index >= static_cast<int>(lines.size())) Error(index);
    lines[static_cast<size_t>(index)] = text;
    memo_->SetText(JoinLines(lines));
  }

 private:
  TCustomMemo* memo_;
};

}  // namespace

// The items of a list box or a combo box: the hooks keep the box's selection in step.
template <class Box>
class TBoxStrings final : public TStringList {
 public:
  explicit TBoxStrings(Box* box) : box_(box) {}
  void Delete(int index) override {
    TStringList::Delete(index);
    box_->ItemDeleted(index);
  }
  void Clear() override {
    TStringList::Clear();
    box_->ItemsCleared();
  }

 protected:
  void InsertItem(int index, const AnsiString& text, TObject* object) override {
    TStringList::InsertItem(index, text, object);
    box_->ItemInserted(index);
  }
  void Changed() override {
    TStringList::Changed();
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
  AdjustSize();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Changed("Layout");
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  if (focusControl_ != nullptr) focusControl_->RemoveFreeNotification(this);
  focusControl_ = control;
  if (focusControl_ != nullptr) focusControl_->FreeNotification(this);
}

void TCustomLabel::AdjustSize() {
  if (!AutoSize()) return;
  const AnsiString caption = Caption().empty() ? AnsiString(" ") : Caption();
  const std::vector<AnsiString> lines = SplitLines(caption);
  TCanvas* canvas = Canvas();
  int width = 0;
  for (const AnsiString& line : lines) width = std::max(width, canvas->TextWidth(line));
  const int height = static_cast<int>(lines.size()) * canvas->TextHeight("a");
  if (wordWrap_) width = Width();
  const int left = alignment_ == taRightJustify ? Left() + Width() - width : Left();
  SetBounds(left, Top(), width, height);
}

void TCustomLabel::CMTextChanged(TMessage& message) {
  TGraphicControl::CMTextChanged(message);
  AdjustSize();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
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
  selStart_ = std::clamp(start, 0, static_cast<int>(text_.size()));
  selLength_ = 0;
  SelectionMoved();
  Changed("Selection");
}

void TCustomEdit::SetSelLength(int length) {
  selLength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selStart_);
  SelectionMoved();
  Changed("Selection");
}

AnsiString TCustomEdit::SelText() const {
  return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

void TCustomEdit::SetSelText(std::string_view text) {
  ReplaceRange(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
  selStart_ += static_cast<int>(text.size());
  selLength_ = 0;
  Changed("Text");
  Change();
}

void TCustomEdit::SelectAll() {
  selStart_ = 0;
  selLength_ = static_cast<int>(text_.size());
  SelectionMoved();
  Changed("Selection");
}

void TCustomEdit::DefaultKeyDown(WORD key, TShiftState) {
  const int size = static_cast<int>(text_.size());
  switch (key) {
    case VK_HOME:
      SetSelStart(0);
      return;
    case VK_END:
      SetSelStart(size);
      return;
    case VK_DELETE: {
      if (readOnly_) return;
      if (selLength_ == 0) {
        if (selStart_ >= size) return;
        selLength_ = static_cast<int>(mbcs::CharLength(text_, static_cast<size_t>(selStart_)));
      }
      ReplaceRange(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), "");
      selLength_ = 0;
      modified_ = true;
      Changed("Text");
      Change();
      return;
    }
    default:
      return;
  }
}

void TCustomEdit::DefaultKeyPress(char key) {
  if (key == '\b') {
    if (readOnly_) return;
    if (selLength_ == 0) {
      if (selStart_ == 0) return;
      // The character before the caret, a double-byte one whole.
      size_t start = 0;
      for (size_t i = 0; i < static_cast<size_t>(selStart_); i += mbcs::CharLength(text_, i)) start = i;
      selLength_ = selStart_ - static_cast<int>(start);
      selStart_ = static_cast<int>(start);
    }
    ReplaceRange(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), "");
    selLength_ = 0;
    modified_ = true;
    Changed("Text");
    Change();
    return;
  }
  if (static_cast<unsigned char>(key) < 0x20) return;
  UserInsert(std::string_view(&key, 1));
}

void TCustomEdit::DefaultImeChar(std::string_view character) { UserInsert(character); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::StoreText(const AnsiString& text) {
  ReplaceRange(0, text_.size(), text);
  modified_ = false;
  selStart_ = 0;
  selLength_ = 0;
  SelectionMoved();
  Change();
}

void TCustomEdit::ReplaceRange(size_t start, size_t length, std::string_view text) {
  text_.replace(start, length, text);
}

bool TCustomEdit::UserInsert(std::string_view text) {
  if (readOnly_) return false;
  if (maxLength_ > 0 &&
      text_.size() - static_cast<size_t>(selLength_) + text.size() > static_cast<size_t>(maxLength_)) {
    return false;
  }
  ReplaceRange(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
  selStart_ += static_cast<int>(text.size());
  selLength_ = 0;
  modified_ = true;
  Changed("Text");
  Change();
  return true;
}

// TCustomMemo

TCustomMemo::TCustomMemo(TComponent* owner)
    : TCustomEdit(owner), lines_(std::make_unique<TMemoStrings>(this)) {
  SetAutoSize(false);
  SetBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

AnsiString TCustomMemo::LastLine() const { return AnsiString(LastLineView()); }

void TCustomMemo::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  Changed("WordWrap");
}

bool TCustomMemo::WantsKey(WORD key) const {
  if (key == VK_RETURN || key == VK_ESCAPE) return wantReturns_;
  if (key == VK_TAB) return wantTabs_;
  return false;
}

void TCustomMemo::DefaultKeyPress(char key) {
  if (key == '\r') {
    if (wantReturns_) UserInsert("\r\n");
    return;
  }
  if (key == '\t') {
    if (wantTabs_) UserInsert("\t");
    return;
  }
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
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  TButtonControl::Click();
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

void TCustomCheckBox::SetState(TCheckBoxState state) {
  if (state == state_) return;
  state_ = state;
  Changed("Checked");
  Click();
}

void TCustomCheckBox::UserClick() {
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

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed("Checked");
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
  if (index < 0 || index >= Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  if (multiSelect_ && index >= 0) selected_[static_cast<size_t>(index)] = true;
  Changed("ItemIndex");
}

void TCustomListBox::SetMultiSelect(bool multiSelect) {
  if (multiSelect == multiSelect_) return;
  multiSelect_ = multiSelect;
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
  Selected(index);
  if (!multiSelect_) {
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
  if (!multiSelect_) return -1;
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

bool TCustomListBox::Sorted() const { return items_->Sorted(); }

void TCustomListBox::SetSorted(bool sorted) {
  if (sorted == Sorted()) return;
  const AnsiString selected = itemIndex_ >= 0 ? items_->Strings(itemIndex_) : AnsiString();
  const bool hadSelection = itemIndex_ >= 0;
  items_->SetSorted(sorted);
  selected_.assign(static_cast<size_t>(Count()), false);
  itemIndex_ = hadSelection ? items_->IndexOf(selected) : -1;
}

void TCustomListBox::ItemInserted(int index) {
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

TCustomComboBox::TCustomComboBox(TComponent* owner, std::unique_ptr<TStrings> items)
    : TWinControl(owner), items_(std::move(items)) {
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() = default;

void TCustomComboBox::SetItemIndex(int index) {
  if (index < 0 || index >= items_->Count()) index = -1;
  if (index != itemIndex_) Select(index);
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed("Style");
}

void TCustomComboBox::SetMaxLength(int maxLength) {
  maxLength = maxLength < 0 ? 0 : maxLength;
  if (maxLength == maxLength_) return;
  maxLength_ = maxLength;
  Changed("MaxLength");
}

void TCustomComboBox::Select(int index) {
  itemIndex_ = index;
  editText_ = index < 0 ? AnsiString() : items_->Strings(index);
  Changed("ItemIndex");
}

void TCustomComboBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (auto* list = dynamic_cast<TStringList*>(items_.get())) list->SetSorted(sorted);
}

void TCustomComboBox::Clear() {
  items_->Clear();
  Select(-1);
}

void TCustomComboBox::DefaultKeyPress(char key) {
  if (style_ == csDropDownList) return;
  if (key == '') {
    if (editText_.empty()) return;
    size_t start = 0;
    for (size_t i = 0; i < editText_.size(); i += mbcs::CharLength(editText_, i)) start = i;
    editText_.erase(start);
    Changed("Text");
    Change();
    return;
  }
  if (static_cast<unsigned char>(key) < 0x20) return;
  UserInsert(std::string_view(&key, 1));
}

void TCustomComboBox::DefaultImeChar(std::string_view character) {
  if (style_ != csDropDownList) UserInsert(character);
}

void TCustomComboBox::UserChoose(int index) {
  Select(index < 0 || index >= items_->Count() ? -1 : index);
  Click();
  Change();
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

AnsiString TCustomComboBox::GetText() const {
  if (style_ == csDropDownList) return itemIndex_ < 0 ? AnsiString() : items_->Strings(itemIndex_);
  return editText_;
}

void TCustomComboBox::StoreText(const AnsiString& text) {
  if (style_ != csDropDownList) {
    editText_ = text;
    return;
  }
  const int index = items_->IndexOf(text);
  if (index >= 0) SetItemIndex(index);
}

void TCustomComboBox::ItemsChanged() {
  if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
}

void TCustomComboBox::ItemInserted(int index) { itemIndex_ = ShiftedIndex(itemIndex_, index, true); }

void TCustomComboBox::ItemDeleted(int index) { itemIndex_ = ShiftedIndex(itemIndex_, index, false); }

void TCustomComboBox::ItemsCleared() { itemIndex_ = -1; }

bool TCustomComboBox::UserInsert(std::string_view text) {
  if (maxLength_ > 0 && editText_.size() + text.size() > static_cast<size_t>(maxLength_)) return false;
  editText_.append(text);
  Changed("Text");
  Change();
  return true;
}

// Containers and the rest

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 105); }

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 17);
  SetTabStop(true);
}

TCustomStaticText::TCustomStaticText(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 65, 17); }

}  // namespace vcl
