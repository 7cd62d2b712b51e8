// List boxes, combo boxes and list views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/window.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/listview.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace {

using namespace vcl;

// A shown form to place a control on.
class ListTest : public ::testing::Test {
 protected:
  ListTest() : form_(new TForm(nullptr)) {}
  ~ListTest() override { delete form_; }
  template <class T>
  T* Place(const char* name) {
    auto* control = new T(form_);
    control->SetName(name);
    control->SetParent(form_);
    return control;
  }
  TForm* form_;
};

// Each case sets the same index on the list box and the combo box. The order 1, 3, 2, -5, 0 puts
// every out-of-range index after a valid selection, so the cleared index and the cleared combo
// text can be seen. With three items, 3 is one past the last index and gives -1, the same as -5.
TEST_F(ListTest, ItemIndexOutsideTheItemsSelectsNoneAndClearsTheComboText) {
  auto* box = Place<TListBox>("Box");
  auto* combo = Place<TComboBox>("Combo");
  for (const char* text : {"One", "Two", "Three"}) {
    box->Items()->Add(text);
    combo->Items()->Add(text);
  }
  struct Case {
    int index;
    int selected;
    const char* text;
  };
  // Fields: index is the value set, selected is the ItemIndex expected back, text is the combo
  // text expected back.
  const Case cases[] = {{1, 1, "Two"}, {3, -1, ""}, {2, 2, "Three"}, {-5, -1, ""}, {0, 0, "One"}};
  for (const Case& c : cases) {
    box->SetItemIndex(c.index);
    combo->SetItemIndex(c.index);
    EXPECT_EQ(box->ItemIndex(), c.selected) << c.index;
    EXPECT_EQ(combo->ItemIndex(), c.selected) << c.index;
    EXPECT_EQ(combo->Text(), c.text) << c.index;
  }
  // Removing items before the selection shifts it; removing the selected item leaves none.
  box->SetItemIndex(2);
  // The selection was "Three" at index 2. Deleting "One" leaves "Two" and "Three", so the same
  // item is now at index 1.
  box->Items()->Delete(0);
  EXPECT_EQ(box->ItemIndex(), 1);
  // Index 1 is now the selected item itself, so no item stays selected.
  box->Items()->Delete(1);
  EXPECT_EQ(box->ItemIndex(), -1);
  // A negative index throws EListError. So does an index past the two remaining items.
  EXPECT_THROW(box->Items()->Strings(-1), EListError);
  EXPECT_THROW(box->Selected(5), EListError);

  // Setting the index it has leaves the edit text alone.
  combo->SetItemIndex(-1);
  combo->SetText("typed");
  // The index is already -1, so nothing changes and the typed text stays.
  combo->SetItemIndex(-1);
  EXPECT_EQ(combo->Text(), "typed");
  // Index 7 is out of range, which also means -1, the index the combo already has. So unlike the
  // earlier out-of-range cases, the text is not cleared.
  combo->SetItemIndex(7);
  EXPECT_EQ(combo->Text(), "typed");

  combo->SetStyle(csDropDownList);
  combo->SetText("THREE");  // a drop-down list selects the item of that text
  // The match is case-insensitive: "THREE" finds index 2, and the text becomes the item's own
  // spelling.
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "Three");
  // Text with no matching item leaves the previous selection and text in place.
  combo->SetText("Four");
  EXPECT_EQ(combo->ItemIndex(), 2);
}

TEST_F(ListTest, SortedMultiSelectListBox) {
  auto* box = Place<TListBox>("Box");
  box->SetSorted(true);
  // Sorting ignores case, so "C" comes after "b" rather than before "a".
  for (const char* text : {"b", "C", "a"}) box->Items()->Add(text);
  // Text() joins the items with CRLF and ends with a trailing CRLF.
  EXPECT_EQ(box->Items()->Text(), "a\r\nb\r\nC\r\n");
  box->SetMultiSelect(true);
  EXPECT_EQ(box->SelCount(), 0);
  // Items 0 ("a") and 2 ("C") are selected.
  box->SetSelected(0, true);
  box->SetSelected(2, true);
  box->Items()->Add("B2");  // sorted: between b and C, which moves
  // "C" moves from index 2 to index 3, and its selection goes with the item, not with the old
  // index.
  EXPECT_EQ(box->SelCount(), 2);
  EXPECT_TRUE(box->Selected(box->Items()->IndexOf("C")));
}

TEST_F(ListTest, TheUsersChoiceReportsTheChangeAndCodeDoesNot) {
  auto* combo = Place<TComboBox>("Combo");
  // A bare "\n" also splits the text into separate items.
  combo->Items()->SetText("Beijing\nShanghai");
  combo->SetMaxLength(4);
  std::vector<std::string> log;
  combo->OnClick = [&](TObject*) { log.push_back("click " + combo->Text()); };
  combo->OnChange = [&](TObject*) { log.push_back("change " + combo->Text()); };
  form_->Show();
  // These changes are made by code after Show, and they fire neither OnClick nor OnChange.
  combo->SetItemIndex(0);
  combo->SetText("x");
  EXPECT_TRUE(log.empty());
  // Choose matches the item text without case. OnClick runs before OnChange, and both already see
  // the chosen text. The chosen text is longer than MaxLength, so MaxLength does not limit it.
  user::Choose(combo, "SHANGHAI");
  EXPECT_EQ(log, (std::vector<std::string>{"click Shanghai", "change Shanghai"}));
  combo->SetText("");
  log.clear();
  user::Type("abcde");  // MaxLength 4
  EXPECT_EQ(combo->Text(), "abcd");
  // Only the four accepted keys are logged; the fifth key is dropped.
  EXPECT_EQ(log.size(), 4u);
  // Choosing a text that no item has throws std::logic_error.
  EXPECT_THROW(user::Choose(combo, "Nanjing"), std::logic_error);

  auto* ex = Place<TComboBoxEx>("Ex");
  // ItemsEx and Items show one list: an item added through either one counts in both.
  ex->ItemsEx()->AddItem("Alpha", 1);
  ex->Items()->Add("beta");
  EXPECT_EQ(ex->ItemsEx()->Count(), 2);
  // IndexOf also ignores case.
  EXPECT_EQ(ex->Items()->IndexOf("BETA"), 1);
  ex->SetStyle(csExDropDownList);
  ex->SetItemIndex(1);
  EXPECT_EQ(ex->Text(), "beta");
  ex->ItemsEx()->Clear();
  // Clearing the items through ItemsEx also resets the selection to -1.
  EXPECT_EQ(ex->ItemIndex(), -1);
}

// A report list of n rows: the caption "row i" and one sub-item with a sort key.
class ListViewTest : public ListTest {
 protected:
  ListViewTest() {
    list_ = Place<TListView>("List");
    list_->SetViewStyle(vsReport);
    list_->Columns()->Add()->SetCaption("Name");
    list_->Columns()->Add()->SetCaption("Key");
    // Each selection change logs the item's caption with "on" or "off", in the order the changes
    // happen.
    list_->OnSelectItem = [this](TObject*, TListItem* item, bool selected) {
      events_.push_back(item->Caption() + (selected ? " on" : " off"));
    };
  }
  // Row i gets the caption "row i" and one sub-item, keys[i] as text. That sub-item is column 1,
  // because column 0 is the caption.
  void Fill(const std::vector<int>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
      TListItem* item = list_->Items()->Add();
      item->SetCaption("row " + std::to_string(i));
      item->SubItems()->Add(std::to_string(keys[i]));
    }
  }
  // CustomSort passes a and b as TListItem pointers and passes its own data argument as column.
  // Column 0 is the caption, so sub-item column - 1 holds the key. The result is negative when a's
  // key is smaller. std::stoi throws std::invalid_argument on a key that is not a number.
  static int ByKey(LPARAM a, LPARAM b, LPARAM column) {
    const int ka =
        std::stoi(reinterpret_cast<TListItem*>(a)->SubItems()->Strings(static_cast<int>(column) - 1));
    const int kb =
        std::stoi(reinterpret_cast<TListItem*>(b)->SubItems()->Strings(static_cast<int>(column) - 1));
    return ka - kb;
  }
  // substr(4) drops "row ", so the result is the row numbers run together. Each number reads
  // unambiguously only while every row is below 10.
  std::string Captions() const {
    std::string text;
    for (int i = 0; i < list_->Items()->Count(); ++i) text += list_->Items()->Item(i)->Caption().substr(4);
    return text;
  }
  TListView* list_;
  std::vector<std::string> events_;
};

TEST_F(ListViewTest, CustomSortIsStable) {
  // Keys by row: 1, 3 and 5 have key 1, row 2 has key 2, rows 0 and 4 have key 3. A stable sort
  // keeps equal keys in row order, which gives "135204".
  Fill({3, 1, 2, 1, 3, 1});
  EXPECT_TRUE(list_->CustomSort(ByKey, 1));
  EXPECT_EQ(Captions(), "135204");
  // After the sort, index 3 holds row 2.
  list_->Items()->Item(3)->SubItems()->SetStrings(0, "x");  // a key that does not convert
  // ByKey throws on the "x" key. CustomSort passes the exception on and leaves the earlier order
  // unchanged.
  EXPECT_THROW(list_->CustomSort(ByKey, 1), std::invalid_argument);
  EXPECT_EQ(Captions(), "135204");
  // Each item has only sub-item 0, so index 1 is out of range.
  EXPECT_THROW(list_->Items()->Item(0)->SubItems()->Strings(1), EListError);  // no such sub-item
}

// A list longer than the sort's insertion parts, so that merges decide: equal keys keep their
// order, captions compare without case, and a comparison that throws part-way leaves the list.
TEST_F(ListViewTest, CustomSortOfALongListIsStable) {
  constexpr int kRows = 300;
  std::vector<int> keys;
  // i * 7 % 5 mixes the keys 0 to 4 through the list, starting 0, 2, 4, 1, 3. This makes many
  // equal keys whose order is easy to lose.
  for (int i = 0; i < kRows; ++i) keys.push_back(i * 7 % 5);
  Fill(keys);
  std::vector<int> rows(kRows);
  std::iota(rows.begin(), rows.end(), 0);
  // std::stable_sort over the row numbers gives the order the list must match.
  std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
  std::vector<std::string> expected;
  for (const int row : rows) expected.push_back("row " + std::to_string(row));
  auto captions = [this] {
    std::vector<std::string> texts;
    for (int i = 0; i < list_->Items()->Count(); ++i) texts.push_back(list_->Items()->Item(i)->Caption());
    return texts;
  };
  ASSERT_TRUE(list_->CustomSort(ByKey, 1));
  EXPECT_EQ(captions(), expected);

  struct Budget {
    int calls;
  } budget{kRows};  // part-way, after the first merges
  // This lambda captures nothing, so it can be passed as a plain function pointer. It counts its
  // calls through data and throws on the 300th. Until then it compares in reverse, so a sort that
  // finished would change the order.
  auto failing = [](LPARAM a, LPARAM b, LPARAM data) {
    if (--reinterpret_cast<Budget*>(data)->calls == 0) throw std::runtime_error("comparison failed");
    return ByKey(b, a, 1);  // an order the list is not in
  };
  // &budget travels as the LPARAM that CustomSort hands to every comparison.
  EXPECT_THROW(list_->CustomSort(failing, reinterpret_cast<LPARAM>(&budget)), std::runtime_error);
  EXPECT_EQ(captions(), expected);

  // Captions by CompareText: "a" and "A" are equal and keep their order, as "b" and "B" do.
  const char names[] = {'b', 'A', 'a', 'B'};
  std::vector<int> ids(kRows);
  std::iota(ids.begin(), ids.end(), 0);
  for (int i = 0; i < kRows; ++i) {
    TListItem* item = list_->Items()->Item(i);
    item->SetCaption(std::string(1, names[i % 4]));
    // Each item points at its own id. The ids vector must outlive the items' use of these pointers
    // within the test.
    item->SetData(&ids[static_cast<size_t>(i)]);
  }
  std::vector<int> expectedIds = ids;
  // The expected order ignores case and keeps equal letters in their row order: every "A"/"a" row
  // first, then every "b"/"B" row.
  std::stable_sort(expectedIds.begin(), expectedIds.end(), [&names](int a, int b) {
    return std::tolower(names[a % 4]) < std::tolower(names[b % 4]);
  });
  // A null compare function sorts by caption.
  ASSERT_TRUE(list_->CustomSort(nullptr, 0));
  std::vector<int> sortedIds;
  for (int i = 0; i < kRows; ++i) sortedIds.push_back(*static_cast<int*>(list_->Items()->Item(i)->Data()));
  EXPECT_EQ(sortedIds, expectedIds);
}

// Reorder moves the items (with their data) to an order found elsewhere, or refuses and leaves them.
TEST_F(ListViewTest, ReorderTakesAnOrderOfEveryIndexOnce) {
  Fill({0, 0, 0, 0});
  int data = 0;
  // The data pointer should travel with row 3 wherever it moves.
  list_->Items()->Item(3)->SetData(&data);
  // Entry i names the old index of the item that moves to position i: old item 3 goes first, then
  // 0, 2 and 1.
  list_->Items()->Reorder({3, 0, 2, 1});
  EXPECT_EQ(Captions(), "3021");
  EXPECT_EQ(list_->Items()->Item(0)->Data(), &data);
  // These are too short, a duplicate index, an index past the last, and a negative index. Each one
  // must throw and leave the current order.
  for (const std::vector<int>& wrong :
       std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 2, 2}, {0, 1, 2, 4}, {-1, 0, 1, 2}}) {
    EXPECT_THROW(list_->Items()->Reorder(wrong), EListError);
    EXPECT_EQ(Captions(), "3021");
  }
}

TEST_F(ListViewTest, SelectionEventsAndTheNextSelectedItem) {
  Fill({0, 0, 0, 0});
  TListItems* items = list_->Items();
  items->Item(1)->SetSelected(true);
  // In single-select mode the old selection is cleared first, so "row 1 off" is logged before "row
  // 2 on".
  items->Item(2)->SetSelected(true);  // single-select: the first goes
  EXPECT_EQ(events_, (std::vector<std::string>{"row 1 on", "row 1 off", "row 2 on"}));
  EXPECT_EQ(list_->Selected(), items->Item(2));
  list_->SetMultiSelect(true);
  // With MultiSelect on, selecting row 3 adds to row 2 instead of replacing it.
  items->Item(3)->SetSelected(true);
  EXPECT_EQ(list_->SelCount(), 2);
  // The search starts after the given item, so from row 3 nothing selected is left.
  EXPECT_EQ(list_->GetNextItem(items->Item(2), sdAll, isSelected), items->Item(3));
  EXPECT_EQ(list_->GetNextItem(items->Item(3), sdAll, isSelected), nullptr);
  list_->SelectAll();
  EXPECT_EQ(list_->SelCount(), 4);
  // Deleting a selected item lowers SelCount by one.
  items->Delete(0);
  EXPECT_EQ(list_->SelCount(), 3);
  list_->Clear();
  EXPECT_EQ(list_->Selected(), nullptr);
}

TEST_F(ListViewTest, EnsureVisibleThroughTheWindowScrollsTheTopItem) {
  Fill(std::vector<int>(40, 0));
  list_->Font()->SetHeight(-12);  // rows of 17 pixels
  // 102 pixels fit the header plus five 17-pixel rows.
  list_->SetHeight(17 * 6);       // a header and five rows
  EXPECT_EQ(list_->VisibleRowCount(), 5);
  // The message through the window handle reaches the same list as Perform below. To bring row 12
  // into view with five rows showing, row 12 becomes the last visible row, so the top row is 12 -
  // 5 + 1 = 8.
  platform::SendMessage(list_->Handle(), LVM_ENSUREVISIBLE, 12, 1);
  EXPECT_EQ(list_->TopItem(), list_->Items()->Item(8));
  // Rows 8 to 12 are visible, so row 10 needs no scrolling.
  list_->Perform(LVM_ENSUREVISIBLE, 10, 1);  // already shown
  EXPECT_EQ(list_->TopItem(), list_->Items()->Item(8));
  // A row above the top becomes the new top row.
  list_->Perform(LVM_ENSUREVISIBLE, 3, 1);
  EXPECT_EQ(list_->Perform(LVM_GETTOPINDEX, 0, 0), 3);
}

TEST_F(ListViewTest, TheUsersClicksKeysColumnsAndPopupMenu) {
  Fill({0, 0, 0});
  TListItems* items = list_->Items();
  std::vector<std::string> log;
  list_->OnDblClick = [&log](TObject*) { log.push_back("double"); };
  list_->OnColumnClick = [&log](TObject*, TListColumn* column) {
    log.push_back("column " + column->Caption());
  };
  // The list owns the menu and its item.
  auto* menu = new TPopupMenu(list_);
  auto* copy = new TMenuItem(list_);
  copy->SetCaption("Copy Ctrl-C");
  copy->OnClick = [&log](TObject*) { log.push_back("copy"); };
  menu->Items()->Add(copy);
  list_->SetPopupMenu(menu);
  form_->Show();

  // In single-select mode the Down key moves both focus and selection from row 1 to row 2.
  user::Click(list_, items->Item(1));
  user::Press(VK_DOWN);
  EXPECT_EQ(list_->ItemFocused(), items->Item(2));
  list_->SetMultiSelect(true);
  // Ctrl adds row 0 to the kept row 2, which makes two selected rows.
  user::Click(list_, items->Item(0), ssCtrl);
  EXPECT_EQ(list_->SelCount(), 2);
  user::DoubleClick(list_, items->Item(0));
  // Column index 1 is the "Key" column.
  user::ClickColumn(list_, 1);
  // RightClick opens the popup menu and chooses the item with this caption. The popup also records
  // the list as its PopupComponent.
  user::RightClick(list_, "Copy Ctrl-C");
  EXPECT_EQ(log, (std::vector<std::string>{"double", "column Key", "copy"}));
  EXPECT_EQ(menu->PopupComponent(), list_);
  // A caption the menu does not have throws std::logic_error.
  EXPECT_THROW(user::RightClick(list_, "Paste"), std::logic_error);
  delete menu;  // the list forgets it
  EXPECT_EQ(list_->PopupMenu(), nullptr);
}

}  // namespace

namespace {

using namespace vcl;

// The actions a window backend hands over: a list view's check box, a date picked, a page's tab,
// a menu item chosen.
TEST_F(ListTest, CheckBoxesDatesTabsAndMenuItemsChosenByTheUser) {
  auto* edit = Place<TEdit>("Edit");
  auto* list = Place<TListView>("List");
  // With check boxes on, the user's click toggles the item's check state.
  list->SetCheckboxes(true);
  TListItem* item = list->Items()->Add();
  auto* picker = Place<TDateTimePicker>("Picker");
  auto* pages = Place<TPageControl>("Pages");
  auto* first = new TTabSheet(form_);
  first->SetPageControl(pages);
  auto* second = new TTabSheet(form_);
  second->SetPageControl(pages);
  pages->SetActivePage(first);
  form_->Show();

  // The click also moves focus to the list.
  user::ClickItemCheckBox(list, item);
  EXPECT_TRUE(item->Checked());
  EXPECT_TRUE(list->Focused());
  user::ClickItemCheckBox(list, item);
  EXPECT_FALSE(item->Checked());

  // The picked date is read back exactly as stored, and the picker takes focus.
  user::PickDate(picker, EncodeDate(2024, 2, 29));
  EXPECT_EQ(picker->DateTime().Val, EncodeDate(2024, 2, 29).Val);
  EXPECT_TRUE(picker->Focused());

  // Index 1 is the second sheet. Activating it hides the first sheet.
  user::Choose(pages, 1);
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_FALSE(first->Visible());
  // There are only two sheets, so index 2 throws.
  EXPECT_THROW(user::Choose(pages, 2), std::logic_error);

  // The menu lives on the stack, so it is destroyed at the end of the test.
  TMainMenu menu(form_);
  auto* open = new TMenuItem(form_);
  open->SetCaption("Open");
  menu.Items()->Add(open);
  int clicks = 0;
  open->OnClick = [&](TObject*) { ++clicks; };
  user::ClickMenuItem(open);
  open->SetEnabled(false);
  // A disabled item is skipped quietly and its OnClick does not run.
  user::ClickMenuItem(open);  // disabled: nothing
  EXPECT_EQ(clicks, 1);
  open->SetVisible(false);
  // A hidden item cannot be clicked; trying throws std::logic_error.
  EXPECT_THROW(user::ClickMenuItem(open), std::logic_error);
  edit->SetFocus();
}

}  // namespace
