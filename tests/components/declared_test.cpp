// The declared shapes of the input components both editions hold: the balloon tip, the
// message pool and the shared tip, the components' enumerations, the text-type checkers and
// amount texts, and the spreadsheet export's steps. Compile-time only.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "components/balloontip.h"
#include "components/componentsbase.h"
#include "components/excelapp.h"
#include "components/msgpool.h"
#include "components/qvcombobox.h"
#include "components/qvlistview.h"
#include "components/qvrichedit.h"
#include "components/qvtypes.h"
#include "components/qvutil.h"
#include "platform/com.h"
#include "platform/tooltip.h"
#include "platform/window.h"
#include "util/stlutil.h"
#include "vcl/controls.h"
#include "vcl/currency.h"
#include "vcl/graphics.h"
#include "vcl/listview.h"

// BalloonTip: a plain class (no base, no virtual operation), made without arguments.
static_assert(!std::is_polymorphic_v<BalloonTip> && std::is_default_constructible_v<BalloonTip>);
// Each check takes the member's address without a cast. That compiles only while the name has a
// single declaration, so an added overload, a changed parameter or a const qualifier breaks the
// build here rather than at a caller. ShowError takes the target control and one text.
static_assert(std::is_same_v<decltype(&BalloonTip::ShowError),
                             void (BalloonTip::*)(vcl::TWinControl*, const std::string&)>);
// ShowInfo must keep exactly ShowError's shape, so a caller can switch between the two by changing
// only the name.
static_assert(std::is_same_v<decltype(&BalloonTip::ShowInfo),
                             void (BalloonTip::*)(vcl::TWinControl*, const std::string&)>);
// Show is the general form: two texts, an int and a target control. The control is typed as the
// broader TControl* rather than the TWinControl* that the two shortcuts above take.
static_assert(
    std::is_same_v<decltype(&BalloonTip::Show),
                   void (BalloonTip::*)(const std::string&, const std::string&, int, vcl::TControl*)>);
// SetHideDelay is a non-const member taking a plain int; the type fixes no unit for the delay.
static_assert(std::is_same_v<decltype(&BalloonTip::SetHideDelay), void (BalloonTip::*)(int)>);
// The single TObject* parameter is the class library's notify-event shape, which lets HideTimer be
// bound as a timer's handler.
static_assert(std::is_same_v<decltype(&BalloonTip::HideTimer), void (BalloonTip::*)(vcl::TObject*)>);
// CreateTipWindow takes one int and returns nothing, so its result cannot report a failure to make
// the window.
static_assert(std::is_same_v<decltype(&BalloonTip::CreateTipWindow), void (BalloonTip::*)(int)>);

// The common controls' tooltip as the tip drives it: the window's class and style, the tool's
// flags, the title icons, the messages, and the tool record's size fields (48 bytes; the
// earlier edition's 44-byte form without the reserved pointer).
static_assert(std::string_view(platform::TOOLTIPS_CLASS) == "tooltips_class32" &&
              (platform::WS_POPUP | platform::TTS_BALLOON | platform::TTS_CLOSE) == 0x800000C0 &&
              static_cast<uint32_t>(platform::CW_USEDEFAULT) == 0x80000000 &&
              (platform::TTF_IDISHWND | platform::TTF_TRACK) == 0x21 && platform::TTI_INFO == 1 &&
              platform::TTI_ERROR == 3);
// The tooltip messages sit at 0x400 plus 4, 5, 0x11, 0x12, 0x18 and 0x20. The two record sizes
// differ by 4 bytes, the width of the reserved pointer, so these figures fit a build with 4-byte
// pointers.
static_assert(platform::TTM_ADDTOOLA == 0x404 && platform::TTM_DELTOOLA == 0x405 &&
              platform::TTM_TRACKACTIVATE == 0x411 && platform::TTM_TRACKPOSITION == 0x412 &&
              platform::TTM_SETMAXTIPWIDTH == 0x418 && platform::TTM_SETTITLEA == 0x420 &&
              platform::TTTOOLINFOA_V3_SIZE == 48 && platform::TTTOOLINFOA_V2_SIZE == 44);

// The message pool (unit Msgpool) and the components' shared tip (unit Componentsbase), made
// at its first use (agreed).
static_assert(std::is_same_v<decltype(&Msgpool::GetUiText), std::string (*)(const std::string&, int)>);
// A plain function-pointer type, here and for GetUiText above, proves these are static or
// namespace functions, callable without an instance. FillUiTexts takes and returns nothing.
static_assert(std::is_same_v<decltype(&Msgpool::FillUiTexts), void (*)()>);
// ShowBalloonInfo repeats BalloonTip::ShowInfo's parameters as a free function, so a caller does
// not need to hold a tip object.
static_assert(std::is_same_v<decltype(&Componentsbase::ShowBalloonInfo),
                             void (*)(vcl::TWinControl*, const std::string&)>);
// The result is a reference, so callers act on the object the unit hands out rather than on a
// copy. Changing it to a by-value return fails this check.
static_assert(std::is_same_v<decltype(&Componentsbase::SharedBalloonTip), BalloonTip& (*)()>);

// The enumerations, each held in a 32-bit field.
static_assert(std::is_same_v<std::underlying_type_t<TLanguageType>, int32_t> && ltAnsi == 0 && ltGB == 1);
// is_same compares the exact type, as for TLanguageType above, so an unsigned base or one of
// another width fails.
static_assert(std::is_same_v<std::underlying_type_t<TTextType>, int32_t>);
// The values run without gaps from 0 to 17 in this order. Inserting a value anywhere but after
// ttPercent shifts every following number (ttCurrency would become 3) and fails the check.
static_assert(ttAny == 0 && ttName == 1 && ttCurrency == 2 && ttDate == 3 && ttTime == 4 && ttHour == 5 &&
              ttPassword == 6 && ttTelephone == 7 && ttMobilePhone == 8 && ttEmail == 9 && ttBankName == 10 &&
              ttAccountNo == 11 && ttAllDigit == 12 && ttAllLetter == 13 && ttSwift == 14 && ttRate == 15 &&
              ttFloat == 16 && ttPercent == 17);

// The text-type checkers of unit Qvutil: a text in, a message key out (empty: acceptable).
static_assert(
    std::is_same_v<decltype(&Qvutil::CheckTextType), std::string (*)(const std::string&, TTextType)>);
// Every checker is compared with CheckName's type, and CheckName itself is pinned first. A change
// to the shared shape is therefore caught at CheckName, and a difference in any single checker is
// caught in that checker's own term.
static_assert(std::is_same_v<decltype(&Qvutil::CheckName), std::string (*)(const std::string&)> &&
              std::is_same_v<decltype(&Qvutil::CheckCurrency), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckDate), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckTime), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckHour), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckPassword), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckTelephone), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckMobilePhone), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckEmail), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckBankName), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckAccountNo), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckSwift), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckRate), decltype(&Qvutil::CheckName)> &&
              std::is_same_v<decltype(&Qvutil::CheckPercent), decltype(&Qvutil::CheckName)>);

// The unit's other helpers. Texts are the library's byte strings: the clipboard text too, one
// function for both editions (the earlier has no QVString; QVString converts to and from it).
static_assert(std::is_same_v<decltype(&Qvutil::IsValidDate), bool (*)(int, int, int)>);
// IsAllDigit and IsAllLetter answer with a bool, unlike the checkers above, which return a message
// key.
static_assert(std::is_same_v<decltype(&Qvutil::IsAllDigit), bool (*)(const std::string&)>);
// Same shape as IsAllDigit: the text arrives by const reference, so the function cannot change the
// caller's string.
static_assert(std::is_same_v<decltype(&Qvutil::IsAllLetter), bool (*)(const std::string&)>);
// NormalizeAmount and FormatAmount each return a new string and leave the argument as it was,
// since it arrives by const reference.
static_assert(std::is_same_v<decltype(&Qvutil::NormalizeAmount), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&Qvutil::FormatAmount), std::string (*)(const std::string&)>);
// IsCancelControlName judges a control by its name text alone; no control pointer is passed.
static_assert(std::is_same_v<decltype(&Qvutil::IsCancelControlName), bool (*)(const std::string&)>);
// Unlike the other helpers, the clipboard text is taken by value. Changing it to a const reference
// would fail this exact-type check even though every caller would still compile.
static_assert(std::is_same_v<decltype(&Qvutil::CopyTextToClipboard), void (*)(std::string)>);
// Taking std::string_view lets both literals and std::string arguments pass without building a new
// string. A colour is a signed 32-bit value.
static_assert(std::is_same_v<decltype(&Qvutil::GetColorByName), vcl::TColor (*)(std::string_view)> &&
              std::is_same_v<vcl::TColor, int32_t>);

// The spreadsheet export's steps (unit Excelapp).
static_assert(std::is_same_v<decltype(&Excelapp::AttachSpreadsheetApp),
                             bool (*)(platform::ComPtr<platform::IDispatch>&)>);
// AttachSpreadsheetApp takes no application and fills one through its ComPtr reference, while
// FindOrOpenWorkbook needs an application as a raw IDispatch*, so attaching comes first. The
// workbook comes back through the second ComPtr reference, and each step reports only a bool.
static_assert(std::is_same_v<decltype(&Excelapp::FindOrOpenWorkbook),
                             bool (*)(platform::IDispatch*, const std::string&,
                                      platform::ComPtr<platform::IDispatch>&, bool)>);

// The rich edit's markup from a map and its attribute groups.
static_assert(
    std::is_same_v<decltype(static_cast<int (TQVRichEdit::*)(const std::string&, STLUtil::StringMap&)>(
                       &TQVRichEdit::Add)),
                   int (TQVRichEdit::*)(const std::string&, STLUtil::StringMap&)> &&
    std::is_same_v<decltype(&TQVRichEdit::SetAttributes), void (TQVRichEdit::*)(const std::string&)>);

// The combo box's AutoSort and its filling and selecting operations over standard strings.
static_assert(
    std::is_same_v<decltype(&TQVComboBox::AutoSort), bool (TQVComboBox::*)() const> &&
    std::is_same_v<decltype(&TQVComboBox::SetAutoSort), void (TQVComboBox::*)(bool)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVComboBox::*)(const STLUtil::StringList&)>(&TQVComboBox::Init)),
        void (TQVComboBox::*)(const STLUtil::StringList&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVComboBox::*)(const STLUtil::StringMap&, bool)>(&TQVComboBox::Init)),
        void (TQVComboBox::*)(const STLUtil::StringMap&, bool)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(const STLUtil::RecordList&,
                                                              const std::string&)>(&TQVComboBox::Add)),
                   void (TQVComboBox::*)(const STLUtil::RecordList&, const std::string&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(const std::string&)>(&TQVComboBox::Add)),
                   void (TQVComboBox::*)(const std::string&)> &&
    std::is_same_v<decltype(&TQVComboBox::Sort), void (TQVComboBox::*)()>);
// For overloaded names the address goes through static_cast to one signature. That cast fails to
// compile when no such overload exists, which is what gives the is_same check its meaning.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(const std::string&)>(&TQVComboBox::IndexStr)),
                   void (TQVComboBox::*)(const std::string&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVComboBox::*)(const std::string&, bool)>(&TQVComboBox::IndexStr)),
        void (TQVComboBox::*)(const std::string&, bool)> &&
    std::is_same_v<decltype(&TQVComboBox::IndexFirst), void (TQVComboBox::*)()>);

// The list view over standard strings, lists and maps: its published properties, the
// column layout, rows added, read back and written, selection and deletion, sorting and sums,
// saving (m_bBackward is no member: each list view sorts in its own direction, agreed; the
// class library's SelectAll already selects as the list view's would, so it is not repeated).
static_assert(std::is_same_v<decltype(&TQVListView::Language), TLanguageType (TQVListView::*)() const> &&
              std::is_same_v<decltype(&TQVListView::SetLanguage), void (TQVListView::*)(TLanguageType)> &&
              std::is_same_v<decltype(&TQVListView::SumRowsCount), int (TQVListView::*)() const> &&
              std::is_same_v<decltype(&TQVListView::SetSumRowsCount), void (TQVListView::*)(int)> &&
              std::is_same_v<decltype(&TQVListView::ColumnsWidth), int (TQVListView::*)() const> &&
              std::is_same_v<decltype(&TQVListView::GetColumnsWidth), int (TQVListView::*)() const>);
// ResetColWidth takes its text by value while SetColumns takes a const reference. IsHiddenColumn
// is a plain function of one column, callable without a list view.
static_assert(
    std::is_same_v<decltype(&TQVListView::SetColumns), void (TQVListView::*)(const std::string&)> &&
    std::is_same_v<decltype(&TQVListView::ResetColWidth), void (TQVListView::*)(std::string)> &&
    std::is_same_v<decltype(&TQVListView::GetColumnIndex), int (TQVListView::*)(const std::string&) const> &&
    std::is_same_v<decltype(&TQVListView::IsHiddenColumn), bool (*)(const vcl::TListColumn*)>);
// Four Add forms return the new item, and the RecordList form returns nothing. The map and record
// parameters are non-const references, so a const map or list at the call site does not bind.
static_assert(
    std::is_same_v<decltype(static_cast<vcl::TListItem* (TQVListView::*)(const STLUtil::StringList&)>(
                       &TQVListView::Add)),
                   vcl::TListItem* (TQVListView::*)(const STLUtil::StringList&)> &&
    std::is_same_v<
        decltype(static_cast<vcl::TListItem* (TQVListView::*)(const std::string&)>(&TQVListView::Add)),
        vcl::TListItem* (TQVListView::*)(const std::string&)> &&
    std::is_same_v<decltype(static_cast<vcl::TListItem* (TQVListView::*)(STLUtil::StringMap&,
                                                                         const STLUtil::StringList&)>(
                       &TQVListView::Add)),
                   vcl::TListItem* (TQVListView::*)(STLUtil::StringMap&, const STLUtil::StringList&)> &&
    std::is_same_v<decltype(static_cast<vcl::TListItem* (
                                TQVListView::*)(STLUtil::StringMap&, const std::string&)>(&TQVListView::Add)),
                   vcl::TListItem* (TQVListView::*)(STLUtil::StringMap&, const std::string&)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(STLUtil::RecordList&, const std::string&)>(
                       &TQVListView::Add)),
                   void (TQVListView::*)(STLUtil::RecordList&, const std::string&)>);
// Only the StringList, int, bool form of Get is const; the map and record forms need a non-const
// list view. Each form writes into its first argument rather than returning the data.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(STLUtil::StringMap&, const STLUtil::StringList&,
                                                              const vcl::TListItem*)>(&TQVListView::Get)),
                   void (TQVListView::*)(STLUtil::StringMap&, const STLUtil::StringList&,
                                         const vcl::TListItem*)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(STLUtil::StringMap&, const std::string&,
                                                              const vcl::TListItem*)>(&TQVListView::Get)),
                   void (TQVListView::*)(STLUtil::StringMap&, const std::string&, const vcl::TListItem*)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(STLUtil::StringMap&, const STLUtil::StringList&,
                                                              int)>(&TQVListView::Get)),
                   void (TQVListView::*)(STLUtil::StringMap&, const STLUtil::StringList&, int)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(STLUtil::RecordList&, const std::string&,
                                                              bool)>(&TQVListView::Get)),
                   void (TQVListView::*)(STLUtil::RecordList&, const std::string&, bool)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(STLUtil::StringList&, int, bool) const>(
                       &TQVListView::Get)),
                   void (TQVListView::*)(STLUtil::StringList&, int, bool) const> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(STLUtil::StringMap&, const std::string&)>(
                       &TQVListView::GetSelected)),
                   void (TQVListView::*)(STLUtil::StringMap&, const std::string&)> &&
    std::is_same_v<decltype(static_cast<std::string (TQVListView::*)(STLUtil::RecordList&, bool)>(
                       &TQVListView::GetWithCaption)),
                   std::string (TQVListView::*)(STLUtil::RecordList&, bool)> &&
    std::is_same_v<decltype(static_cast<std::string (TQVListView::*)(bool) const>(&TQVListView::GetCaptions)),
                   std::string (TQVListView::*)(bool) const>);
// Set reaches a cell either by item pointer and column index or by two indices. The third form
// takes an item, a map and a text instead.
static_assert(
    std::is_same_v<decltype(&TQVListView::GetListItemAt), std::string (TQVListView::*)(int, int) const> &&
    std::is_same_v<decltype(&TQVListView::GetSelectedColumn), std::string (TQVListView::*)(int) const> &&
    std::is_same_v<decltype(&TQVListView::GetRow), void (TQVListView::*)(STLUtil::StringList&, int) const> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(vcl::TListItem*, int, const std::string&)>(
                       &TQVListView::Set)),
                   void (TQVListView::*)(vcl::TListItem*, int, const std::string&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVListView::*)(int, int, const std::string&)>(&TQVListView::Set)),
        void (TQVListView::*)(int, int, const std::string&)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(vcl::TListItem*, STLUtil::StringMap&,
                                                              const std::string&)>(&TQVListView::Set)),
                   void (TQVListView::*)(vcl::TListItem*, STLUtil::StringMap&, const std::string&)>);
// SelectItem takes a text and an int, DeleteRow takes one row index, and IsAllChecked is const, so
// it can be called on a const list view.
static_assert(std::is_same_v<decltype(static_cast<void (TQVListView::*)(const std::string&, int)>(
                                 &TQVListView::SelectItem)),
                             void (TQVListView::*)(const std::string&, int)> &&
              std::is_same_v<decltype(static_cast<void (TQVListView::*)()>(&TQVListView::SelectAll)),
                             void (TQVListView::*)()> &&
              std::is_same_v<decltype(&TQVListView::DeleteRow), void (TQVListView::*)(int)> &&
              std::is_same_v<decltype(&TQVListView::DeleteLast), void (TQVListView::*)()> &&
              std::is_same_v<decltype(&TQVListView::Clear), void (TQVListView::*)()> &&
              std::is_same_v<decltype(&TQVListView::ClearSelected), void (TQVListView::*)()> &&
              std::is_same_v<decltype(&TQVListView::IsAllChecked), bool (TQVListView::*)() const>);
// ListviewCompare is a plain function over two items and a column that returns an int, the shape
// of a comparison callback. SaveToFile has one form with a file name and one without, and both
// return an int.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(vcl::TListColumn*)>(&TQVListView::ColClick)),
                   void (TQVListView::*)(vcl::TListColumn*)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(int)>(&TQVListView::ColClick)),
                   void (TQVListView::*)(int)> &&
    std::is_same_v<decltype(&TQVListView::ListviewCompare),
                   int (*)(const vcl::TListItem*, const vcl::TListItem*, const vcl::TListColumn*)> &&
    std::is_same_v<decltype(&TQVListView::Sum),
                   void (TQVListView::*)(const std::string&, const std::string&)> &&
    std::is_same_v<decltype(static_cast<int (TQVListView::*)(bool)>(&TQVListView::SaveToFile)),
                   int (TQVListView::*)(bool)> &&
    std::is_same_v<
        decltype(static_cast<int (TQVListView::*)(const std::string&, bool)>(&TQVListView::SaveToFile)),
        int (TQVListView::*)(const std::string&, bool)>);
// Clear and both column clicks are virtual: a class that overrides them compiles.
struct DeclaredListViewCommonProbe : TQVListView {
  // override makes each declaration fail to compile unless a base class has a virtual function
  // with exactly this signature.
  void Clear() override;
  // SelectAll() is checked the same way; the virtual function it overrides may come from the class
  // library's base rather than from TQVListView itself.
  void SelectAll() override;
  // The two ColClick overloads are overridden separately, so each must be virtual in its own
  // right.
  void ColClick(vcl::TListColumn* column) override;
  // The members are only declared; no probe object is ever made, so no definitions are needed.
  void ColClick(int index) override;
};
// This holds once any virtual function exists, which the override declarations above already
// require.
static_assert(std::is_polymorphic_v<DeclaredListViewCommonProbe>);

// The sums' helpers of unit Qvutil.
static_assert(
    std::is_same_v<decltype(&Qvutil::SumColumn), std::string (*)(const TQVListView&, int)> &&
    std::is_same_v<decltype(&Qvutil::AmountTextToCurrency), vcl::Currency (*)(const std::string&)> &&
    std::is_same_v<decltype(&Qvutil::NormalizeSumText), std::string (*)(const std::string&)>);
