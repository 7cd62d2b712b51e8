// The registered component family of QVBase: each class's name, base and palette page through
// its unit's Register, and the few members the family itself adds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "components/qvactionlist.h"
#include "components/qvbevel.h"
#include "components/qvbitbtn.h"
#include "components/qvbutton.h"
#include "components/qvcheckbox.h"
#include "components/qvchecklistbox.h"
#include "components/qvcombobox.h"
#include "components/qvcomboboxex.h"
#include "components/qvcontrolbar.h"
#include "components/qvdatetimepicker.h"
#include "components/qvdrawgrid.h"
#include "components/qvedit.h"
#include "components/qvfontdialog.h"
#include "components/qvgroupbox.h"
#include "components/qvimage.h"
#include "components/qvlabel.h"
#include "components/qvlabelededit.h"
#include "components/qvlistbox.h"
#include "components/qvlistedit.h"
#include "components/qvlistview.h"
#include "components/qvmainmenu.h"
#include "components/qvmemo.h"
#include "components/qvmonthcalendar.h"
#include "components/qvopendialog.h"
#include "components/qvopenpicturedialog.h"
#include "components/qvpagecontrol.h"
#include "components/qvpagescroller.h"
#include "components/qvpaintbox.h"
#include "components/qvpanel.h"
#include "components/qvpopupmenu.h"
#include "components/qvprogressbar.h"
#include "components/qvradiobutton.h"
#include "components/qvradiogroup.h"
#include "components/qvrichedit.h"
#include "components/qvsavedialog.h"
#include "components/qvsavepicturedialog.h"
#include "components/qvscrollbar.h"
#include "components/qvscrollbox.h"
#include "components/qvshape.h"
#include "components/qvspeedbutton.h"
#include "components/qvsplitter.h"
#include "components/qvstatictext.h"
#include "components/qvstatusbar.h"
#include "components/qvstringgrid.h"
#include "components/qvtabcontrol.h"
#include "components/qvtitle.h"
#include "components/qvtoolbar.h"
#include "components/qvtrackbar.h"
#include "components/qvtreeview.h"
#include "components/qvupdown.h"

namespace {

// One row of the family table: how to register the class's unit, how to build an instance, and the
// names and palette page that the registration and the instance must show.
struct FamilyEntry {
  // The unit's Register function, called once per row; the test expects each call to add exactly
  // one entry to vcl::RegisteredComponents().
  void (*registerUnit)();
  // Builds a new instance with no owner on the heap; the caller owns it and wraps it in a
  // unique_ptr.
  std::function<vcl::TComponent*()> make;
  // Taken from the class's StaticClass, so it is the name the class reports about itself, not one
  // typed into the table.
  std::string className;
  // The expected ClassName of the direct parent, one level up only: TQVButton, TQVBitBtn and
  // TQVSpeedButton all expect "TBitBtn".
  std::string baseName;
  std::string page;
};

// Builds a row for T; the lambda captures nothing and constructs T with a null owner, so each call
// to make returns a separate new object.
template <class T>
FamilyEntry Entry(void (*registerUnit)(), const char* baseName, const char* page) {
  return {registerUnit, [] { return new T(nullptr); }, T::StaticClass()->ClassName(), baseName, page};
}

// Checks the name, base and page of every class in the table, and the number of classes registered
// on each page.
TEST(FamilyTest, EveryClassHasItsNameBaseAndPage) {
  // Each row is checked against the count of registered components taken just before that row, so
  // components registered earlier in the process do not affect it.
  const FamilyEntry family[] = {
      Entry<TQVActionList>(Qvactionlist::Register, "TActionList", "QVComponents Stand"),
      Entry<TQVButton>(Qvbutton::Register, "TBitBtn", "QVComponents Stand"),
      Entry<TQVCheckBox>(Qvcheckbox::Register, "TCheckBox", "QVComponents Stand"),
      Entry<TQVComboBox>(Qvcombobox::Register, "TComboBox", "QVComponents Stand"),
      Entry<TQVEdit>(Qvedit::Register, "TEdit", "QVComponents Stand"),
      Entry<TQVGroupBox>(Qvgroupbox::Register, "TGroupBox", "QVComponents Stand"),
      Entry<TQVLabel>(Qvlabel::Register, "TLabel", "QVComponents Stand"),
      Entry<TQVListBox>(Qvlistbox::Register, "TListBox", "QVComponents Stand"),
      Entry<TQVMainMenu>(Qvmainmenu::Register, "TMainMenu", "QVComponents Stand"),
      Entry<TQVMemo>(Qvmemo::Register, "TMemo", "QVComponents Stand"),
      Entry<TQVPanel>(Qvpanel::Register, "TPanel", "QVComponents Stand"),
      Entry<TQVPopupMenu>(Qvpopupmenu::Register, "TPopupMenu", "QVComponents Stand"),
      Entry<TQVRadioButton>(Qvradiobutton::Register, "TRadioButton", "QVComponents Stand"),
      Entry<TQVRadioGroup>(Qvradiogroup::Register, "TRadioGroup", "QVComponents Stand"),
      Entry<TQVScrollBar>(Qvscrollbar::Register, "TScrollBar", "QVComponents Stand"),
      Entry<TQVTitle>(Qvtitle::Register, "TCustomTitle", "QVComponents Stand"),
      Entry<TQVBevel>(Qvbevel::Register, "TBevel", "QVComponents Additional"),
      Entry<TQVBitBtn>(Qvbitbtn::Register, "TBitBtn", "QVComponents Additional"),
      Entry<TQVCheckListBox>(Qvchecklistbox::Register, "TCheckListBox", "QVComponents Additional"),
      Entry<TQVControlBar>(Qvcontrolbar::Register, "TControlBar", "QVComponents Additional"),
      Entry<TQVDrawGrid>(Qvdrawgrid::Register, "TDrawGrid", "QVComponents Additional"),
      Entry<TQVFontDialog>(Qvfontdialog::Register, "TFontDialog", "QVComponents Additional"),
      Entry<TQVImage>(Qvimage::Register, "TImage", "QVComponents Additional"),
      Entry<TQVLabeledEdit>(Qvlabelededit::Register, "TLabeledEdit", "QVComponents Additional"),
      Entry<TQVPaintBox>(Qvpaintbox::Register, "TPaintBox", "QVComponents Additional"),
      Entry<TQVScrollBox>(Qvscrollbox::Register, "TScrollBox", "QVComponents Additional"),
      Entry<TQVShape>(Qvshape::Register, "TShape", "QVComponents Additional"),
      Entry<TQVSpeedButton>(Qvspeedbutton::Register, "TBitBtn", "QVComponents Additional"),
      Entry<TQVSplitter>(Qvsplitter::Register, "TSplitter", "QVComponents Additional"),
      Entry<TQVStaticText>(Qvstatictext::Register, "TStaticText", "QVComponents Additional"),
      Entry<TQVStringGrid>(Qvstringgrid::Register, "TStringGrid", "QVComponents Additional"),
      Entry<TQVComboBoxEx>(Qvcomboboxex::Register, "TComboBoxEx", "QVComponents Win32"),
      Entry<TQVDateTimePicker>(Qvdatetimepicker::Register, "TDateTimePicker", "QVComponents Win32"),
      Entry<TQVListView>(Qvlistview::Register, "TListView", "QVComponents Win32"),
      Entry<TQVMonthCalendar>(Qvmonthcalendar::Register, "TMonthCalendar", "QVComponents Win32"),
      Entry<TQVPageControl>(Qvpagecontrol::Register, "TPageControl", "QVComponents Win32"),
      Entry<TQVPageScroller>(Qvpagescroller::Register, "TPageScroller", "QVComponents Win32"),
      Entry<TQVProgressBar>(Qvprogressbar::Register, "TProgressBar", "QVComponents Win32"),
      Entry<TQVRichEdit>(Qvrichedit::Register, "TRichEdit", "QVComponents Win32"),
      Entry<TQVStatusBar>(Qvstatusbar::Register, "TStatusBar", "QVComponents Win32"),
      Entry<TQVTabControl>(Qvtabcontrol::Register, "TTabControl", "QVComponents Win32"),
      Entry<TQVToolBar>(Qvtoolbar::Register, "TToolBar", "QVComponents Win32"),
      Entry<TQVTrackBar>(Qvtrackbar::Register, "TTrackBar", "QVComponents Win32"),
      Entry<TQVTreeView>(Qvtreeview::Register, "TTreeView", "QVComponents Win32"),
      Entry<TQVUpDown>(Qvupdown::Register, "TUpDown", "QVComponents Win32"),
      Entry<TQVOpenDialog>(Qvopendialog::Register, "TOpenDialog", "QVComponents Dialogs"),
      Entry<TQVOpenPictureDialog>(Qvopenpicturedialog::Register, "TOpenPictureDialog",
                                  "QVComponents Dialogs"),
      Entry<TQVSaveDialog>(Qvsavedialog::Register, "TSaveDialog", "QVComponents Dialogs"),
      Entry<TQVSavePictureDialog>(Qvsavepicturedialog::Register, "TSavePictureDialog",
                                  "QVComponents Dialogs"),
      Entry<TQVListEdit>(Qvlistedit::Register, "TQVEdit", "QVComponents Extra"),
  };
  // The number of rows on each palette page, compared with the expected totals at the end; a row
  // on a misspelled page shows up there as an extra key.
  std::map<std::string, int> perPage;
  for (const FamilyEntry& entry : family) {
    // The count before Register runs, so the check below sees only what this unit added.
    const size_t registered = vcl::RegisteredComponents().size();
    entry.registerUnit();
    const auto entries = vcl::RegisteredComponents();
    // ASSERT ends the test at the first unit that registers nothing or more than one entry,
    // because back() would then not be this unit's entry.
    ASSERT_EQ(entries.size(), registered + 1) << entry.className;
    // Both the page and the class name of the newest registered entry must match the row, so a
    // unit that registers on another page fails here.
    EXPECT_EQ(entries.back(), (vcl::TRegisteredComponent{entry.page, entry.className}));
    // std::map's operator[] starts the count for a new page at 0.
    ++perPage[entry.page];

    // Each instance is deleted at the end of its pass, before the next unit registers.
    const std::unique_ptr<vcl::TComponent> component(entry.make());
    EXPECT_EQ(component->ClassName(), entry.className);
    // ClassParent is the direct base; for example, TQVListEdit's is TQVEdit, which is itself a
    // member of the family.
    EXPECT_EQ(component->ClassParent()->ClassName(), entry.baseName) << entry.className;
  }
  // 50 rows, which is 16 + 15 + 14 + 4 + 1, the same totals as the per-page map below, so a row
  // added to the table must also raise one page's count.
  EXPECT_EQ(std::size(family), 50u);
  // TCustomTitle, the base of TQVTitle, is not in the table, so its own parent is checked
  // separately here.
  EXPECT_EQ(TCustomTitle::StaticClass()->ClassParent()->ClassName(), "TCustomLabel");
  // The expected totals per page; a row moved to another page changes two of these counts.
  EXPECT_EQ(perPage, (std::map<std::string, int>{{"QVComponents Stand", 16},
                                                 {"QVComponents Additional", 15},
                                                 {"QVComponents Win32", 14},
                                                 {"QVComponents Dialogs", 4},
                                                 {"QVComponents Extra", 1}}));
}

}  // namespace
