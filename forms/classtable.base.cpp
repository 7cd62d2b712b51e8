/*
 * Lists the property steps of each control class in the order they run, and finds the entry for a
 * component. FindEntry walks the class chain from the component's own class toward the root and
 * returns the first class the table lists, so the most derived listed class wins wherever it
 * stands in the table. Lookups binary-search a by-name index that is sorted once, on first use.
 */
#include "forms/internal/classtable.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace classtable {
namespace {

using enum Step;

// The rows, each the steps of its classes in the order they run.
constexpr std::array<Step, 5> kFormRow = {kFontCharset, kCaption, kHint, kHelpKeyword, kFontSize};
// Menu items and tool buttons take only a caption and a hint, with no font step.
constexpr std::array<Step, 2> kCaptionHintRow = {kCaption, kHint};
// Labels run ParentFont after the caption and before the hint; buttons and check boxes run it
// first, and group boxes run it last.
constexpr std::array<Step, 6> kLabelRow = {kFontCharset, kCaption,     kParentFont,
                                           kHint,        kHelpKeyword, kFontSize};
// Edits and labeled edits set the language first, the text after the font size, and CtrlName last.
constexpr std::array<Step, 8> kEditRow = {kLanguage, kFontCharset, kHint,    kHelpKeyword,
                                          kFontSize, kText,        kImeName, kCtrlName};
// List edits, which FindEntry reaches before the edit they derive from, have no CtrlName step, run
// ImeName before the font size, and set the text last.
constexpr std::array<Step, 7> kListEditRow = {kLanguage, kFontCharset, kHint, kHelpKeyword,
                                              kImeName,  kFontSize,    kText};
// The rich edit row has the same steps as this one, but with ImeName before FontSize; Lines comes
// last in both.
constexpr std::array<Step, 8> kMemoRow = {kLanguage, kFontCharset, kHint,     kHelpKeyword,
                                          kFontSize, kImeName,     kCtrlName, kLines};
constexpr std::array<Step, 8> kRichEditRow = {kLanguage, kFontCharset, kHint,     kHelpKeyword,
                                              kImeName,  kFontSize,    kCtrlName, kLines};
constexpr std::array<Step, 6> kButtonRow = {kParentFont, kFontCharset, kFontSize,
                                            kCaption,    kHint,        kHelpKeyword};
constexpr std::array<Step, 6> kCheckBoxRow = {kParentFont, kFontCharset, kCaption,
                                              kHint,       kHelpKeyword, kFontSize};
// Check list boxes run the same steps as list boxes, but with ImeName after the help keyword;
// Items comes last in both.
constexpr std::array<Step, 6> kListBoxRow = {kFontCharset, kImeName, kHint, kHelpKeyword, kFontSize, kItems};
constexpr std::array<Step, 6> kCheckListBoxRow = {kFontCharset, kHint,     kHelpKeyword,
                                                  kImeName,     kFontSize, kItems};
// Combo boxes run Str before ImeName and CtrlName, and Items last; the extended combo box differs
// only in taking ItemsExCaptions where this row has Items.
constexpr std::array<Step, 9> kComboBoxRow = {kLanguage, kFontCharset, kHint,     kHelpKeyword, kFontSize,
                                              kStr,      kImeName,     kCtrlName, kItems};
constexpr std::array<Step, 9> kComboBoxExRow = {
    kLanguage, kFontCharset, kHint, kHelpKeyword, kFontSize, kStr, kImeName, kCtrlName, kItemsExCaptions};
// Group boxes and panels; the radio group row is these steps with Items added at the end.
constexpr std::array<Step, 6> kGroupBoxRow = {kFontCharset, kHint,    kFontSize,
                                              kHelpKeyword, kCaption, kParentFont};
constexpr std::array<Step, 7> kRadioGroupRow = {kFontCharset, kHint,       kFontSize, kHelpKeyword,
                                                kCaption,     kParentFont, kItems};
constexpr std::array<Step, 2> kTitleRow = {kFontCharset, kCaption};
// Shared by bit buttons, speed buttons, static texts, tool bars and tab sheets.
constexpr std::array<Step, 6> kBitBtnRow = {kFontCharset, kHint,       kHelpKeyword,
                                            kCaption,     kParentFont, kFontSize};
constexpr std::array<Step, 4> kContainerRow = {kFontCharset, kHint, kHelpKeyword, kFontSize};
constexpr std::array<Step, 5> kDateRow = {kFontCharset, kHint, kHelpKeyword, kImeName, kFontSize};
constexpr std::array<Step, 3> kTreeViewRow = {kHint, kHelpKeyword, kFontSize};
constexpr std::array<Step, 6> kListViewRow = {kLanguage,    kFontCharset, kHint,
                                              kHelpKeyword, kFontSize,    kColumnsCaptions};
constexpr std::array<Step, 5> kStatusBarRow = {kFontCharset, kHint, kHelpKeyword, kSimpleText, kFontSize};
// Controls without a text of their own, such as scroll bars, images, shapes and bevels, get the
// hint and the help keyword only.
constexpr std::array<Step, 2> kHintOnlyRow = {kHint, kHelpKeyword};
constexpr std::array<Step, 2> kFileDialogRow = {kTitle, kFilter};
// Picture dialogs take the picture filter step in place of the plain filter.
constexpr std::array<Step, 2> kPictureDialogRow = {kTitle, kPictureFilter};

// The span views the row array itself, so each row must outlive the table; every row here is a
// namespace-scope constant.
template <size_t N>
constexpr Entry Row(const char* name, const std::array<Step, N>& row) {
  return Entry{name, std::span<const Step>(row)};
}
// An entry with an empty row: the class is found, so the walk up the chain stops there, and no
// step runs.
constexpr Entry NoSteps(const char* name) { return Entry{name, std::span<const Step>()}; }

// The dispatch table: a list edit before the edit it derives from; no other class of the table
// derives from another.
constexpr std::array<Entry, 54> kDispatch = {
    Row("TForm", kFormRow),
    NoSteps("TQVMainMenu"),
    NoSteps("TQVPopupMenu"),
    Row("TMenuItem", kCaptionHintRow),
    Row("TQVLabel", kLabelRow),
    Row("TQVListEdit", kListEditRow),
    Row("TQVEdit", kEditRow),
    Row("TQVMemo", kMemoRow),
    Row("TQVButton", kButtonRow),
    Row("TQVCheckBox", kCheckBoxRow),
    Row("TQVRadioButton", kCheckBoxRow),
    Row("TQVListBox", kListBoxRow),
    Row("TQVComboBox", kComboBoxRow),
    Row("TQVComboBoxEx", kComboBoxExRow),
    Row("TQVLabeledEdit", kEditRow),
    Row("TQVScrollBar", kHintOnlyRow),
    Row("TQVGroupBox", kGroupBoxRow),
    Row("TQVRadioGroup", kRadioGroupRow),
    Row("TQVPanel", kGroupBoxRow),
    NoSteps("TQVActionList"),
    NoSteps("TAction"),
    Row("TQVTitle", kTitleRow),
    Row("TQVBitBtn", kBitBtnRow),
    Row("TQVSpeedButton", kBitBtnRow),
    Row("TQVStringGrid", kContainerRow),
    Row("TQVDrawGrid", kContainerRow),
    Row("TQVImage", kHintOnlyRow),
    Row("TQVShape", kHintOnlyRow),
    Row("TQVBevel", kHintOnlyRow),
    Row("TQVScrollBox", kContainerRow),
    Row("TQVCheckListBox", kCheckListBoxRow),
    Row("TQVStaticText", kBitBtnRow),
    Row("TQVControlBar", kHintOnlyRow),
    Row("TQVPaintBox", kHintOnlyRow),
    Row("TQVSplitter", kHintOnlyRow),
    Row("TQVTabControl", kContainerRow),
    Row("TQVPageControl", kContainerRow),
    Row("TQVRichEdit", kRichEditRow),
    Row("TQVTrackBar", kHintOnlyRow),
    Row("TQVProgressBar", kHintOnlyRow),
    Row("TQVUpDown", kHintOnlyRow),
    Row("TQVDateTimePicker", kDateRow),
    Row("TQVMonthCalendar", kDateRow),
    Row("TQVTreeView", kTreeViewRow),
    Row("TQVListView", kListViewRow),
    Row("TQVPageScroller", kContainerRow),
    Row("TQVStatusBar", kStatusBarRow),
    Row("TQVToolBar", kBitBtnRow),
    Row("TToolButton", kCaptionHintRow),
    Row("TTabSheet", kBitBtnRow),
    Row("TQVOpenDialog", kFileDialogRow),
    Row("TQVSaveDialog", kFileDialogRow),
    Row("TQVOpenPictureDialog", kPictureDialogRow),
    Row("TQVSavePictureDialog", kPictureDialogRow),
};

}  // namespace

std::span<const Entry> DispatchTable() { return kDispatch; }

// Example: a class derived from TQVEdit that the table does not name is matched at TQVEdit and
// takes the edit row. A dialog derived through TBaseTemplateFrm reaches TForm. The result is null
// when no class of the chain is listed.
const Entry* FindEntry(const vcl::TComponent* component) {
  // The table's entries by name, for the walk up a class chain.
  static const std::array<const Entry*, kDispatch.size()> byName = [] {
    std::array<const Entry*, kDispatch.size()> sorted;
    for (size_t i = 0; i < kDispatch.size(); ++i) sorted[i] = &kDispatch[i];
    // The index is sorted in byte order, the same order the search below compares in.
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry* a, const Entry* b) { return std::string_view(a->name) < b->name; });
    return sorted;
  }();
  for (vcl::TClass c = component->ClassType(); c != nullptr; c = c->ClassParent()) {
    const std::string name = c->ClassName();
    const auto found =
        std::lower_bound(byName.begin(), byName.end(), name,
                         [](const Entry* entry, const std::string& n) { return entry->name < n; });
    // lower_bound gives the first name not below the class name; only an exact match counts, and
    // otherwise the walk moves on to the parent class.
    if (found != byName.end() && (*found)->name == name) return *found;
  }
  return nullptr;
}

}  // namespace classtable
