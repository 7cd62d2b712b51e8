#include "forms/internal/classtable.h"

#include <array>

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
#include "vcl/actnlist.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"

namespace classtable {
namespace {

using enum Step;

// The rows, each the steps of its classes in the order they run.
constexpr std::array<Step, 5> kFormRow = {kFontCharset, kCaption, kHint, kHelpKeyword, kFontSize};
constexpr std::array<Step, 2> kCaptionHintRow = {kCaption, kHint};
constexpr std::array<Step, 6> kLabelRow = {kFontCharset, kCaption,     kParentFont,
                                           kHint,        kHelpKeyword, kFontSize};
constexpr std::array<Step, 8> kEditRow = {kLanguage, kFontCharset, kHint,    kHelpKeyword,
                                          kFontSize, kText,        kImeName, kCtrlName};
constexpr std::array<Step, 7> kListEditRow = {kLanguage, kFontCharset, kHint, kHelpKeyword,
                                              kImeName,  kFontSize,    kText};
constexpr std::array<Step, 8> kMemoRow = {kLanguage, kFontCharset, kHint,     kHelpKeyword,
                                          kFontSize, kImeName,     kCtrlName, kLines};
constexpr std::array<Step, 8> kRichEditRow = {kLanguage, kFontCharset, kHint,     kHelpKeyword,
                                              kImeName,  kFontSize,    kCtrlName, kLines};
constexpr std::array<Step, 6> kButtonRow = {kParentFont, kFontCharset, kFontSize,
                                            kCaption,    kHint,        kHelpKeyword};
constexpr std::array<Step, 6> kCheckBoxRow = {kParentFont, kFontCharset, kCaption,
                                              kHint,       kHelpKeyword, kFontSize};
constexpr std::array<Step, 6> kListBoxRow = {kFontCharset, kImeName, kHint, kHelpKeyword, kFontSize, kItems};
constexpr std::array<Step, 6> kCheckListBoxRow = {kFontCharset, kHint,     kHelpKeyword,
                                                  kImeName,     kFontSize, kItems};
constexpr std::array<Step, 9> kComboBoxRow = {kLanguage, kFontCharset, kHint,     kHelpKeyword, kFontSize,
                                              kStr,      kImeName,     kCtrlName, kItems};
constexpr std::array<Step, 9> kComboBoxExRow = {
    kLanguage, kFontCharset, kHint, kHelpKeyword, kFontSize, kStr, kImeName, kCtrlName, kItemsExCaptions};
constexpr std::array<Step, 6> kGroupBoxRow = {kFontCharset, kHint,    kFontSize,
                                              kHelpKeyword, kCaption, kParentFont};
constexpr std::array<Step, 7> kRadioGroupRow = {kFontCharset, kHint,       kFontSize, kHelpKeyword,
                                                kCaption,     kParentFont, kItems};
constexpr std::array<Step, 2> kTitleRow = {kFontCharset, kCaption};
constexpr std::array<Step, 6> kBitBtnRow = {kFontCharset, kHint,       kHelpKeyword,
                                            kCaption,     kParentFont, kFontSize};
constexpr std::array<Step, 4> kContainerRow = {kFontCharset, kHint, kHelpKeyword, kFontSize};
constexpr std::array<Step, 5> kDateRow = {kFontCharset, kHint, kHelpKeyword, kImeName, kFontSize};
constexpr std::array<Step, 3> kTreeViewRow = {kHint, kHelpKeyword, kFontSize};
constexpr std::array<Step, 6> kListViewRow = {kLanguage,    kFontCharset, kHint,
                                              kHelpKeyword, kFontSize,    kColumnsCaptions};
constexpr std::array<Step, 5> kStatusBarRow = {kFontCharset, kHint, kHelpKeyword, kSimpleText, kFontSize};
constexpr std::array<Step, 2> kHintOnlyRow = {kHint, kHelpKeyword};
constexpr std::array<Step, 2> kFileDialogRow = {kTitle, kFilter};
constexpr std::array<Step, 2> kPictureDialogRow = {kTitle, kPictureFilter};

template <class T>
bool IsA(const vcl::TComponent* component) {
  return dynamic_cast<const T*>(component) != nullptr;
}

template <class T, size_t N>
constexpr Entry Row(const char* name, const std::array<Step, N>& row) {
  return Entry{name, &IsA<T>, std::span<const Step>(row)};
}
template <class T>
constexpr Entry NoSteps(const char* name) {
  return Entry{name, &IsA<T>, std::span<const Step>()};
}

// The dispatch table: a list edit before the edit it derives from; no other class of the table
// derives from another.
const std::array<Entry, 54> kDispatch = {
    Row<vcl::TForm>("TForm", kFormRow),
    NoSteps<TQVMainMenu>("TQVMainMenu"),
    NoSteps<TQVPopupMenu>("TQVPopupMenu"),
    Row<vcl::TMenuItem>("TMenuItem", kCaptionHintRow),
    Row<TQVLabel>("TQVLabel", kLabelRow),
    Row<TQVListEdit>("TQVListEdit", kListEditRow),
    Row<TQVEdit>("TQVEdit", kEditRow),
    Row<TQVMemo>("TQVMemo", kMemoRow),
    Row<TQVButton>("TQVButton", kButtonRow),
    Row<TQVCheckBox>("TQVCheckBox", kCheckBoxRow),
    Row<TQVRadioButton>("TQVRadioButton", kCheckBoxRow),
    Row<TQVListBox>("TQVListBox", kListBoxRow),
    Row<TQVComboBox>("TQVComboBox", kComboBoxRow),
    Row<TQVComboBoxEx>("TQVComboBoxEx", kComboBoxExRow),
    Row<TQVLabeledEdit>("TQVLabeledEdit", kEditRow),
    Row<TQVScrollBar>("TQVScrollBar", kHintOnlyRow),
    Row<TQVGroupBox>("TQVGroupBox", kGroupBoxRow),
    Row<TQVRadioGroup>("TQVRadioGroup", kRadioGroupRow),
    Row<TQVPanel>("TQVPanel", kGroupBoxRow),
    NoSteps<TQVActionList>("TQVActionList"),
    NoSteps<vcl::TAction>("TAction"),
    Row<TQVTitle>("TQVTitle", kTitleRow),
    Row<TQVBitBtn>("TQVBitBtn", kBitBtnRow),
    Row<TQVSpeedButton>("TQVSpeedButton", kBitBtnRow),
    Row<TQVStringGrid>("TQVStringGrid", kContainerRow),
    Row<TQVDrawGrid>("TQVDrawGrid", kContainerRow),
    Row<TQVImage>("TQVImage", kHintOnlyRow),
    Row<TQVShape>("TQVShape", kHintOnlyRow),
    Row<TQVBevel>("TQVBevel", kHintOnlyRow),
    Row<TQVScrollBox>("TQVScrollBox", kContainerRow),
    Row<TQVCheckListBox>("TQVCheckListBox", kCheckListBoxRow),
    Row<TQVStaticText>("TQVStaticText", kBitBtnRow),
    Row<TQVControlBar>("TQVControlBar", kHintOnlyRow),
    Row<TQVPaintBox>("TQVPaintBox", kHintOnlyRow),
    Row<TQVSplitter>("TQVSplitter", kHintOnlyRow),
    Row<TQVTabControl>("TQVTabControl", kContainerRow),
    Row<TQVPageControl>("TQVPageControl", kContainerRow),
    Row<TQVRichEdit>("TQVRichEdit", kRichEditRow),
    Row<TQVTrackBar>("TQVTrackBar", kHintOnlyRow),
    Row<TQVProgressBar>("TQVProgressBar", kHintOnlyRow),
    Row<TQVUpDown>("TQVUpDown", kHintOnlyRow),
    Row<TQVDateTimePicker>("TQVDateTimePicker", kDateRow),
    Row<TQVMonthCalendar>("TQVMonthCalendar", kDateRow),
    Row<TQVTreeView>("TQVTreeView", kTreeViewRow),
    Row<TQVListView>("TQVListView", kListViewRow),
    Row<TQVPageScroller>("TQVPageScroller", kContainerRow),
    Row<TQVStatusBar>("TQVStatusBar", kStatusBarRow),
    Row<TQVToolBar>("TQVToolBar", kBitBtnRow),
    Row<vcl::TToolButton>("TToolButton", kCaptionHintRow),
    Row<vcl::TTabSheet>("TTabSheet", kBitBtnRow),
    Row<TQVOpenDialog>("TQVOpenDialog", kFileDialogRow),
    Row<TQVSaveDialog>("TQVSaveDialog", kFileDialogRow),
    Row<TQVOpenPictureDialog>("TQVOpenPictureDialog", kPictureDialogRow),
    Row<TQVSavePictureDialog>("TQVSavePictureDialog", kPictureDialogRow),
};

}  // namespace

std::span<const Entry> DispatchTable() { return kDispatch; }

const Entry* FindEntry(const vcl::TComponent* component) {
  for (const Entry& entry : kDispatch) {
    if (entry.matches(component)) return &entry;
  }
  return nullptr;
}

}  // namespace classtable
