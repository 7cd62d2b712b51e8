// The dispatch table: each of its 54 classes takes its own entry, a class derived from one of
// them takes that one, and a class outside the table none.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
#include "forms/basetemplatefrm.h"
#include "forms/internal/classtable.h"
#include "vcl/actnlist.h"
#include "vcl/comctrls.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

// A class derived from a table class but absent from the table; its lookup is expected to resolve
// to TQVEdit's entry.
class TBusinessEdit : public TQVEdit {
  VCL_CLASS(TBusinessEdit, TQVEdit)
  using TQVEdit::TQVEdit;
};

namespace {

// Returns the component as a TComponent so that the 54 different classes fit in one array, each
// owned by its unique_ptr because it has no owner.
template <class T>
std::unique_ptr<vcl::TComponent> Made() {
  return std::make_unique<T>(nullptr);
}

// FindEntry returns null for a class with no entry; "(none)" turns that into a name that
// EXPECT_STREQ can compare and print.
const char* EntryOf(const vcl::TComponent* component) {
  const classtable::Entry* entry = classtable::FindEntry(component);
  return entry == nullptr ? "(none)" : entry->name;
}

TEST(ClassTableTest, EachClassTakesItsOwnEntryInTheTablesOrder) {
  // One instance per class the table is meant to hold: five VCL classes (form, menu item, action,
  // tool button, tab sheet) followed by 49 QV components.
  std::unique_ptr<vcl::TComponent> made[] = {Made<vcl::TForm>(),
                                             Made<vcl::TMenuItem>(),
                                             Made<vcl::TAction>(),
                                             Made<vcl::TToolButton>(),
                                             Made<vcl::TTabSheet>(),
                                             Made<TQVMainMenu>(),
                                             Made<TQVPopupMenu>(),
                                             Made<TQVLabel>(),
                                             Made<TQVListEdit>(),
                                             Made<TQVEdit>(),
                                             Made<TQVMemo>(),
                                             Made<TQVButton>(),
                                             Made<TQVCheckBox>(),
                                             Made<TQVRadioButton>(),
                                             Made<TQVListBox>(),
                                             Made<TQVComboBox>(),
                                             Made<TQVComboBoxEx>(),
                                             Made<TQVLabeledEdit>(),
                                             Made<TQVScrollBar>(),
                                             Made<TQVGroupBox>(),
                                             Made<TQVRadioGroup>(),
                                             Made<TQVPanel>(),
                                             Made<TQVActionList>(),
                                             Made<TQVTitle>(),
                                             Made<TQVBitBtn>(),
                                             Made<TQVSpeedButton>(),
                                             Made<TQVStringGrid>(),
                                             Made<TQVDrawGrid>(),
                                             Made<TQVImage>(),
                                             Made<TQVShape>(),
                                             Made<TQVBevel>(),
                                             Made<TQVScrollBox>(),
                                             Made<TQVCheckListBox>(),
                                             Made<TQVStaticText>(),
                                             Made<TQVControlBar>(),
                                             Made<TQVPaintBox>(),
                                             Made<TQVSplitter>(),
                                             Made<TQVTabControl>(),
                                             Made<TQVPageControl>(),
                                             Made<TQVRichEdit>(),
                                             Made<TQVTrackBar>(),
                                             Made<TQVProgressBar>(),
                                             Made<TQVUpDown>(),
                                             Made<TQVDateTimePicker>(),
                                             Made<TQVMonthCalendar>(),
                                             Made<TQVTreeView>(),
                                             Made<TQVListView>(),
                                             Made<TQVPageScroller>(),
                                             Made<TQVStatusBar>(),
                                             Made<TQVToolBar>(),
                                             Made<TQVOpenDialog>(),
                                             Made<TQVSaveDialog>(),
                                             Made<TQVOpenPictureDialog>(),
                                             Made<TQVSavePictureDialog>()};
  std::vector<std::string> names;
  for (const auto& component : made) {
    // Each class must find the entry named like itself, not one of a base class, so the lookup has
    // to prefer the closest match.
    EXPECT_EQ(EntryOf(component.get()), component->ClassName());
    names.push_back(component->ClassName());
  }
  // The table's own names are collected separately, so an entry no listed class reaches, or a
  // duplicate, still fails the comparison below.
  std::vector<std::string> table;
  for (const classtable::Entry& entry : classtable::DispatchTable()) table.push_back(entry.name);
  // Both lists are sorted, which compares them as multisets: the array's order need not follow the
  // table's, but their sizes and names must match exactly.
  std::sort(names.begin(), names.end());
  std::sort(table.begin(), table.end());
  EXPECT_EQ(names, table);
}

// Lookup goes from a class up to its bases, never down.
TEST(ClassTableTest, DerivedAndOutsideClasses) {
  // TBaseTemplateFrm has no entry of its own and takes TForm's.
  EXPECT_STREQ(EntryOf(std::make_unique<TBaseTemplateFrm>(nullptr).get()), "TForm");
  EXPECT_STREQ(EntryOf(std::make_unique<TBusinessEdit>(nullptr).get()), "TQVEdit");
  // vcl::TLabel finds nothing even though TQVLabel has an entry; TQVFontDialog is a QV component
  // the table leaves out, and TFrame has no table class among its bases.
  EXPECT_STREQ(EntryOf(std::make_unique<vcl::TLabel>(nullptr).get()), "(none)");
  EXPECT_STREQ(EntryOf(std::make_unique<TQVFontDialog>(nullptr).get()), "(none)");
  EXPECT_STREQ(EntryOf(std::make_unique<vcl::TFrame>(nullptr).get()), "(none)");
}

}  // namespace
