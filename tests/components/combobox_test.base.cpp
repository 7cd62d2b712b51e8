// The two combo boxes of QVBase: filling, sorting, selecting, Str, the check and the record
// exchange, and the extended combo box's Index, SelectSimilar and Ctrl+C.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/qvcombobox.h"
#include "components/qvcomboboxex.h"
#include "tests/components/editfixture.h"
#include "tests/support/scripted_user.h"
#include "vcl/application.h"
#include "vcl/clipbrd.h"
#include "vcl/forms.h"
#include "vcl/input.h"

namespace {

using vcl::csDropDown;
using vcl::csDropDownList;
using vcl::csExDropDown;
using vcl::csExDropDownList;
using vcl::csExSimple;
using vcl::csSimple;

std::vector<std::string> ItemsOf(const vcl::TCustomComboBox& combo) {
  std::vector<std::string> texts;
  for (int i = 0; i < combo.Items()->Count(); ++i) texts.push_back(combo.Items()->Strings(i));
  return texts;
}

using Texts = std::vector<std::string>;

// What the two classes share, run on each.
template <class Combo>
class BothComboBoxesTest : public ::testing::Test {};
using ComboBoxes = ::testing::Types<TQVComboBox, TQVComboBoxEx>;
TYPED_TEST_SUITE(BothComboBoxesTest, ComboBoxes);

// Sort orders by bytes, so "" comes first and "A" comes before "a". It drops the second "b" and
// leaves nothing selected, although item 1 was selected before.
TYPED_TEST(BothComboBoxesTest, SortGivesByteOrderEachTextOnceAndSelectsNone) {
  TypeParam combo(nullptr);
  EXPECT_EQ(combo.Height(), 21);
  // The item starting with byte 0xB0 sorts after every ASCII item, which means bytes compare as
  // unsigned.
  combo.Init(STLUtil::StringList{"b", "A", "a", "b", "\xB0\xA1", "ab", ""});
  combo.SetItemIndex(1);
  combo.Sort();
  EXPECT_EQ(ItemsOf(combo), (Texts{"", "A", "a", "ab", "b", "\xB0\xA1"}));
  EXPECT_EQ(combo.ItemIndex(), -1);

  // AutoSort sorts at once and after every later fill.
  QVStringVector texts;
  texts.push_back("z");
  texts.push_back("y");
  combo.Init(texts);
  EXPECT_EQ(ItemsOf(combo), (Texts{"z", "y"}));
  // Turning AutoSort on reorders the existing items at once, and the later Add and record Init
  // keep that order.
  combo.SetAutoSort(true);
  EXPECT_EQ(ItemsOf(combo), (Texts{"y", "z"}));
  combo.Add(QVString("x"));
  EXPECT_EQ(ItemsOf(combo), (Texts{"x", "y", "z"}));
  QVPropertyVector records;
  records.push_back(QVProperty(std::string("NAME=n2")));
  records.push_back(QVProperty(std::string("NAME=n1")));
  // A default-built record has no NAME, so it adds an empty item, which sorts first.
  records.emplace_back();  // a record without the key adds an empty item
  combo.Init(records, "NAME");
  EXPECT_EQ(ItemsOf(combo), (Texts{"", "n1", "n2"}));
}

TYPED_TEST(BothComboBoxesTest, AddRowsReplacesTheItems) {
  TypeParam combo(nullptr);
  combo.Init(STLUtil::StringList{"old1", "old2"});
  // Add with rows and a key throws away the earlier items and keeps row order. A row without the
  // key becomes an empty item, and nothing is recorded in AddedTexts.
  combo.Add(STLUtil::RecordList{{{"K", "v1"}}, {{"OTHER", "x"}}, {{"K", "v0"}}}, "K");
  EXPECT_EQ(ItemsOf(combo), (Texts{"v1", "", "v0"}));
  EXPECT_TRUE(combo.AddedTexts().empty());
}

TYPED_TEST(BothComboBoxesTest, RecordExchangeThroughDataField) {
  TypeParam combo(nullptr);
  combo.SetText("typed");  // a drop-down (the default style): Str is the edit text
  QVProperty record;
  STLUtil::StringMap map;
  // Without a DataField, Get and Set touch neither the record nor the control.
  combo.Get(record);  // no DataField: nothing
  combo.Set(record);
  EXPECT_TRUE(record.empty());
  combo.SetDataField("FIELD");
  combo.Get(record);
  combo.Get(map);
  EXPECT_EQ(record["FIELD"], "typed");
  EXPECT_EQ(map["FIELD"], "typed");

  // Set creates the absent entry and empties Str.
  QVProperty other;
  combo.Set(other);
  EXPECT_EQ(other.count("FIELD"), 1u);
  EXPECT_EQ(combo.GetStr(), "");
  map["FIELD"] = "again";
  combo.Set(map);
  EXPECT_EQ(combo.GetStr(), "again");

  // An invisible combo box exchanges nothing.
  combo.SetVisible(false);
  QVProperty untouched;
  combo.Get(untouched);
  combo.Set(untouched);
  EXPECT_TRUE(untouched.empty());
  // Str is still "again" because Set did nothing while the combo box was hidden.
  EXPECT_EQ(combo.GetStr(), "again");
}

// The check through the components' interface, on a combo box of the edit fixture's form.
template <class Combo>
class ComboBoxCheckTest : public testsupport::EditFixture {};
TYPED_TEST_SUITE(ComboBoxCheckTest, ComboBoxes);

TYPED_TEST(ComboBoxCheckTest, ChecksStrWithTheListControlsMaxLength) {
  TypeParam* combo = this->template Add<TypeParam>("Combo", 100);
  combo->SetLanguage(ltAnsi);
  QVComponentsInterface* input = combo;
  // Each check first hides the balloon and moves the focus to ok_. A failure then shows as fresh
  // balloon text and as the focus coming back to the combo box.
  const auto check = [&](const std::string& text, bool required) {
    this->HideBalloon();
    this->ok_->SetFocus();
    input->Set(QVString(text));
    return input->Check(required);
  };

  EXPECT_TRUE(check("", true));  // CanBeEmpty
  combo->SetCanBeEmpty(false);
  // With required false, an empty text passes even though CanBeEmpty is false.
  EXPECT_TRUE(check("", false));
  EXPECT_FALSE(check("", true));
  EXPECT_EQ(this->Balloon(), this->Message("noempty"));
  EXPECT_TRUE(combo->Focused());

  combo->SetMaxLength(10);
  EXPECT_TRUE(check("abcdefghij", true));
  EXPECT_FALSE(check("abcdefghijkl", true));
  // The argument is the excess: 12 bytes against a maximum of 10 gives "2".
  EXPECT_EQ(this->Balloon(), this->Message("ed19", "2"));
  combo->SetMinLength(4);
  EXPECT_FALSE(check("abc", true));
  // The argument is the shortfall: 3 bytes against a minimum of 4 gives "1".
  EXPECT_EQ(this->Balloon(), this->Message("ed21", "1"));
  combo->SetTextType(ttAllDigit);
  EXPECT_FALSE(check("12a4", true));
  EXPECT_EQ(this->Balloon(), this->Message("ed14"));
  EXPECT_TRUE(check("1234", true));
  // "(none)" is what the fixture reports when no balloon is up.
  EXPECT_EQ(this->Balloon(), "(none)");

  combo->SetVisible(false);  // a hidden combo box passes
  EXPECT_TRUE(check("12a4", true));
  EXPECT_EQ(this->Balloon(), "(none)");
}

// The extended combo box checks its Str: the final "Box" is gone before the length is counted.
using ComboBoxExCheckTest = testsupport::EditFixture;
// "AccountBox" is checked as "Account", 7 bytes, exactly the maximum. "AccountsBox" becomes
// "Accounts", 8 bytes, one over, and the message is taken in ltGB.
TEST_F(ComboBoxExCheckTest, ChecksStrWithoutItsFinalBox) {
  auto* combo = Add<TQVComboBoxEx>("Combo", 100);
  combo->SetMaxLength(7);
  combo->SetText("AccountBox");
  EXPECT_TRUE(combo->Check(true));
  combo->SetText("AccountsBox");
  EXPECT_FALSE(combo->Check(true));
  EXPECT_EQ(Balloon(), Msgpool::GetUiText("ed19", ltGB) + "1");
}

// Record Init with false adds the values in key order through Add. The plain combo box sorts them
// and drops the second "a", while the extended one keeps both the duplicate and the order.
// AddedTexts lists all four either way.
TEST(ComboBoxTest, InitFromARecordAddsThroughAddSoAutoSortSortsAndTheExtendedOneKeepsKeyOrder) {
  const QVProperty record(std::string("K1=b ;K2=a ;K3=c ;K4=a"));
  TQVComboBox combo(nullptr);
  TQVComboBoxEx ex(nullptr);
  combo.SetAutoSort(true);
  ex.SetAutoSort(true);
  combo.Init(record, false);
  ex.Init(record, false);
  EXPECT_EQ(ItemsOf(combo), (Texts{"a", "b", "c"}));
  EXPECT_EQ(ItemsOf(ex), (Texts{"b", "a", "c", "a"}));
  EXPECT_EQ(combo.AddedTexts(), (Texts{"b", "a", "c", "a"}));
  EXPECT_EQ(ex.AddedTexts(), (Texts{"b", "a", "c", "a"}));

  // Here the items are the keys "x" and "y", not the values "1" and "2". The new Init replaces
  // both the items and AddedTexts.
  combo.Init(STLUtil::StringMap{{"y", "1"}, {"x", "2"}}, true);
  EXPECT_EQ(ItemsOf(combo), (Texts{"x", "y"}));
  EXPECT_EQ(combo.AddedTexts(), (Texts{"x", "y"}));
}

// IndexStr (text, setText) of TQVComboBox by style, on an empty and a filled list (items "One"
// and "Two"), starting from the edit text "old" with nothing selected.
TEST(ComboBoxTest, IndexStrByStyle) {
  // Matching ignores case, so "TWO" selects "Two" and the edit shows the item's caption. With
  // setText, an unmatched text becomes the edit text only in drop-down style, and a drop-down list
  // clears its edit. GetAnsiString is empty whenever a simple box or a drop-down list has nothing
  // selected.
  struct Case {
    vcl::TComboBoxStyle style;
    bool filled;
    std::string text;
    bool setText;
    int selected;
    std::string str;  // GetAnsiString afterwards
    std::string edit;
  };
  const Case cases[] = {
      {csDropDown, false, "x", false, -1, "x", "x"},  // an empty list takes the text anyway
      {csSimple, false, "x", false, -1, "", "x"},
      {csDropDownList, false, "x", true, -1, "", ""},  // stops
      {csDropDown, true, "TWO", true, 1, "Two", "Two"},
      {csDropDown, true, "three", true, -1, "three", "three"},
      {csDropDown, true, "three", false, -1, "old", "old"},
      {csSimple, true, "three", true, -1, "", "old"},  // only a drop-down takes the text
      {csDropDownList, true, "one", true, 0, "One", "One"},
      {csDropDownList, true, "three", true, -1, "", ""},
  };
  for (const Case& c : cases) {
    TQVComboBox combo(nullptr);
    combo.SetStyle(c.style);
    if (c.filled) combo.Init(STLUtil::StringList{"One", "Two"});
    combo.SetText("old");
    combo.IndexStr(c.text, c.setText);
    // std::to_string prints the style as its number.
    const std::string label = std::to_string(c.style) + " " + c.text + (c.filled ? " filled" : " empty");
    EXPECT_EQ(combo.ItemIndex(), c.selected) << label;
    EXPECT_EQ(combo.GetAnsiString(), c.str) << label;
    EXPECT_EQ(combo.Text(), c.edit) << label;
  }
}

TEST(ComboBoxTest, IndexFirstByStyle) {
  TQVComboBox combo(nullptr);
  combo.SetStyle(csDropDownList);
  combo.IndexFirst();  // empty: nothing
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.Init(STLUtil::StringList{"b", "a"});
  // In a drop-down list, IndexFirst selects item 0, which is "b" because the list is unsorted.
  combo.IndexFirst();
  EXPECT_EQ(combo.GetAnsiString(), "b");

  combo.SetStyle(csDropDown);
  combo.SetText("typed");
  combo.IndexFirst();  // no empty item: none selected, edit cleared
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  combo.Init(STLUtil::StringList{"b", "", "a"});
  // The first empty item, at index 1, is the one selected.
  combo.IndexFirst();
  EXPECT_EQ(combo.ItemIndex(), 1);

  combo.SetStyle(csSimple);
  combo.SetItemIndex(2);
  // A simple box keeps its selection.
  combo.IndexFirst();
  EXPECT_EQ(combo.ItemIndex(), 2);
}

TEST(ComboBoxExTest, IndexStrByStyle) {
  struct Case {
    vcl::TComboBoxExStyle style;
    bool filled;
    std::string text;
    bool setText;
    int selected;
    std::string edit;
  };
  // Unlike TQVComboBox, a match in drop-down style keeps the text as passed: "TWO" selects item 1
  // but still shows "TWO". Simple style shows the caption "Two" instead. On an empty list the
  // setText flag alone decides, and simple style takes the text too.
  const Case cases[] = {
      {csExDropDown, false, "x", false, -1, "old"},  // the flag decides on an empty list
      {csExDropDown, false, "x", true, -1, "x"},        {csExSimple, false, "x", true, -1, "x"},
      {csExDropDownList, false, "x", true, -1, ""},     {csExDropDown, true, "", true, -1, ""},
      {csExDropDown, true, "TWO", true, 1, "TWO"},  // selected, then the text as written
      {csExDropDown, true, "Two", true, 1, "Two"},      {csExSimple, true, "TWO", true, 1, "Two"},
      {csExDropDown, true, "three", true, -1, "three"}, {csExDropDown, true, "three", false, -1, "old"},
      {csExSimple, true, "three", true, -1, "old"},     {csExDropDownList, true, "one", true, 0, "One"},
  };
  for (const Case& c : cases) {
    TQVComboBoxEx ex(nullptr);
    ex.SetStyle(c.style);
    if (c.filled) ex.Init(STLUtil::StringList{"One", "Two"});
    ex.SetText("old");
    ex.IndexStr(c.text, c.setText);
    const std::string label = std::to_string(c.style) + " '" + c.text + (c.filled ? "' filled" : "' empty");
    EXPECT_EQ(ex.ItemIndex(), c.selected) << label;
    EXPECT_EQ(ex.Text(), c.edit) << label;
  }

  // A selected drop-down list cleared by an empty text.
  TQVComboBoxEx list(nullptr);
  list.SetStyle(csExDropDownList);
  list.Init(STLUtil::StringList{"One"});
  // SetAnsiString matches without regard to case, and an empty text clears the selection.
  list.SetAnsiString("one");
  EXPECT_EQ(list.ItemIndex(), 0);
  list.SetAnsiString("");
  EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(ComboBoxExTest, StrCutsAFinalBoxInTheDropDownOnly) {
  const struct {
    std::string text;
    std::string str;
  } cases[] = {{"AccountBox", "Account"}, {"Box", ""}, {"BoxBox", "BoxBox"}, {"Bo", "Bo"},
               {"aBoxb", "aBoxb"},        {"", ""}};
  TQVComboBoxEx ex(nullptr);
  ex.SetDataField("F");
  // In the default style, GetAnsiString, GetStr and Get through DataField all give the same text,
  // so the record gets the shortened Str too.
  for (const auto& c : cases) {
    ex.SetText(c.text);
    EXPECT_EQ(ex.GetAnsiString(), c.str) << c.text;
    EXPECT_EQ(ex.GetStr(), c.str) << c.text;
    QVProperty record;
    ex.Get(record);
    EXPECT_EQ(record["F"], c.str) << c.text;
  }
  // Other styles give the selected caption whole.
  ex.Init(STLUtil::StringList{"AccountBox"});
  // In simple style, nothing selected gives an empty Str, and a selection gives "AccountBox"
  // whole.
  ex.SetStyle(csExSimple);
  EXPECT_EQ(ex.GetAnsiString(), "");
  ex.SetItemIndex(0);
  EXPECT_EQ(ex.GetAnsiString(), "AccountBox");
}

TEST(ComboBoxExTest, IndexAndSelectSimilar) {
  TQVComboBoxEx ex(nullptr);
  ex.SetStyle(csExDropDownList);
  ex.Init(STLUtil::StringList{"Beijing", "Shanghai", "Nanjing"});
  const struct {
    int index;
    int selected;
  } cases[] = {{1, 1}, {3, -1}, {2, 2}, {4, 2}, {-1, -1}, {0, 0}};
  for (const auto& c : cases) {
    ex.Index(c.index);
    EXPECT_EQ(ex.ItemIndex(), c.selected) << c.index;
  }
  // "jing" matches both "Beijing" and "Nanjing", and the later one stays selected. Matching
  // compares bytes, so case counts, and an empty text changes nothing.
  ex.SelectSimilar("jing");  // the last match stays
  EXPECT_EQ(ex.ItemIndex(), 2);
  ex.SelectSimilar("JING");  // bytes: no match, unchanged
  ex.SelectSimilar("");
  EXPECT_EQ(ex.ItemIndex(), 2);
  ex.SelectSimilar("hai");
  EXPECT_EQ(ex.ItemIndex(), 1);
  ex.IndexFirst();
  EXPECT_EQ(ex.ItemIndex(), 0);
}

// A form holding one extended combo box, for the user's keys.
class TComboFrm : public vcl::TForm {
  VCL_CLASS(TComboFrm, vcl::TForm)
  explicit TComboFrm(vcl::TComponent* owner) : vcl::TForm(owner) {}
  TQVComboBoxEx* Combo = nullptr;
  std::vector<std::string> keysUp;

 protected:
  // The combo box is built when vcl::Create makes the form. OnKeyUp logs the key code together
  // with the clipboard text at that moment, which shows whether a copy happened before the handler
  // ran.
  void ReadDescription() override {
    vcl::TForm::ReadDescription();
    Combo = new TQVComboBoxEx(this);
    Combo->SetName("Combo");
    Combo->SetParent(this);
    Combo->OnKeyUp = [this](vcl::TObject*, vcl::WORD& key, vcl::TShiftState) {
      keysUp.push_back(std::to_string(key) + " " + vcl::Clipboard()->AsText());
    };
  }
};

// Keys are logged as codes, 67 for C and 86 for V. Ctrl+C puts Str on the clipboard before key-up,
// so "PayBox" gives "Pay". Ctrl+V and a plain C leave the clipboard alone, and Ctrl+Shift+C copies
// too.
TEST(ComboBoxExTest, CtrlCCopiesStrBeforeTheFormsKeyUp) {
  testsupport::ScriptedUser user;
  user.Expect<TComboFrm>([](TComboFrm& form) {
    vcl::Clipboard()->SetAsText("before");
    vcl::user::Click(form.Combo);
    vcl::user::Press('C');  // no Ctrl: typed, nothing copied
    EXPECT_EQ(vcl::Clipboard()->AsText(), "before");
    form.Combo->SetText("PayBox");
    vcl::user::Press('V', vcl::ssCtrl);
    EXPECT_EQ(vcl::Clipboard()->AsText(), "before");
    vcl::user::Press('C', vcl::ssCtrl);
    EXPECT_EQ(vcl::Clipboard()->AsText(), "Pay");
    form.Combo->SetText("Other");
    vcl::user::Press('C', vcl::ssCtrl | vcl::ssShift);
    EXPECT_EQ(vcl::Clipboard()->AsText(), "Other");
    vcl::user::CloseBox(&form);
  });
  std::unique_ptr<TComboFrm> form(vcl::Create<TComboFrm>(vcl::Application));
  form->ShowModal();
  EXPECT_EQ(form->keysUp, (std::vector<std::string>{"67 before", "86 before", "67 Pay", "67 Other"}));
}

}  // namespace
