/*
 * TQVComboBoxEx, on the class library's TComboBoxEx, fills its list through combolist, sorting
 * first when AutoSort is on, except in the record fills. Str is the selected item's caption, or
 * the edit text in csExDropDown. IndexStr, Index and SelectSimilar move the selection by text or
 * by position. Check, Get and Set all go through Str, and releasing Ctrl+C copies Str to the
 * clipboard. Register puts the class on the Win32 palette page.
 */
#include "components/qvcomboboxex.h"

#include <utility>

#include "components/internal/combolist.h"
#include "components/internal/family.h"
#include "components/qvutil.h"

namespace {

constexpr vcl::WORD kKeyC = 0x43;  // the virtual key of the letter C

}  // namespace

TQVComboBoxEx::TQVComboBoxEx(vcl::TComponent* owner) : vcl::TComboBoxEx(owner) { SetHeight(21); }

TQVComboBoxEx::~TQVComboBoxEx() = default;

void TQVComboBoxEx::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void TQVComboBoxEx::SetAutoSort(bool autoSort) {
  autoSort_ = autoSort;
  if (autoSort_) Sort();
}

// Every style but csExDropDown returns the selected caption, or an empty text when nothing is
// selected.
vcl::AnsiString TQVComboBoxEx::GetAnsiString() const {
  if (Style() != vcl::csExDropDown) {
    return ItemIndex() < 0 ? vcl::AnsiString() : ItemsEx()->Items(ItemIndex())->Caption();
  }
  vcl::AnsiString text = Text();
  const size_t box = text.find("Box");
  // A trailing "Box" is cut only when find's first hit ends the text: "ListBox" gives "List", but
  // "BoxBox" stays as it is, because its first hit is at 0 and not at 3. The size test matters:
  // for "ab", size() - 3 wraps to npos, which is exactly what find returns.
  if (text.size() >= 3 && box == text.size() - 3) text.erase(box);
  return text;
}

bool TQVComboBoxEx::Check(bool required) {
  return CheckText(
      this, [this] { return std::string(GetStr()); }, MaxLength(), required);
}

QVString TQVComboBoxEx::GetStr() { return GetAnsiString(); }

void TQVComboBoxEx::Set(const QVString& text) { SetAnsiString(text); }

void TQVComboBoxEx::Get(STLUtil::StringMap& map) { combolist::GetStr(*this, map); }

void TQVComboBoxEx::Set(STLUtil::StringMap& map) { combolist::SetStr(*this, map); }

void TQVComboBoxEx::Get(QVProperty& record) { combolist::GetStr(*this, record); }

void TQVComboBoxEx::Set(QVProperty& record) { combolist::SetStr(*this, record); }

void TQVComboBoxEx::Init(const QVStringVector& texts) {
  combolist::Replace(Items(), {texts.begin(), texts.end()}, autoSort_);
}

void TQVComboBoxEx::Init(const STLUtil::StringList& texts) { combolist::Replace(Items(), texts, autoSort_); }

void TQVComboBoxEx::Init(const QVPropertyVector& records, const QVString& key) {
  const auto value = [&key](const QVProperty& record) { return record.GetValue(key); };
  combolist::Replace(Items(), combolist::ValuesOf(records, value), autoSort_);
}

void TQVComboBoxEx::Add(const STLUtil::RecordList& rows, const std::string& key) {
  const auto value = [&key](const STLUtil::StringMap& row) { return STLUtil::GetValue(row, key); };
  combolist::Replace(Items(), combolist::ValuesOf(rows, value), autoSort_);
}

// Appended in key order, never sorted.
void TQVComboBoxEx::Init(const QVProperty& record, bool keys) {
  addedTexts_ = combolist::RecordTexts(record, keys);
  combolist::Replace(Items(), addedTexts_, false);
}

// Same as the QVProperty overload above: addedTexts_ is overwritten, and AutoSort is not applied.
void TQVComboBoxEx::Init(const STLUtil::StringMap& record, bool keys) {
  addedTexts_ = combolist::RecordTexts(record, keys);
  combolist::Replace(Items(), addedTexts_, false);
}

void TQVComboBoxEx::Add(const QVString& text) {
  Items()->Add(text);
  if (autoSort_) Sort();
}

void TQVComboBoxEx::Sort() { combolist::Replace(Items(), combolist::TextsOf(Items()), true); }

void TQVComboBoxEx::IndexStr(const QVString& text, bool setText) {
  // An empty list stops a drop-down list. Other styles take the text as the edit text when
  // setText, then go on.
  if (Items()->Count() == 0) {
    if (Style() == vcl::csExDropDownList) return;
    if (setText) SetText(text);
  }
  // An empty text never searches: it clears a drop-down list's selection or the other styles' edit
  // text, even without setText.
  if (text.empty()) {
    if (Style() == vcl::csExDropDownList) {
      SetItemIndex(-1);
    } else {
      SetText("");
    }
    return;
  }
  SetItemIndex(Items()->IndexOf(text));
  if (ItemIndex() < 0) {
    if (setText && Style() == vcl::csExDropDown) SetText(text);
    return;
  }
  // When an item matched but Str still differs from the text, the drop-down's edit text is
  // overwritten with the text asked for.
  if (GetAnsiString() != text && Style() == vcl::csExDropDown) SetText(text);
}

void TQVComboBoxEx::Index(int i) {
  if (i < 0) SetItemIndex(-1);
  // An index above Count leaves the selection unchanged.
  if (i <= Items()->Count()) SetItemIndex(i);
}

void TQVComboBoxEx::SelectSimilar(const QVString& text) {
  if (text.empty()) return;
  // Each item whose caption contains the text (bytes, case kept) is selected in turn, so the last
  // match stays selected. No match changes nothing.
  for (int i = 0; i < ItemsEx()->Count(); ++i) {
    if (ItemsEx()->Items(i)->Caption().find(text) != std::string::npos) Index(i);
  }
}

void TQVComboBoxEx::KeyUp(vcl::WORD& key, vcl::TShiftState shift) {
  // Any key release with Ctrl held and C copies Str, not the raw edit text, before the base KeyUp
  // runs.
  if ((shift & vcl::ssCtrl) != 0 && key == kKeyC) Qvutil::CopyTextToClipboard(GetStr());
  vcl::TComboBoxEx::KeyUp(key, shift);
}

void Qvcomboboxex::Register() { family::RegisterOn<TQVComboBoxEx>(family::kPageWin32); }
