// The property steps, one row per case: a control of a class with design values, the records of
// its section, the code page; the values it ends with, the failure lines and the result.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bridges/langclient.h"
#include "components/qvbutton.h"
#include "components/qvcombobox.h"
#include "components/qvcomboboxex.h"
#include "components/qvedit.h"
#include "components/qvgroupbox.h"
#include "components/qvlabel.h"
#include "components/qvlistedit.h"
#include "components/qvlistview.h"
#include "components/qvmemo.h"
#include "components/qvopendialog.h"
#include "components/qvopenpicturedialog.h"
#include "components/qvradiogroup.h"
#include "components/qvstatusbar.h"
#include "components/qvtreeview.h"
#include "edition/exception.h"
#include "forms/basetemplatefrm.h"
#include "tests/support/langfixture.h"
#include "tests/support/codepagescope.h"
#include "tests/support/thrown.h"
#include "vcl/menus.h"

namespace {

using ControlValues = std::map<std::string, std::string>;
// A record of the control's section: its property and its content (none: no "content" field).
using ControlRecords = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Rows use this as the control's section key in the records and as the name inside each expected
// failure line. If the two ever differ, the records are looked up under the wrong section and
// every failure text mismatches.
constexpr char kName[] = "Ctl";  // every control's Name; the form's section is its class name

// The texts of a list joined by '|', and back.
std::string JoinedItems(const vcl::TStrings* list) {
  std::string text;
  // The texts are joined with no leading or trailing bar, so an empty list reads as "" and a list
  // of "A", "B" reads as "A|B".
  for (int i = 0; i < list->Count(); ++i) text += (i > 0 ? "|" : "") + list->Strings(i);
  return text;
}
void Fill(vcl::TStrings* list, const std::string& joined) {
  list->Clear();
  // The loop is guarded by the empty check, so "" leaves the list empty rather than adding one
  // empty item. "a||b" adds three items, the middle one empty.
  for (size_t start = 0; !joined.empty();) {
    const size_t bar = joined.find('|', start);
    // On the last piece, bar is npos, so bar - start is huge and substr takes the rest. For
    // "a?|b?" the first pass adds "a?" with start 0 and bar 2, then start becomes 3 and the second
    // pass adds "b?".
    list->Add(joined.substr(start, bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
}

// This names the list that the plain list properties ("Lines", "Items") stand for on each class.
// Any other class gets nullptr.
vcl::TStrings* ListOf(vcl::TComponent* c) {
  if (auto* memo = dynamic_cast<vcl::TCustomMemo*>(c)) return memo->Lines();
  if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(c)) return box->Items();
  if (auto* group = dynamic_cast<vcl::TCustomRadioGroup*>(c)) return group->Items();
  return nullptr;
}

// Sets a design value by the name of its property.
void Design(vcl::TComponent* c, const std::string& property, const std::string& value) {
  // This cast yields null for a menu item or a dialog, which are not controls. That is why those
  // two classes are dispatched first, before any branch dereferences control.
  auto* control = dynamic_cast<vcl::TControl*>(c);
  if (auto* item = dynamic_cast<vcl::TMenuItem*>(c)) {
    // For a menu item, any property other than "Caption" is taken as the hint.
    property == "Caption" ? item->SetCaption(value) : item->SetHint(value);
  } else if (auto* dialog = dynamic_cast<vcl::TOpenDialog*>(c)) {
    // For an open dialog, any property other than "Title" is taken as the filter.
    property == "Title" ? dialog->SetTitle(value) : dialog->SetFilter(value);
  } else if (property == "Caption" || property == "Text") {
    // "Caption" and "Text" both go through SetText, so a row may use either name for a control's
    // text.
    control->SetText(value);
  } else if (property == "Hint") {
    control->SetHint(value);
  } else if (property == "HelpKeyword") {
    control->SetHelpKeyword(value);
  } else if (property == "ImeName") {
    dynamic_cast<vcl::TWinControl*>(c)->SetImeName(value);
  } else if (property == "Size") {
    control->Font()->SetSize(std::stoi(value));
  } else if (property == "SimpleText") {
    dynamic_cast<vcl::TCustomStatusBar*>(c)->SetSimpleText(value);
  } else if (property == "CtrlName") {
    // Only a TQVEdit or a TQVMemo takes a CtrlName. For any other class the design value is
    // dropped here.
    if (auto* edit = dynamic_cast<TQVEdit*>(c)) edit->SetCtrlName(value);
    if (auto* memo = dynamic_cast<TQVMemo*>(c)) memo->SetCtrlName(value);
  } else if (property == "ItemIndex") {
    dynamic_cast<vcl::TCustomComboBox*>(c)->SetItemIndex(std::stoi(value));
  } else if (property == "ItemsEx") {
    auto* box = dynamic_cast<vcl::TCustomComboBoxEx*>(c);
    // The value is ignored, and three fixed captions are appended on each call. That is why the
    // combo box ex row designs "ItemsEx" as "" and still expects "a?|B|c?" after one record.
    for (const char* caption : {"a?", "b?", "c?"}) box->ItemsEx()->AddItem(caption);
  } else if (property == "Columns") {
    auto* view = dynamic_cast<vcl::TCustomListView*>(c);
    // The value is ignored here too, and two fixed columns are added. In the list view row,
    // "Columns.0" set to empty then reads back as "|c1?".
    for (const char* caption : {"c0?", "c1?"}) view->Columns()->Add()->SetCaption(caption);
  } else {
    // What is left are the list properties. Their value is split on '|' into the control's list,
    // as ListOf picks it.
    Fill(ListOf(c), value);
  }
}

// Reads a value by the name of its property.
std::string Observe(vcl::TComponent* c, const std::string& property) {
  // As in Design, this is null for menu items and dialogs, and those are answered first.
  auto* control = dynamic_cast<vcl::TControl*>(c);
  if (auto* item = dynamic_cast<vcl::TMenuItem*>(c))
    return property == "Caption" ? item->Caption() : item->Hint();
  if (auto* dialog = dynamic_cast<vcl::TOpenDialog*>(c))
    return property == "Title" ? dialog->Title() : dialog->Filter();
  if (property == "Caption" || property == "Text") return control->Text();
  if (property == "Hint") return control->Hint();
  if (property == "HelpKeyword") return control->HelpKeyword();
  if (property == "ImeName") return dynamic_cast<vcl::TWinControl*>(c)->ImeName();
  // "Charset" and "ParentFont" are only read, never designed. Rows use them to check what the
  // steps themselves set.
  if (property == "Charset") return std::to_string(control->Font()->Charset());
  if (property == "Size") return std::to_string(control->Font()->Size());
  if (property == "ParentFont") return control->ParentFont() ? "true" : "false";
  if (property == "SimpleText") return dynamic_cast<vcl::TCustomStatusBar*>(c)->SimpleText();
  // The language is read as a number, and only for the three classes below.
  if (property == "Language") {
    if (auto* edit = dynamic_cast<TQVEdit*>(c)) return std::to_string(edit->Language());
    if (auto* memo = dynamic_cast<TQVMemo*>(c)) return std::to_string(memo->Language());
    if (auto* view = dynamic_cast<TQVListView*>(c)) return std::to_string(view->Language());
  }
  if (property == "CtrlName") {
    if (auto* edit = dynamic_cast<TQVEdit*>(c)) return edit->CtrlName();
    if (auto* memo = dynamic_cast<TQVMemo*>(c)) return memo->CtrlName();
  }
  // "Str" reads the combo box's own string, kept apart from its item texts.
  if (property == "Str") return dynamic_cast<TQVComboBox*>(c)->GetAnsiString();
  if (property == "ItemIndex") return std::to_string(dynamic_cast<vcl::TCustomComboBox*>(c)->ItemIndex());
  if (property == "ItemsEx") {
    std::string text;
    auto* items = dynamic_cast<vcl::TCustomComboBoxEx*>(c)->ItemsEx();
    for (int i = 0; i < items->Count(); ++i) text += (i > 0 ? "|" : "") + items->Items(i)->Caption();
    return text;
  }
  if (property == "Columns") {
    std::string text;
    auto* columns = dynamic_cast<vcl::TCustomListView*>(c)->Columns();
    for (int i = 0; i < columns->Count(); ++i) text += (i > 0 ? "|" : "") + columns->Items(i)->Caption();
    return text;
  }
  // Any other name reads the control's list, joined with '|' the same way Design's Fill splits it.
  return JoinedItems(ListOf(c));
}

template <class T>
std::function<vcl::TComponent*()> MakeControl() {
  // Each control is made with no owner, so nothing else deletes it. The test takes ownership in a
  // unique_ptr.
  return [] { return new T(nullptr); };
}

// One case of the parameterized test, carrying the control to build, its inputs, and all three
// kinds of expected outcome.
struct StepRow {
  const char* what;
  std::function<vcl::TComponent*()> make;
  // Design values are applied in this order, which matters where one depends on another. For
  // example, ItemIndex must come after the Items it indexes.
  std::vector<std::pair<std::string, std::string>> design;  // in order
  // These are appended to the control's section in this order. A nullopt content makes a record
  // with no "content" field at all.
  ControlRecords records;
  unsigned codePage;
  // Only the properties listed here are observed after the steps, and each one must match exactly.
  ControlValues expected;
  // Each name becomes one full failure line through Failure. The error list must equal them in
  // count and order.
  std::vector<std::string> failures;  // the property names of the failure lines, in order
  // This is the bool that SetComponetsStrings is expected to return.
  bool result;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing row is reported by its
// description and not as raw bytes.
void PrintTo(const StepRow& row, std::ostream* os) { *os << row.what; }

std::string Failure(const std::string& property) {
  // This builds the exact failure line the form is expected to log, with kName in place.
  return "Control Ctl property " + property + " set failed.";
}

// The expected values of each row name only the properties worth checking. Anything unlisted is
// not observed.
const StepRow kRows[] = {
    {"a label's caption, an empty design Hint kept although a record holds one",
     MakeControl<TQVLabel>(),
     {{"Caption", "c?"}, {"Size", "12"}},
     {{"Caption", "Label"}, {"Hint", "never"}},
     936,
     {{"Caption", "Label"}, {"Hint", ""}, {"Charset", "134"}, {"Size", "9"}},
     {},
     true},
    {"a button whose caption record is empty keeps its caption; its later steps still run",
     MakeControl<TQVButton>(),
     {{"Caption", "Ok?"}, {"Hint", "h?"}, {"HelpKeyword", "k?"}},
     {{"Caption", ""}, {"Hint", "Save"}},
     936,
     {{"Caption", "Ok?"}, {"Hint", "Save"}, {"HelpKeyword", "k?"}},
     {"Caption", "HelpKeyword"},
     false},
    {"a memo's three lines all replaced",
     MakeControl<TQVMemo>(),
     {{"Lines", "a?|b?|c?"}},
     {{"Lines.0", "A"}, {"Lines.1", "B"}, {"Lines.2", "C"}},
     936,
     {{"Lines", "A|B|C"}},
     {},
     true},
    {"a memo with Lines.0, .2, .5: the count passes, line 0 replaced, stops at line 1",
     MakeControl<TQVMemo>(),
     {{"Lines", "a?|b?|c?"}},
     {{"Lines.0", "A"}, {"Lines.2", "C"}, {"Lines.5", "F"}},
     936,
     {{"Lines", "A|b?|c?"}},
     {"Lines"},
     false},
    {"a memo line whose content holds a line break becomes two lines; the count, asked again, "
     "finds no record for the last line",
     MakeControl<TQVMemo>(),
     {{"Lines", "a?|b?|c?"}},
     {{"Lines.0", "A"}, {"Lines.1", "B\r\nX"}, {"Lines.2", "C"}},
     936,
     {{"Lines", "A|B|C|c?"}},
     {"Lines"},
     false},
    {"a memo with a record Lines besides .0 to .2 fails on the count and keeps every line",
     MakeControl<TQVMemo>(),
     {{"Lines", "a?|b?|c?"}},
     {{"Lines", "x"}, {"Lines.0", "A"}, {"Lines.1", "B"}, {"Lines.2", "C"}},
     936,
     {{"Lines", "a?|b?|c?"}},
     {"Lines"},
     false},
    {"a memo without lines or records", MakeControl<TQVMemo>(), {}, {}, 936, {{"Lines", ""}}, {}, true},
    {"a memo without lines and a record Lines.0",
     MakeControl<TQVMemo>(),
     {},
     {{"Lines.0", "A"}},
     936,
     {{"Lines", ""}},
     {"Lines"},
     false},
    {"a memo's CtrlName and ImeName; its records' Lines counted without those of other properties",
     MakeControl<TQVMemo>(),
     {{"CtrlName", "n?"}, {"ImeName", "ime"}, {"Lines", "a?"}},
     {{"CtrlName", "Memo name"}, {"Lines.0", "A"}},
     950,
     {{"CtrlName", "Memo name"}, {"ImeName", ""}, {"Lines", "A"}, {"Language", "2"}, {"Charset", "136"}},
     {},
     true},
    {"a combo box ex with three items and only ItemsEx.1.Caption",
     MakeControl<TQVComboBoxEx>(),
     {{"ItemsEx", ""}},
     {{"ItemsEx.1.Caption", "B"}},
     936,
     {{"ItemsEx", "a?|B|c?"}},
     {},
     true},
    {"a list view whose Columns.0 is empty gets an empty caption",
     MakeControl<TQVListView>(),
     {{"Columns", ""}},
     {{"Columns.0", ""}},
     437,
     {{"Columns", "|c1?"}, {"Language", "0"}, {"Charset", "0"}, {"Size", "9"}},
     {},
     true},
    {"a combo box: Str meets the new text while the items hold their design texts",
     MakeControl<TQVComboBox>(),
     {{"Items", "Alpha|Beta"}, {"ItemIndex", "0"}},
     {{"Str", "Beta"}, {"Items.0", "A2"}, {"Items.1", "B2"}},
     936,
     {{"ItemIndex", "1"}, {"Items", "A2|B2"}},
     {},
     true},
    {"a combo box's Items counted with a record ItemsEx.0.Caption fail on the count",
     MakeControl<TQVComboBox>(),
     {{"Items", "a?"}},
     {{"Items.0", "A"}, {"ItemsEx.0.Caption", "X"}},
     936,
     {{"Items", "a?"}},
     {"Items"},
     false},
    {"a record without content is skipped for a later one of the same property",
     MakeControl<TQVEdit>(),
     {{"Text", "t?"}, {"Hint", "h?"}},
     {{"Text", std::nullopt}, {"Text", "T"}, {"Hint", std::nullopt}},
     936,
     {{"Text", "T"}, {"Hint", "h?"}},
     {"Hint"},
     false},
    {"an edit's CtrlName without a record fails",
     MakeControl<TQVEdit>(),
     {{"CtrlName", "n?"}},
     {},
     936,
     {{"CtrlName", "n?"}, {"Language", "1"}},
     {"CtrlName"},
     false},
    {"a list edit has no CtrlName step and clears its ImeName",
     MakeControl<TQVListEdit>(),
     {{"CtrlName", "n?"}, {"ImeName", "ime"}},
     {},
     936,
     {{"CtrlName", "n?"}, {"ImeName", ""}},
     {},
     true},
    {"a group box sets ParentFont last",
     MakeControl<TQVGroupBox>(),
     {{"Caption", "g?"}},
     {{"Caption", "Group"}},
     936,
     {{"Caption", "Group"}, {"ParentFont", "true"}},
     {},
     true},
    {"a radio group ends with its items",
     MakeControl<TQVRadioGroup>(),
     {{"Caption", "g?"}, {"Items", "x?|y?"}},
     {{"Caption", "Group"}, {"Items.1", "Y"}, {"Items.0", "X"}},
     936,
     {{"Caption", "Group"}, {"Items", "X|Y"}},
     {},
     true},
    {"a status bar's SimpleText",
     MakeControl<TQVStatusBar>(),
     {{"SimpleText", "s?"}},
     {{"SimpleText", "Ready"}},
     936,
     {{"SimpleText", "Ready"}},
     {},
     true},
    {"a menu item's caption and hint",
     MakeControl<vcl::TMenuItem>(),
     {{"Caption", "File?"}, {"Hint", "h?"}},
     {{"Caption", "File"}},
     936,
     {{"Caption", "File"}, {"Hint", "h?"}},
     {"Hint"},
     false},
    {"a picture dialog without a Filter record ends with an empty Filter",
     MakeControl<TQVOpenPictureDialog>(),
     {{"Title", "t?"}, {"Filter", "*.bmp"}},
     {{"Title", "Open"}},
     936,
     {{"Title", "Open"}, {"Filter", ""}},
     {},
     true},
    {"an open dialog without a Filter record keeps it",
     MakeControl<TQVOpenDialog>(),
     {{"Title", "t?"}, {"Filter", "*.txt"}},
     {{"Title", "Open"}},
     936,
     {{"Title", "Open"}, {"Filter", "*.txt"}},
     {"Filter"},
     false},
    {"a tree view has no charset step: with code page 1252 its texts apply and its size stays",
     MakeControl<TQVTreeView>(),
     {{"Hint", "h?"}, {"Size", "12"}},
     {{"Hint", "Tree"}},
     1252,
     {{"Hint", "Tree"}, {"Size", "12"}},
     {},
     true},
};

// This joins the language library fixture with GoogleTest's parameter support, so each row runs
// against a loaded library.
class PropertyStepsTest : public LanguageLibraryTest, public ::testing::WithParamInterface<StepRow> {};

TEST_P(PropertyStepsTest, Row) {
  const StepRow& row = GetParam();
  // The library is loaded before the code page is set and before the form is built, so the steps
  // below can query it.
  Load();
  // The scope object holds the row's code page for the rest of the test body.
  testsupport::CodePageScope codePage(row.codePage);
  // The form runs the steps. Its own name differs from the control's, so the failure lines in rows
  // name "Ctl".
  TBaseTemplateFrm form(nullptr);
  form.SetName("Form");
  std::unique_ptr<vcl::TComponent> control(row.make());
  // The name must equal kName for the section lookup and for the expected failure text to line up.
  control->SetName(kName);
  for (const auto& [property, value] : row.design) Design(control.get(), property, value);
  QVIniPlus resources;
  // Every record goes into the kName section with matching "control" and "property" fields. A
  // "content" field is added only when the row gives one.
  for (const auto& [property, content] : row.records) {
    QVProperty record;
    record["control"] = kName;
    record["property"] = property;
    if (content) record["content"] = *content;
    resources[kName].push_back(record);
  }

  // The result is checked first, but the value and failure checks below still run when it differs.
  // This is because EXPECT rather than ASSERT is used.
  EXPECT_EQ(form.SetComponetsStrings(resources, control.get()), row.result);
  for (const auto& [property, value] : row.expected) {
    // The property name is streamed into the message, so a mismatch shows which property failed.
    EXPECT_EQ(Observe(control.get(), property), value) << property;
  }
  std::vector<std::string> failures;
  for (const std::string& property : row.failures) failures.push_back(Failure(property));
  // The whole error list is compared as a vector. An extra, missing or reordered line fails the
  // row.
  EXPECT_EQ(std::vector<std::string>(form.ErrorList().begin(), form.ErrorList().end()), failures);
}

// One test runs per element of kRows, each printed through PrintTo.
INSTANTIATE_TEST_SUITE_P(Rows, PropertyStepsTest, ::testing::ValuesIn(kRows));

class CodePageStepsTest : public LanguageLibraryTest {};

// A code page the system does not work with stops a row at its first charset or language step,
// keeping what the earlier steps did; so the form's own row changes nothing of the form.
TEST_F(CodePageStepsTest, AnUnsupportedCodePageThrowsAtTheFirstCodePageStep) {
  Load();
  testsupport::CodePageScope codePage(1252);
  TBaseTemplateFrm form(nullptr);
  form.SetName("Form");
  form.SetCaption("f?");
  // The charset is set explicitly so the check below can prove the throwing step left it
  // unchanged.
  form.Font()->SetCharset(vcl::DEFAULT_CHARSET);
  QVIniPlus resources;
  QVProperty caption;
  caption["property"] = "Caption";
  caption["content"] = "Form";
  // The form's section is its class name. This record holds no "control" field.
  resources["TBaseTemplateFrm"].push_back(caption);
  // Thrown runs the call and returns the message it threw. The caption record would have applied,
  // but it is never reached.
  EXPECT_EQ(testsupport::Thrown([&] { form.SetComponetsStrings(resources, &form); }),
            "Unsupported charset:1252");
  EXPECT_EQ(form.Caption(), "f?");
  EXPECT_EQ(form.Font()->Charset(), vcl::DEFAULT_CHARSET);

  // The edit's row begins with Language: the same, its text untouched.
  TQVEdit edit(nullptr);
  edit.SetText("t?");
  // The same resources are used with an unnamed edit. The throw comes before any record matters,
  // so the edit's missing section makes no difference.
  EXPECT_THROW(form.SetComponetsStrings(resources, &edit), TException);
  EXPECT_EQ(edit.Text(), "t?");
  // A thrown step adds no failure line, so the list stays empty after both throws.
  EXPECT_TRUE(form.ErrorList().empty());
}

// The form's caption comes from the section of its class name; its failure line names its Name.
TEST_F(CodePageStepsTest, TheFormIsLookedUpByItsClassNameAndReportedByItsName) {
  Load();
  TBaseTemplateFrm form(nullptr);
  form.SetName("Form");
  form.SetCaption("f?");
  form.SetHint("h?");
  QVIniPlus resources;
  QVProperty caption;
  caption["property"] = "Caption";
  caption["content"] = "Form caption";
  // Only this section, keyed by the class name, feeds the form's caption.
  resources["TBaseTemplateFrm"].push_back(caption);
  QVProperty hint;
  hint["property"] = "Hint";
  hint["content"] = "not for the form";
  // A section keyed by the form's Name is not read for the form. So the hint keeps "h?" and its
  // step fails.
  resources["Form"].push_back(hint);

  // A single failed step makes the whole call return false, even though the caption applied.
  EXPECT_FALSE(form.SetComponetsStrings(resources, &form));
  EXPECT_EQ(form.Caption(), "Form caption");
  EXPECT_EQ(form.Hint(), "h?");
  EXPECT_EQ(std::vector<std::string>(form.ErrorList().begin(), form.ErrorList().end()),
            std::vector<std::string>{"Control Form property Hint set failed."});
}

// The code page unset (-1) and a failing query: the first as an unsupported code page, the
// second with the client's text.
TEST_F(CodePageStepsTest, AnUnsetCodePageAndAFailingQuery) {
  // Load returns a handle on the language library, used below to make its next charset query fail.
  const WordhoardControl library = Load();
  TBaseTemplateFrm form(nullptr);
  TQVLabel label(nullptr);
  // Empty resources are enough, because both expected throws come from the charset query before
  // any record is looked up.
  const auto apply = [&] { form.SetComponetsStrings(QVIniPlus(), &label); };
  // The two FailNext calls differ only in their second argument. Each assertion checks the message
  // that argument leads to.
  library.FailNext("GetCurrentCharset", 0);
  EXPECT_EQ(testsupport::Thrown(apply), "Unsupported charset:-1");
  library.FailNext("GetCurrentCharset", 3);
  EXPECT_EQ(testsupport::Thrown(apply), "Get current charset failed.");
}

}  // namespace
