// QVBase's list view: the print hand-off through the store to the print module's stand-in, the
// default popup menu and the Ctrl shortcuts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bridges/storeclient.h"
#include "components/msgpool.h"
#include "components/qvlistview.h"
#include "components/qvutil.h"
#include "outside/print/print.h"
#include "platform/module.h"
#include "tests/components/listviewrows.h"
#include "tests/support/codepagescope.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/scripted_user.h"
#include "tests/support/installation.h"
#include "tests/support/tessera.h"
#include "tests/support/thrown.h"
#include "vcl/clipbrd.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/menus.h"

namespace {

using testsupport::RowsOf;

constexpr char kColumns[] = "Account:100:L; Amount:90:R; Key:-1:L";

// An installation of application Quorvane whose store has the print module's stand-in
// registered as module "Common" (as the tests of the client register it), on a fixed clock in
// UTC+8 and code page 936; a list view ListView1 of the columns above on a panel Panel1.
class ListViewPrintTest : public ::testing::Test {
 protected:
  ListViewPrintTest()
      : install_("Quorvane"),
        zone_(testsupport::kFixedZones[0].tz),
        clock_(testsupport::LocalMs(testsupport::kFixedZones[0], 2024, 5, 6, 14, 5, 30)),
        codePage_(936) {
    install_.WithStore();
    install_.PutFile(QV_PRINT, "bin/Print.so");
    store_ = platform::LoadLibrary((install_.Folder() + "bin/tessera.so").c_str());
    print_ = platform::LoadLibrary((install_.Folder() + "bin/Print.so").c_str());
    testsupport::TesseraControl(store_).RegisterModule("Common", PrintEntry<decltype(&PrintCommand)>("PrintCommand"),
                                                       nullptr);
    panel_.SetName("Panel1");
    list_->SetName("ListView1");
    list_->SetParent(&panel_);
    list_->SetColumns(kColumns);
    list_->Add(STLUtil::StringList{"A01", "1,200.00", "17"});
    list_->Add(STLUtil::StringList{"A02", "35.50", "18"});
  }
  ~ListViewPrintTest() override {
    ResetStoreLibraryForTests();
    platform::FreeLibrary(print_);
    platform::FreeLibrary(store_);
  }

  template <class Fn>
  Fn PrintEntry(const char* name) const {
    return reinterpret_cast<Fn>(platform::GetProcAddress(print_, name));
  }

  // The jobs spooled so far, in order.
  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (int n = 1;; ++n) {
      std::ifstream file(install_.Folder() + "Temp/print" + std::to_string(n) + ".txt", std::ios::binary);
      if (!file) return jobs;
      std::ostringstream text;
      text << file.rdbuf();
      jobs.push_back(text.str());
    }
  }
  // A section of the last job, each record's line followed by " | ".
  std::string LastSection(const std::string& name) const {
    QVIniPlus job;
    job.Parse(Jobs().back());
    std::string text;
    for (const QVProperty& record : job[name]) text += record.ToString(" ;", false, true) + " | ";
    return text;
  }

  testsupport::Installation install_;
  testsupport::TimeZone zone_;
  testsupport::FixedClock clock_;
  testsupport::CodePageScope codePage_;
  platform::HMODULE store_ = nullptr;
  platform::HMODULE print_ = nullptr;
  vcl::TPanel panel_{nullptr};
  TQVListView* list_ = new TQVListView(&panel_);
};

// The request of a list printed from the menu (an empty title), byte for byte: sections and
// fields in byte order, no " ;" after a record's last field, the labels in GBK.
TEST_F(ListViewPrintTest, RequestArrivesInTheSpool) {
  EXPECT_TRUE(list_->PrintList(false, QVString()));
  const std::string expected =
      "[CONFIG]\r\n"
      "SECID=Panel1ListView1 ;TITLE=\r\n"
      "[DESC]\r\n"
      "COUNT=2 ;PRINT_TIME=2024-5-6 14:05\r\n"
      "[DESC_FIELDS]\r\n"
      "COUNT=\xB1\xCA\xCA\xFD\r\n"
      "PRINT_TIME=\xB4\xF2\xD3\xA1\xCA\xB1\xBC\xE4\r\n"
      "[RECORDS]\r\n"
      "Account=A01 ;Amount=1,200.00 ;Key=17\r\n"
      "Account=A02 ;Amount=35.50 ;Key=18\r\n"
      "[RECORDS_FIELDS]\r\n"
      "Account=Account\r\n"
      "Amount=Amount\r\n";
  EXPECT_EQ(Jobs(), std::vector<std::string>{expected});
  EXPECT_EQ(PrintEntry<decltype(&PrintTestCallCount)>("PrintTestCallCount")(PRINT_ENTRY_COMMAND), 1);
}

TEST_F(ListViewPrintTest, CallersRequests) {
  // Selected rows with a title; a caller's COUNT stays, without its label.
  list_->Add(STLUtil::StringList{"A03", "", "19"});
  list_->SetMultiSelect(true);
  list_->Items()->Item(0)->SetSelected(true);
  list_->Items()->Item(2)->SetSelected(true);
  QVIniPlus request;
  request["DESC"].emplace_back()["COUNT"] = "99";
  request["EXTRA"].emplace_back()["X"] = "1";
  request["RECORDS"].emplace_back()["Old"] = "gone";
  EXPECT_TRUE(list_->PrintList(true, request));
  EXPECT_EQ(LastSection("RECORDS"), "Account=A01 ;Amount=1,200.00 ;Key=17 | Account=A03 ;Amount= ;Key=19 | ");
  EXPECT_EQ(LastSection("DESC"), "COUNT=99 ;PRINT_TIME=2024-5-6 14:05 | ");
  EXPECT_EQ(LastSection("DESC_FIELDS"), "PRINT_TIME=\xB4\xF2\xD3\xA1\xCA\xB1\xBC\xE4 | ");
  EXPECT_EQ(LastSection("EXTRA"), "X=1 | ");
  EXPECT_EQ(LastSection("CONFIG"), "SECID=Panel1ListView1 | ");
  EXPECT_EQ(request["DESC"].front().GetValue("PRINT_TIME"), "2024-5-6 14:05");  // the caller's request filled

  // Two CONFIG records: SECID goes into the first, the second is sent as it was.
  QVIniPlus twoConfigs;
  twoConfigs["CONFIG"].push_back(QVProperty("SECID=old ;TITLE=T"));
  twoConfigs["CONFIG"].push_back(QVProperty("SECID=second"));
  EXPECT_TRUE(list_->PrintList(false, twoConfigs));
  EXPECT_EQ(LastSection("CONFIG"), "SECID=Panel1ListView1 ;TITLE=T | SECID=second | ");

  // The labels follow the system's code page, not the list's language; an unnamed parent adds
  // nothing to SECID.
  {
    testsupport::CodePageScope big5(950);
    list_->SetLanguage(ltAnsi);
    panel_.SetName("");
    EXPECT_TRUE(list_->PrintList(false, QVProperty("TITLE=Big5 ;PAGE=2")));
  }
  EXPECT_EQ(LastSection("DESC_FIELDS"), "COUNT=\xB5\xA7\xBC\xC6 | PRINT_TIME=\xA5\xB4\xA6\x4C\xAE\xC9\xB6\xA1 | ");
  EXPECT_EQ(LastSection("CONFIG"), "PAGE=2 ;SECID=ListView1 ;TITLE=Big5 | ");
  {
    testsupport::CodePageScope english(437);
    EXPECT_EQ(Qvutil::GetPrintLanguage(), 0);
    EXPECT_TRUE(list_->PrintList(false, QVString("E")));
  }
  EXPECT_EQ(LastSection("DESC_FIELDS"), "COUNT=Record Count | PRINT_TIME=Print Time | ");
  EXPECT_EQ(Jobs().size(), 4u);
}

// A request the module refuses, or that no module takes, answers false and spools nothing; a
// store that cannot be loaded raises its error.
TEST_F(ListViewPrintTest, RefusedRequestsAnswerFalse) {
  PrintEntry<decltype(&PrintTestFailNext)>("PrintTestFailNext")(PRINT_ENTRY_COMMAND, "paper jam");
  EXPECT_FALSE(list_->PrintList(false, QVString()));
  QVIniPlus withoutRecords;
  withoutRecords["CONFIG"].emplace_back()["SECID"] = "x";
  EXPECT_FALSE(Qvutil::SendPrintRequest(withoutRecords));
  testsupport::TesseraControl(store_).RegisterModule("Common", nullptr, nullptr);
  EXPECT_FALSE(list_->PrintList(false, QVString()));
  EXPECT_TRUE(Jobs().empty());

  ResetStoreLibraryForTests();
  install_.SetInstallPath(nullptr);
  EXPECT_EQ(testsupport::Thrown([this] { list_->PrintList(false, QVString()); }), "Load TESSERANew DLL failed!");
}

// The menu's captions in each language, built at the first mouse button, once.
TEST(ListViewMenuTest, CaptionsPerLanguage) {
  const char* keys[] = {"lv06", "-", "lv08", "lv09", "lv10", "-", "lv04", "lv05", "lv07"};
  for (const TLanguageType language : {ltAnsi, ltGB, ltBIG5}) {
    TQVListView list(nullptr);
    list.SetLanguage(language);
    list.InitPopupMenu();
    vcl::TPopupMenu* menu = list.PopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name(), "MyPopup");
    EXPECT_EQ(menu->Owner(), &list);
    EXPECT_EQ(menu->Alignment(), vcl::paLeft);
    EXPECT_TRUE(menu->AutoPopup());
    ASSERT_EQ(menu->Items()->Count(), 9);
    for (int i = 0; i < 9; ++i) {
      const vcl::TMenuItem* item = menu->Items()->Items(i);
      EXPECT_EQ(item->Caption(), keys[i][0] == '-' ? "-" : Msgpool::GetUiText(keys[i], language)) << i;
      EXPECT_EQ(item->Owner(), &list);
      EXPECT_EQ(item->Visible(), i != 0) << i;  // Select All only with MultiSelect
    }
    list.SetLanguage(ltAnsi);
    list.SetMultiSelect(true);
    list.MouseDown(vcl::mbRight, 0, 1, 1);
    EXPECT_EQ(list.PopupMenu(), menu);  // built once, as it was
  }
  EXPECT_EQ(Msgpool::GetUiText("lv04", ltAnsi), "Save List to File  Ctrl-S");
  TQVListView disabled(nullptr);
  disabled.SetEnableDefaultPopup(false);
  disabled.MouseDown(vcl::mbLeft, 0, 1, 1);
  EXPECT_EQ(disabled.PopupMenu(), nullptr);
}

// A form holding one list view of two rows, for the user's clicks and keys.
class TListFrm : public vcl::TForm {
  VCL_CLASS(TListFrm, vcl::TForm)
  explicit TListFrm(vcl::TComponent* owner) : vcl::TForm(owner) {}
  TQVListView* List = nullptr;

 protected:
  void ReadDescription() override {
    vcl::TForm::ReadDescription();
    List = new TQVListView(this);
    List->SetName("List");
    List->SetParent(this);
    List->SetBounds(0, 0, 200, 100);
    List->SetColumns("A:50:L; B:50:L");
    List->Add(STLUtil::StringList{"1", "x"});
    List->Add(STLUtil::StringList{"2", "y"});
  }
};

// What each menu item and shortcut did, seen from outside: the save dialogs asked, the
// clipboard, the rows selected, the print jobs spooled.
class ListViewActionsTest : public ListViewPrintTest {
 protected:
  std::string Effects(TQVListView& list) {
    std::string text = std::to_string(ui_.calls().size()) + " dialogs, clipboard \"" + vcl::Clipboard()->AsText() +
                       "\", " + std::to_string(list.SelCount()) + " selected, " + std::to_string(Jobs().size()) +
                       " jobs";
    vcl::Clipboard()->SetAsText("");
    return text;
  }
  testsupport::ScriptedUi ui_;
};

TEST_F(ListViewActionsTest, MenuItemsDispatchByCaption) {
  const std::string expected[] = {
      "0 dialogs, clipboard \"\", 2 selected, 0 jobs",           // Ctrl-A
      "",                                                         // separator
      "1 dialogs, clipboard \"\", 2 selected, 0 jobs",           // Ctrl-1
      "1 dialogs, clipboard \"A\tB\r\n1\tx\r\n2\ty\", 2 selected, 0 jobs",  // Ctrl-C
      "1 dialogs, clipboard \"\", 2 selected, 1 jobs",           // Ctrl-3
      "",
      "2 dialogs, clipboard \"\", 2 selected, 1 jobs",           // Ctrl-S
      "2 dialogs, clipboard \"A\tB\r\n1\tx\r\n2\ty\", 2 selected, 1 jobs",  // Ctrl-2
      "2 dialogs, clipboard \"\", 2 selected, 2 jobs",           // Ctrl-P
  };
  TQVListView list(nullptr);
  list.SetColumns("A:50:L; B:50:L");
  list.Add(STLUtil::StringList{"1", "x"});
  list.Add(STLUtil::StringList{"2", "y"});
  list.SetLanguage(ltBIG5);  // its "Ctrl-2" caption lacks its first character; the dispatch holds
  vcl::Clipboard()->SetAsText("");
  list.SetMultiSelect(true);
  list.InitPopupMenu();
  for (int i = 0; i < 9; ++i) {
    if (expected[i].empty()) continue;
    ui_.AnswerFiles({});
    list.PopupMenu()->Items()->Items(i)->Click();
    EXPECT_EQ(Effects(list), expected[i]) << i;
  }
  EXPECT_EQ(LastSection("RECORDS").substr(0, 9), "A=1 ;B=x ");
}

// The shortcuts through the user's keys: Ctrl+A needs MultiSelect; the popup menu being off
// changes nothing.
TEST_F(ListViewActionsTest, ShortcutsThroughTheKeys) {
  testsupport::ScriptedUser user;
  std::vector<std::string> effects;
  vcl::Clipboard()->SetAsText("");
  user.Expect<TListFrm>([&](TListFrm& form) {
    TQVListView& list = *form.List;
    list.SetEnableDefaultPopup(false);
    vcl::user::Click(&list, list.Items()->Item(1));
    vcl::user::RightClick(&list);
    EXPECT_EQ(list.PopupMenu(), nullptr);
    const vcl::WORD keys[] = {'A', 'C', '2', '1', 'S', '3', 'P'};
    for (const vcl::WORD key : keys) {
      ui_.AnswerFiles({});
      vcl::user::Press(key, vcl::ssCtrl);
      effects.push_back(Effects(list));
    }
    vcl::user::Press('2');  // without Ctrl: nothing
    effects.push_back(Effects(list));
    list.SetMultiSelect(true);
    vcl::user::Press('A', vcl::ssCtrl | vcl::ssShift);
    effects.push_back(Effects(list));
    vcl::user::CloseBox(&form);
  });
  std::unique_ptr<TListFrm> form(vcl::Create<TListFrm>(vcl::Application));
  form->ShowModal();
  EXPECT_EQ(effects, (std::vector<std::string>{
                         "0 dialogs, clipboard \"\", 1 selected, 0 jobs",
                         "0 dialogs, clipboard \"2\ty\", 1 selected, 0 jobs",
                         "0 dialogs, clipboard \"1\tx\r\n2\ty\", 1 selected, 0 jobs",
                         "1 dialogs, clipboard \"\", 1 selected, 0 jobs",
                         "2 dialogs, clipboard \"\", 1 selected, 0 jobs",
                         "2 dialogs, clipboard \"\", 1 selected, 1 jobs",
                         "2 dialogs, clipboard \"\", 1 selected, 2 jobs",
                         "2 dialogs, clipboard \"\", 1 selected, 2 jobs",
                         "2 dialogs, clipboard \"\", 2 selected, 2 jobs",
                     }));
  EXPECT_EQ(LastSection("RECORDS"), "A=1 ;B=x | A=2 ;B=y | ");
}

}  // namespace
