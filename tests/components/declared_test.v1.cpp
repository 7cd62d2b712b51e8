// The declared shapes of QVBaseV1's four components on the class library's Custom bases (the
// edit, the rich edit, the combo box, the list view) and of its spreadsheet export.
// Compile-time only.
#include <string>
#include <type_traits>
#include <vector>

#include "components/excelapp.h"
#include "components/qvcombobox.h"
#include "components/qvedit.h"
#include "components/qvlistview.h"
#include "components/qvrichedit.h"
#include "components/typedinput.h"
#include "util/stlutil.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"

// The edit: EditName in the place of CtrlName, DataField, TextType, Language and CanBeEmpty,
// a check without argument, the text and its exchange with a map.
static_assert(std::is_base_of_v<vcl::TCustomEdit, TQVEdit> &&
              std::is_constructible_v<TQVEdit, vcl::TComponent*>);
static_assert(
    std::is_base_of_v<typedinput::TypedInput, TQVEdit> &&
    std::is_same_v<decltype(&TQVEdit::EditName), const vcl::AnsiString& (TQVEdit::*)() const> &&
    std::is_same_v<decltype(&TQVEdit::SetEditName), void (TQVEdit::*)(vcl::AnsiString)> &&
    std::is_same_v<decltype(&TQVEdit::SetDataField), void (typedinput::TypedInput::*)(vcl::AnsiString)> &&
    std::is_same_v<decltype(&TQVEdit::SetTextType), void (typedinput::TypedInput::*)(TTextType)> &&
    std::is_same_v<decltype(&TQVEdit::SetLanguage), void (typedinput::TypedInput::*)(TLanguageType)> &&
    std::is_same_v<decltype(&TQVEdit::SetCanBeEmpty), void (typedinput::TypedInput::*)(bool)>);
static_assert(
    std::is_same_v<decltype(static_cast<bool (TQVEdit::*)()>(&TQVEdit::Check)), bool (TQVEdit::*)()> &&
    std::is_same_v<decltype(static_cast<std::string (TQVEdit::*)()>(&TQVEdit::GetStr)),
                   std::string (TQVEdit::*)()> &&
    std::is_same_v<decltype(static_cast<void (TQVEdit::*)(const std::string&)>(&TQVEdit::Set)),
                   void (TQVEdit::*)(const std::string&)> &&
    std::is_same_v<decltype(static_cast<void (TQVEdit::*)(STLUtil::StringMap&)>(&TQVEdit::Get)),
                   void (TQVEdit::*)(STLUtil::StringMap&)> &&
    std::is_same_v<decltype(static_cast<void (TQVEdit::*)(STLUtil::StringMap&)>(&TQVEdit::Set)),
                   void (TQVEdit::*)(STLUtil::StringMap&)>);

// The rich edit: RichEditName, DataField, CanBeEmpty and Language stored; Add in its
// string-map form only.
static_assert(std::is_base_of_v<vcl::TCustomRichEdit, TQVRichEdit> &&
              std::is_constructible_v<TQVRichEdit, vcl::TComponent*>);
static_assert(
    std::is_same_v<decltype(&TQVRichEdit::Add),
                   int (TQVRichEdit::*)(const std::string&, STLUtil::StringMap&)> &&
    std::is_same_v<decltype(&TQVRichEdit::RichEditName), const vcl::AnsiString& (TQVRichEdit::*)() const> &&
    std::is_same_v<decltype(&TQVRichEdit::SetRichEditName), void (TQVRichEdit::*)(vcl::AnsiString)> &&
    std::is_same_v<decltype(&TQVRichEdit::SetDataField), void (TQVRichEdit::*)(std::string)> &&
    std::is_same_v<decltype(&TQVRichEdit::SetCanBeEmpty), void (TQVRichEdit::*)(bool)> &&
    std::is_same_v<decltype(&TQVRichEdit::SetLanguage), void (TQVRichEdit::*)(TLanguageType)>);

// The combo box: ComboBoxName in the place of CtrlName, DataField, Language and CanBeEmpty.
static_assert(std::is_base_of_v<vcl::TCustomComboBox, TQVComboBox> &&
              std::is_constructible_v<TQVComboBox, vcl::TComponent*>);
static_assert(
    std::is_same_v<decltype(&TQVComboBox::ComboBoxName), const vcl::AnsiString& (TQVComboBox::*)() const> &&
    std::is_same_v<decltype(&TQVComboBox::SetComboBoxName), void (TQVComboBox::*)(const vcl::AnsiString&)> &&
    std::is_same_v<decltype(&TQVComboBox::SetDataField), void (TQVComboBox::*)(const vcl::AnsiString&)> &&
    std::is_same_v<decltype(&TQVComboBox::SetLanguage), void (TQVComboBox::*)(TLanguageType)> &&
    std::is_same_v<decltype(&TQVComboBox::SetCanBeEmpty), void (TQVComboBox::*)(bool)>);

// The list view on the class library's Custom base; its clipboard copy takes every row.
static_assert(std::is_base_of_v<vcl::TCustomListView, TQVListView> &&
              std::is_constructible_v<TQVListView, vcl::TComponent*>);
static_assert(std::is_same_v<decltype(&TQVListView::ExportToClipboard), void (TQVListView::*)()>);

// The spreadsheet export takes rows of standard strings and no password (an earlier choice).
static_assert(std::is_same_v<decltype(&Excelapp::WriteTableToWorkbook),
                             void (*)(const std::string&, const std::vector<std::vector<std::string>>&)>);
