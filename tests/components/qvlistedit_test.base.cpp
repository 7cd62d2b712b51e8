// The list edit: the panel's height and place, the form it lies on, the keys and focus changes
// that show and hide it, and the selected row read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/qvlistedit.h"
#include "components/qvlistview.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"

namespace {

using STLUtil::RecordList;
using STLUtil::StringMap;

// Columns 150 + 150 wide: a list width of 320. Narrow: 50 + 50, a list width of 120.
constexpr const char* kWide = "Name:150:L; Code:150:L";
constexpr const char* kNarrow = "Name:50:L; Code:50:L";
constexpr const char* kColumnKeys = "name; code";

// A frame whose class name marks it as a form.
class TAddressFrm : public vcl::TFrame {
  VCL_CLASS(TAddressFrm, vcl::TFrame)
  explicit TAddressFrm(vcl::TComponent* owner) : vcl::TFrame(owner) {}
};

template <class T>
T* Place(vcl::TComponent* owner, vcl::TWinControl* parent, int left, int top, int width, int height) {
  auto* control = new T(owner);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

vcl::TScrollBox* PanelOf(TQVListEdit* edit) { return dynamic_cast<vcl::TScrollBox*>(edit->Components(0)); }

// A form 300 wide and 400 high; on it a group box at (10, 20) holding the list edit at (5, 7),
// 21 high, and another button.
class ListEditTest : public ::testing::Test {
 protected:
  ListEditTest() {
    form_->SetBounds(0, 0, 300, 400);
    auto* box = Place<vcl::TGroupBox>(form_, form_, 10, 20, 200, 100);
    edit_ = Place<TQVListEdit>(form_, box, 5, 7, 100, 21);
    other_ = Place<vcl::TButton>(form_, form_, 10, 300, 80, 22);
    panel_ = PanelOf(edit_);
    list_ = dynamic_cast<TQVListView*>(panel_->Components(0));
  }
  ~ListEditTest() override { delete form_; }

  // Rows "row i" / i as the list's data.
  void Fill(int count) {
    rows_.clear();
    for (int i = 0; i < count; ++i) rows_.push_back({{"name", "row " + std::to_string(i)}, {"code", std::to_string(i)}});
    edit_->SetData(rows_, kColumnKeys);
  }
  // The edit focused, then count rows shown.
  void ShowRows(int count) {
    vcl::user::Click(edit_);
    Fill(count);
    edit_->ShowList();
  }
  int RowOf(const vcl::TListItem* item) const { return item == nullptr ? -1 : item->Index(); }

  vcl::TForm* form_ = new vcl::TForm(nullptr);
  TQVListEdit* edit_;
  vcl::TButton* other_;
  vcl::TScrollBox* panel_;
  TQVListView* list_;
  RecordList rows_;
};

TEST_F(ListEditTest, InitPlacesTheHiddenPanelOnTheForm) {
  EXPECT_EQ(panel_->Parent(), nullptr);
  edit_->Init(kWide);
  EXPECT_EQ(panel_->Parent(), form_);
  EXPECT_EQ(form_->Controls(form_->ControlCount() - 1), panel_);
  EXPECT_FALSE(panel_->Visible());
  EXPECT_EQ(panel_->BorderStyle(), vcl::bsNone);
  EXPECT_EQ(list_->Parent(), panel_);
  EXPECT_EQ(list_->Align(), vcl::alClient);
  EXPECT_TRUE(list_->RowSelect());
  EXPECT_FALSE(list_->HideSelection());
  EXPECT_TRUE(edit_->GetShowColumnHeaders());
  edit_->SetShowColumnHeaders(false);
  EXPECT_FALSE(list_->ShowColumnHeaders());
}

TEST_F(ListEditTest, PanelHeightByRowsAndLimit) {
  edit_->Init(kWide);
  struct Case {
    int limit;
    int rows;
    int height;  // 0: hidden
  };
  // Six to nine rows give a taller panel than ten or more.
  for (const Case& c : {Case{0, 1, 60}, Case{0, 9, 220}, Case{0, 10, 150}, Case{0, 25, 150}, Case{0, 0, 0},
                        Case{-5, 9, 220}, Case{100, 9, 100}, Case{300, 9, 220}}) {
    SCOPED_TRACE(std::to_string(c.limit) + " / " + std::to_string(c.rows));
    edit_->SetListViewMaxHeight(c.limit);
    EXPECT_EQ(edit_->ListViewMaxHeight(), c.limit > 0 ? c.limit : 0);
    Fill(c.rows);
    edit_->ShowList();
    EXPECT_EQ(panel_->Visible(), c.height != 0);
    if (c.height != 0) {
      EXPECT_EQ(panel_->Height(), c.height);
    }
  }
}

TEST_F(ListEditTest, PanelBelowOrAboveTheEditAndNoWiderThanTheForm) {
  struct Case {
    int formHeight;
    const char* columns;
    int top;
    int width;
  };
  // Under the edit: 7 + 21 + 20 + 1 = 49, not below half of 400; on a form 90 high it is, and
  // the 60-high panel ends on the edit's top edge (27), above the form's client area.
  for (const Case& c : {Case{400, kWide, 49, 285}, Case{90, kNarrow, -33, 120}}) {
    SCOPED_TRACE(c.formHeight);
    form_->SetHeight(c.formHeight);
    edit_->Init(c.columns);
    Fill(1);
    edit_->ShowList();
    EXPECT_EQ(panel_->Left(), 15);
    EXPECT_EQ(panel_->Top(), c.top);
    EXPECT_EQ(panel_->Width(), c.width);
  }
}

// The search ends at a class named like a form (a frame "...Frm" here), else at the top parent;
// only the containers passed on the way move the panel.
TEST(ListEditFormSearch, StopsAtAFormClassOrTheTopParent) {
  vcl::TForm form(nullptr);
  form.SetBounds(0, 0, 300, 400);
  auto* frame = Place<TAddressFrm>(&form, &form, 30, 40, 300, 400);
  auto* inFrame = Place<TQVListEdit>(&form, Place<vcl::TGroupBox>(&form, frame, 10, 20, 200, 100), 5, 7, 100, 21);

  vcl::TPanel top(nullptr);
  top.SetBounds(0, 0, 300, 400);
  auto* outer = Place<vcl::TPanel>(&top, &top, 50, 60, 250, 300);
  auto* noForm = Place<TQVListEdit>(&top, Place<vcl::TGroupBox>(&top, outer, 10, 20, 200, 100), 5, 7, 100, 21);

  TQVListEdit loose(nullptr);
  RecordList rows{{{"name", "a"}}};

  struct Case {
    TQVListEdit* edit;
    vcl::TWinControl* form;
    int left;
    int top;
  };
  for (const Case& c : {Case{inFrame, frame, 15, 49}, Case{noForm, &top, 65, 109}, Case{&loose, nullptr, 0, 0}}) {
    SCOPED_TRACE(c.left);
    c.edit->Init(kWide);
    c.edit->SetData(rows, kColumnKeys);
    c.edit->ShowList();
    vcl::TScrollBox* panel = PanelOf(c.edit);
    EXPECT_EQ(panel->Parent(), c.form);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->Left(), c.left);
    EXPECT_EQ(panel->Top(), c.top);
  }
}

// The fixture's form shown, the edit set up with the wide columns.
class ListEditStateTest : public ListEditTest {
 protected:
  ListEditStateTest() {
    edit_->Init(kWide);
    form_->Show();
  }
};

TEST_F(ListEditStateTest, ChangeShowsTheRowsOnChangeSets) {
  RecordList fruit{{{"name", "apple"}}, {{"name", "apricot"}}, {{"name", "banana"}}};
  RecordList matches;
  edit_->OnChange = [&](vcl::TObject*) {
    matches.clear();
    for (const StringMap& row : fruit) {
      if (row.at("name").starts_with(edit_->Text())) matches.push_back(row);
    }
    edit_->SetData(matches, kColumnKeys);
  };
  vcl::user::Type(edit_, "ap");
  EXPECT_TRUE(panel_->Visible());
  EXPECT_EQ(panel_->Height(), 80);
  vcl::user::Type("x");
  EXPECT_FALSE(panel_->Visible());

  // A handler that does not fill the list: every change empties it and hides the panel.
  edit_->OnChange = nullptr;
  edit_->SetData(fruit, kColumnKeys);
  edit_->ShowList();
  ASSERT_TRUE(panel_->Visible());
  vcl::user::Type("a");
  EXPECT_FALSE(panel_->Visible());
  EXPECT_EQ(list_->Items()->Count(), 0);
  // Text set from code is no user's change, but it empties the list all the same.
  edit_->SetData(fruit, kColumnKeys);
  edit_->ShowList();
  edit_->SetText("b");
  EXPECT_FALSE(panel_->Visible());
}

TEST_F(ListEditStateTest, UpAndDownGoToTheTopVisibleRow) {
  // Hidden panel: the key does nothing to the list.
  vcl::user::Click(edit_);
  Fill(25);
  vcl::user::Press(vcl::VK_DOWN);
  EXPECT_TRUE(edit_->Focused());
  EXPECT_EQ(list_->Selected(), nullptr);

  for (vcl::WORD key : {vcl::VK_UP, vcl::VK_DOWN}) {
    SCOPED_TRACE(key);
    ShowRows(25);
    list_->Perform(vcl::LVM_ENSUREVISIBLE, 20, 0);
    list_->Items()->Item(22)->SetSelected(true);
    const int top = RowOf(list_->TopItem());
    ASSERT_GT(top, 0);
    vcl::user::Press(key);
    EXPECT_TRUE(list_->Focused());
    EXPECT_TRUE(panel_->Visible());
    EXPECT_EQ(RowOf(list_->Selected()), top);
    EXPECT_EQ(RowOf(list_->ItemFocused()), top);
    EXPECT_EQ(list_->SelCount(), 1);
  }
}

TEST_F(ListEditStateTest, EscapeHidesThePanelFromTheEditAndTheList) {
  for (bool fromList : {false, true}) {
    SCOPED_TRACE(fromList);
    ShowRows(3);
    if (fromList) vcl::user::Press(vcl::VK_DOWN);
    ASSERT_EQ(list_->Focused(), fromList);
    vcl::user::Press(vcl::VK_ESCAPE);
    EXPECT_FALSE(panel_->Visible());
    EXPECT_TRUE(edit_->Focused());
  }
}

TEST_F(ListEditStateTest, EnterOrDoubleClickPicksARowForOnRowSelect) {
  struct Case {
    bool enter;
    bool handler;
  };
  for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(std::to_string(c.enter) + std::to_string(c.handler));
    ShowRows(3);
    vcl::user::Press(vcl::VK_DOWN);
    std::vector<vcl::TObject*> senders;
    StringMap picked;
    edit_->OnRowSelect = nullptr;
    if (c.handler) {
      edit_->OnRowSelect = [&](vcl::TObject* sender) {
        senders.push_back(sender);
        edit_->GetSelectedProperty(picked);
        EXPECT_TRUE(panel_->Visible());
      };
    }
    if (c.enter) {
      vcl::user::Press(vcl::VK_RETURN);
    } else {
      vcl::user::DoubleClick(list_, list_->Items()->Item(1));
    }
    if (!c.handler) {
      EXPECT_TRUE(panel_->Visible());
      EXPECT_TRUE(list_->Focused());
      continue;
    }
    EXPECT_EQ(senders, std::vector<vcl::TObject*>{list_});
    EXPECT_EQ(picked, (StringMap{{"name", c.enter ? "row 0" : "row 1"}, {"code", c.enter ? "0" : "1"}}));
    EXPECT_FALSE(panel_->Visible());
    EXPECT_TRUE(edit_->Focused());
  }
}

// Leaving the edit hides the panel unless the focus went into it; leaving the list always does.
TEST_F(ListEditStateTest, FocusLeavingTheEditOrTheList) {
  struct Case {
    const char* name;
    bool fromList;
    vcl::TWinControl* to;
    bool shown;
  };
  for (const Case& c : {Case{"edit to panel", false, panel_, true}, Case{"edit to list", false, list_, true},
                        Case{"edit to other", false, other_, false}, Case{"list to other", true, other_, false}}) {
    SCOPED_TRACE(c.name);
    ShowRows(3);
    if (c.fromList) vcl::user::Press(vcl::VK_DOWN);
    if (c.to == panel_) {
      panel_->SetFocus();
    } else {
      vcl::user::Click(c.to);
    }
    EXPECT_TRUE(c.to->Focused());
    EXPECT_EQ(panel_->Visible(), c.shown);
  }
}

TEST_F(ListEditTest, SelectedRowReadUnderTheKeys) {
  QVProperty record("kept=1");
  StringMap map{{"kept", "1"}};
  edit_->GetSelectedProperty(record);
  edit_->GetSelectedProperty(map);
  EXPECT_EQ(record.ToString(" ;", false, true), "kept=1");
  EXPECT_EQ(map, (StringMap{{"kept", "1"}}));

  edit_->Init(kWide);
  QVPropertyVector rows("name=a ;code=1\r\nname=b ;code=2\r\n", " ;", "\r\n");
  edit_->SetData(rows, QVString(kColumnKeys));
  // No row selected yet: nothing read.
  edit_->GetSelectedProperty(record);
  EXPECT_EQ(record.ToString(" ;", false, true), "kept=1");
  list_->Items()->Item(1)->SetSelected(true);
  edit_->GetSelectedProperty(record);
  edit_->GetSelectedProperty(map);
  EXPECT_EQ(record.ToString(" ;", false, true), "code=2 ;kept=1 ;name=b");
  EXPECT_EQ(map, (StringMap{{"code", "2"}, {"kept", "1"}, {"name", "b"}}));
}

TEST_F(ListEditTest, InitWithBadColumnsStopsBeforeTheWidthAndTheEditsEvents) {
  int keys = 0;
  edit_->OnKeyDown = [&](vcl::TObject*, vcl::WORD&, vcl::TShiftState) { ++keys; };
  EXPECT_THROW(edit_->Init("Name:150"), vcl::Exception);
  EXPECT_EQ(panel_->Parent(), form_);
  EXPECT_TRUE(list_->OnDblClick && list_->OnKeyDown && list_->OnExit);
  EXPECT_FALSE(edit_->OnExit);
  vcl::WORD key = vcl::VK_DOWN;
  edit_->OnKeyDown(edit_, key, 0);
  EXPECT_EQ(keys, 1);
  // No list width: the panel placed with none.
  Fill(1);
  edit_->ShowList();
  EXPECT_EQ(panel_->Width(), 0);
}

// The edit may go before its form while its list holds the focus, and the form before the edit.
TEST_F(ListEditStateTest, EditAndFormGoInEitherOrder) {
  ShowRows(3);
  vcl::user::Press(vcl::VK_DOWN);
  ASSERT_TRUE(list_->Focused());
  const int controls = form_->ControlCount();
  delete edit_;
  EXPECT_EQ(form_->ControlCount(), controls - 1);
  vcl::user::Click(other_);
  EXPECT_TRUE(other_->Focused());
}

}  // namespace
