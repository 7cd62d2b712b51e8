// The declared shapes of QVBase's component family: each class on its class-library base with
// its unit's Register, the input components' interface, published properties and operations,
// the list components, their amount and export helpers, and the secure field's wrapper.
// Compile-time only.
#include <cstdint>
#include <string>
#include <type_traits>

#include "components/excelapp.h"
#include "components/qvactionlist.h"
#include "components/qvbevel.h"
#include "components/qvbitbtn.h"
#include "components/qvbutton.h"
#include "components/qvcheckbox.h"
#include "components/qvchecklistbox.h"
#include "components/qvcombobox.h"
#include "components/qvcomboboxex.h"
#include "components/qvcomponentsinterface.h"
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
#include "components/qvshieldpad.h"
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
#include "components/qvtypes.h"
#include "components/qvupdown.h"
#include "components/qvutil.h"
#include "components/typedinput.h"
#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "platform/gdi.h"
#include "util/stlutil.h"
#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/graphics.h"
#include "vcl/listview.h"
#include "vcl/messages.h"
#include "vcl/sysutils.h"

// The family: 50 classes, each made with its owner on the class library's class it is named
// after (TQVButton and TQVSpeedButton on TBitBtn, TQVTitle on TCustomTitle, TQVListEdit on
// TQVEdit), each unit with its Register.
static_assert(std::is_base_of_v<vcl::TActionList, TQVActionList> &&
              std::is_constructible_v<TQVActionList, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvactionlist::Register), void (*)()>);
// TQVButton sits on TBitBtn, not on a plain button class. is_base_of_v also accepts a private or
// protected base, so this line fixes the class chain but not that a TQVButton* converts to
// TBitBtn* at this scope.
static_assert(std::is_base_of_v<vcl::TBitBtn, TQVButton> &&
              std::is_constructible_v<TQVButton, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvbutton::Register), void (*)()>);
// is_constructible_v uses direct initialisation, so an explicit owner constructor passes. It fails
// when the class is abstract or the constructor is not public, so each such check also shows the
// class can be created.
static_assert(std::is_base_of_v<vcl::TCheckBox, TQVCheckBox> &&
              std::is_constructible_v<TQVCheckBox, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvcheckbox::Register), void (*)()>);
// Taking the address of Qvcombobox::Register inside decltype is ill-formed if that name is
// overloaded, so the unit must keep exactly one Register, with no parameters and a void result.
static_assert(std::is_base_of_v<vcl::TComboBox, TQVComboBox> &&
              std::is_constructible_v<TQVComboBox, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvcombobox::Register), void (*)()>);
// TQVEdit also derives from QVComponentsInterface and typedinput::TypedInput, checked further
// down, so a change to its base list touches three groups of checks.
static_assert(std::is_base_of_v<vcl::TEdit, TQVEdit> && std::is_constructible_v<TQVEdit, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvedit::Register), void (*)()>);
// An owner constructor that has further parameters behind it, all defaulted, still meets this
// one-argument is_constructible_v check.
static_assert(std::is_base_of_v<vcl::TGroupBox, TQVGroupBox> &&
              std::is_constructible_v<TQVGroupBox, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvgroupbox::Register), void (*)()>);
// TQVLabel derives from TLabel, while the title class derives from TCustomLabel, one level up; the
// two label branches are checked separately.
static_assert(std::is_base_of_v<vcl::TLabel, TQVLabel> &&
              std::is_constructible_v<TQVLabel, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvlabel::Register), void (*)()>);
// Only the base and the owner constructor are fixed here; the list box's record-carrying Add and
// GetSelected overloads are checked near the end.
static_assert(std::is_base_of_v<vcl::TListBox, TQVListBox> &&
              std::is_constructible_v<TQVListBox, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvlistbox::Register), void (*)()>);
// The owner parameter is TComponent*, not a control type, so a component that is not a control
// passes the same check as a windowed one.
static_assert(std::is_base_of_v<vcl::TMainMenu, TQVMainMenu> &&
              std::is_constructible_v<TQVMainMenu, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvmainmenu::Register), void (*)()>);
// TQVMemo is a TMemo and a TypedInput but not a QVComponentsInterface; its Check, GetStr and Set
// are matched on the memo class itself further down.
static_assert(std::is_base_of_v<vcl::TMemo, TQVMemo> && std::is_constructible_v<TQVMemo, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvmemo::Register), void (*)()>);
// Register is named through the unit with ::, and its address must be a plain void (*)(). A
// non-static class member would give a member-pointer type and fail, so it must be a free function
// or a static member.
static_assert(std::is_base_of_v<vcl::TPanel, TQVPanel> &&
              std::is_constructible_v<TQVPanel, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvpanel::Register), void (*)()>);
// The three parts are joined with &&, so the compiler reports only this line. To see which part no
// longer holds, try the parts one at a time.
static_assert(std::is_base_of_v<vcl::TPopupMenu, TQVPopupMenu> &&
              std::is_constructible_v<TQVPopupMenu, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvpopupmenu::Register), void (*)()>);
// The radio button's data field, record exchange and word wrap are checked with the check box's
// further down, in the same shapes.
static_assert(std::is_base_of_v<vcl::TRadioButton, TQVRadioButton> &&
              std::is_constructible_v<TQVRadioButton, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvradiobutton::Register), void (*)()>);
// For the radio group only the base, the owner constructor and Register are fixed.
static_assert(std::is_base_of_v<vcl::TRadioGroup, TQVRadioGroup> &&
              std::is_constructible_v<TQVRadioGroup, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvradiogroup::Register), void (*)()>);
// The scroll bar follows the plain pattern: base, owner constructor, Register.
static_assert(std::is_base_of_v<vcl::TScrollBar, TQVScrollBar> &&
              std::is_constructible_v<TQVScrollBar, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvscrollbar::Register), void (*)()>);
// TQVTitle's base TCustomTitle is declared outside the vcl namespace; its own base is checked at
// the end of this group.
static_assert(std::is_base_of_v<TCustomTitle, TQVTitle> &&
              std::is_constructible_v<TQVTitle, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvtitle::Register), void (*)()>);
// TQVBevel derives from TBevel. The title class's own bevel placement uses the separate
// TBevelPosition enumeration checked further down.
static_assert(std::is_base_of_v<vcl::TBevel, TQVBevel> &&
              std::is_constructible_v<TQVBevel, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvbevel::Register), void (*)()>);
// Three classes of the family share TBitBtn as their base: this one, TQVButton and TQVSpeedButton.
static_assert(std::is_base_of_v<vcl::TBitBtn, TQVBitBtn> &&
              std::is_constructible_v<TQVBitBtn, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvbitbtn::Register), void (*)()>);
// The check list box derives from TCheckListBox, a different base from TQVListBox's TListBox.
static_assert(std::is_base_of_v<vcl::TCheckListBox, TQVCheckListBox> &&
              std::is_constructible_v<TQVCheckListBox, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvchecklistbox::Register), void (*)()>);
// The control bar follows the plain pattern: base, owner constructor, Register.
static_assert(std::is_base_of_v<vcl::TControlBar, TQVControlBar> &&
              std::is_constructible_v<TQVControlBar, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvcontrolbar::Register), void (*)()>);
// The draw grid and the string grid each keep their own class-library base, TDrawGrid and
// TStringGrid.
static_assert(std::is_base_of_v<vcl::TDrawGrid, TQVDrawGrid> &&
              std::is_constructible_v<TQVDrawGrid, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvdrawgrid::Register), void (*)()>);
// Dialogs take an owner too; the TComponent* constructor is all that is required of them here.
static_assert(std::is_base_of_v<vcl::TFontDialog, TQVFontDialog> &&
              std::is_constructible_v<TQVFontDialog, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvfontdialog::Register), void (*)()>);
// Only the base is fixed here; the image's JPEG loading member is checked further down with the
// button members.
static_assert(std::is_base_of_v<vcl::TImage, TQVImage> &&
              std::is_constructible_v<TQVImage, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvimage::Register), void (*)()>);
// TQVLabeledEdit sits on TLabeledEdit, yet it carries the same interface and typed input bases as
// TQVEdit, both checked below.
static_assert(std::is_base_of_v<vcl::TLabeledEdit, TQVLabeledEdit> &&
              std::is_constructible_v<TQVLabeledEdit, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvlabelededit::Register), void (*)()>);
// The paint box follows the plain pattern on TPaintBox.
static_assert(std::is_base_of_v<vcl::TPaintBox, TQVPaintBox> &&
              std::is_constructible_v<TQVPaintBox, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvpaintbox::Register), void (*)()>);
// The scroll box follows the plain pattern on TScrollBox.
static_assert(std::is_base_of_v<vcl::TScrollBox, TQVScrollBox> &&
              std::is_constructible_v<TQVScrollBox, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvscrollbox::Register), void (*)()>);
// The shape follows the plain pattern on TShape.
static_assert(std::is_base_of_v<vcl::TShape, TQVShape> &&
              std::is_constructible_v<TQVShape, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvshape::Register), void (*)()>);
// TQVSpeedButton derives from TBitBtn and not from a speed button class, so its Flat pair must be
// declared on TQVSpeedButton itself for the member-pointer check further down to hold.
static_assert(std::is_base_of_v<vcl::TBitBtn, TQVSpeedButton> &&
              std::is_constructible_v<TQVSpeedButton, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvspeedbutton::Register), void (*)()>);
// The splitter follows the plain pattern on TSplitter.
static_assert(std::is_base_of_v<vcl::TSplitter, TQVSplitter> &&
              std::is_constructible_v<TQVSplitter, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvsplitter::Register), void (*)()>);
// The static text follows the plain pattern on TStaticText.
static_assert(std::is_base_of_v<vcl::TStaticText, TQVStaticText> &&
              std::is_constructible_v<TQVStaticText, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvstatictext::Register), void (*)()>);
// The string grid follows the plain pattern on TStringGrid.
static_assert(std::is_base_of_v<vcl::TStringGrid, TQVStringGrid> &&
              std::is_constructible_v<TQVStringGrid, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvstringgrid::Register), void (*)()>);
// The extended combo box carries the same interface operations as TQVComboBox but also more Init
// overloads, Sort and AutoSort, all checked below.
static_assert(std::is_base_of_v<vcl::TComboBoxEx, TQVComboBoxEx> &&
              std::is_constructible_v<TQVComboBoxEx, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvcomboboxex::Register), void (*)()>);
// The picker's Get and Set overloads are matched on the picker class further down, with both Get
// forms const.
static_assert(std::is_base_of_v<vcl::TDateTimePicker, TQVDateTimePicker> &&
              std::is_constructible_v<TQVDateTimePicker, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvdatetimepicker::Register), void (*)()>);
// The list view's many Add, Get and printing overloads are fixed further down; here only its base,
// constructor and Register are fixed.
static_assert(std::is_base_of_v<vcl::TListView, TQVListView> &&
              std::is_constructible_v<TQVListView, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvlistview::Register), void (*)()>);
// The month calendar follows the plain pattern on TMonthCalendar.
static_assert(std::is_base_of_v<vcl::TMonthCalendar, TQVMonthCalendar> &&
              std::is_constructible_v<TQVMonthCalendar, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvmonthcalendar::Register), void (*)()>);
// The page control follows the plain pattern on TPageControl.
static_assert(std::is_base_of_v<vcl::TPageControl, TQVPageControl> &&
              std::is_constructible_v<TQVPageControl, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvpagecontrol::Register), void (*)()>);
// The page scroller follows the plain pattern on TPageScroller.
static_assert(std::is_base_of_v<vcl::TPageScroller, TQVPageScroller> &&
              std::is_constructible_v<TQVPageScroller, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvpagescroller::Register), void (*)()>);
// The progress bar follows the plain pattern on TProgressBar.
static_assert(std::is_base_of_v<vcl::TProgressBar, TQVProgressBar> &&
              std::is_constructible_v<TQVProgressBar, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvprogressbar::Register), void (*)()>);
// TQVRichEdit carries the typed input base but not the interface, and adds an Add that takes
// markup and a record.
static_assert(std::is_base_of_v<vcl::TRichEdit, TQVRichEdit> &&
              std::is_constructible_v<TQVRichEdit, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvrichedit::Register), void (*)()>);
// The status bar follows the plain pattern on TStatusBar.
static_assert(std::is_base_of_v<vcl::TStatusBar, TQVStatusBar> &&
              std::is_constructible_v<TQVStatusBar, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvstatusbar::Register), void (*)()>);
// The tab control follows the plain pattern on TTabControl.
static_assert(std::is_base_of_v<vcl::TTabControl, TQVTabControl> &&
              std::is_constructible_v<TQVTabControl, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvtabcontrol::Register), void (*)()>);
// The tool bar follows the plain pattern on TToolBar.
static_assert(std::is_base_of_v<vcl::TToolBar, TQVToolBar> &&
              std::is_constructible_v<TQVToolBar, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvtoolbar::Register), void (*)()>);
// The track bar follows the plain pattern on TTrackBar.
static_assert(std::is_base_of_v<vcl::TTrackBar, TQVTrackBar> &&
              std::is_constructible_v<TQVTrackBar, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvtrackbar::Register), void (*)()>);
// The tree view follows the plain pattern on TTreeView.
static_assert(std::is_base_of_v<vcl::TTreeView, TQVTreeView> &&
              std::is_constructible_v<TQVTreeView, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvtreeview::Register), void (*)()>);
// The up-down control follows the plain pattern on TUpDown.
static_assert(std::is_base_of_v<vcl::TUpDown, TQVUpDown> &&
              std::is_constructible_v<TQVUpDown, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvupdown::Register), void (*)()>);
// The open dialog follows the plain pattern on TOpenDialog.
static_assert(std::is_base_of_v<vcl::TOpenDialog, TQVOpenDialog> &&
              std::is_constructible_v<TQVOpenDialog, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvopendialog::Register), void (*)()>);
// The open picture dialog follows the plain pattern on TOpenPictureDialog.
static_assert(std::is_base_of_v<vcl::TOpenPictureDialog, TQVOpenPictureDialog> &&
              std::is_constructible_v<TQVOpenPictureDialog, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvopenpicturedialog::Register), void (*)()>);
// The save dialog follows the plain pattern on TSaveDialog.
static_assert(std::is_base_of_v<vcl::TSaveDialog, TQVSaveDialog> &&
              std::is_constructible_v<TQVSaveDialog, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvsavedialog::Register), void (*)()>);
// The save picture dialog follows the plain pattern on TSavePictureDialog.
static_assert(std::is_base_of_v<vcl::TSavePictureDialog, TQVSavePictureDialog> &&
              std::is_constructible_v<TQVSavePictureDialog, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvsavepicturedialog::Register), void (*)()>);
// TQVListEdit derives from TQVEdit itself, so it also has TQVEdit's interface and typed input
// bases. Its Change override is checked through a probe near the end.
static_assert(std::is_base_of_v<TQVEdit, TQVListEdit> &&
              std::is_constructible_v<TQVListEdit, vcl::TComponent*> &&
              std::is_same_v<decltype(&Qvlistedit::Register), void (*)()>);
// Completes the title's chain: TQVTitle on TCustomTitle, which sits on the class library's
// TCustomLabel.
static_assert(std::is_base_of_v<vcl::TCustomLabel, TCustomTitle>);

// The enumerations' values of this edition.
static_assert(ltBIG5 == 2 && ttNoChinese == 18 && ttCurrencyNoNegative == 19 && ttCurrencyGtZero == 20);

// QVComponentsInterface: abstract, its seven operations; the edits and combo boxes implement
// it, the memo and the rich edit do not.
static_assert(std::is_abstract_v<QVComponentsInterface> &&
              std::has_virtual_destructor_v<QVComponentsInterface>);
// GetStr is taken without a cast, so it must not be overloaded on the interface. Its pointer type
// also shows that it is declared on QVComponentsInterface and is non-const.
static_assert(
    std::is_same_v<decltype(&QVComponentsInterface::GetStr), QVString (QVComponentsInterface::*)()>);
// The static_cast picks the Check overload with exactly this type and does not compile when none
// exists; the is_same then always holds, so the check lies in the cast. Overload matching ignores
// the class named in a member pointer, so a Check inherited from a base would also pass.
static_assert(std::is_same_v<
              decltype(static_cast<bool (QVComponentsInterface::*)(bool)>(&QVComponentsInterface::Check)),
              bool (QVComponentsInterface::*)(bool)>);
// Get by StringMap and Get by QVProperty are separate overloads, and both take their target by
// non-const reference.
static_assert(std::is_same_v<decltype(static_cast<void (QVComponentsInterface::*)(STLUtil::StringMap&)>(
                                 &QVComponentsInterface::Get)),
                             void (QVComponentsInterface::*)(STLUtil::StringMap&)>);
// The QVProperty form of Get, also a non-const member taking a non-const reference.
static_assert(std::is_same_v<decltype(static_cast<void (QVComponentsInterface::*)(QVProperty&)>(
                                 &QVComponentsInterface::Get)),
                             void (QVComponentsInterface::*)(QVProperty&)>);
// The interface's Set takes the record by non-const reference, so a temporary record cannot be
// passed to it; the date-time picker's Set forms further down take const references instead.
static_assert(std::is_same_v<decltype(static_cast<void (QVComponentsInterface::*)(QVProperty&)>(
                                 &QVComponentsInterface::Set)),
                             void (QVComponentsInterface::*)(QVProperty&)>);
// The StringMap form of Set, again by non-const reference.
static_assert(std::is_same_v<decltype(static_cast<void (QVComponentsInterface::*)(STLUtil::StringMap&)>(
                                 &QVComponentsInterface::Set)),
                             void (QVComponentsInterface::*)(STLUtil::StringMap&)>);
// With this one-text Set, the interface's checked operations are GetStr, Check, two Gets and three
// Sets.
static_assert(std::is_same_v<decltype(static_cast<void (QVComponentsInterface::*)(const QVString&)>(
                                 &QVComponentsInterface::Set)),
                             void (QVComponentsInterface::*)(const QVString&)>);
// is_base_of_v ignores access, so the interface counts even if it is inherited privately. The two
// negated parts fail as soon as the memo or the rich edit takes the interface on.
static_assert(std::is_base_of_v<QVComponentsInterface, TQVEdit> &&
              std::is_base_of_v<QVComponentsInterface, TQVLabeledEdit> &&
              std::is_base_of_v<QVComponentsInterface, TQVComboBox> &&
              std::is_base_of_v<QVComponentsInterface, TQVComboBoxEx> &&
              !std::is_base_of_v<QVComponentsInterface, TQVMemo> &&
              !std::is_base_of_v<QVComponentsInterface, TQVRichEdit>);

// The input components' published properties, written once for the six classes (the typed
// input), each class with its own CtrlName and its plain setter taking the text by value.
static_assert(std::is_base_of_v<typedinput::TypedInput, TQVEdit> &&
              std::is_base_of_v<typedinput::TypedInput, TQVLabeledEdit> &&
              std::is_base_of_v<typedinput::TypedInput, TQVMemo> &&
              std::is_base_of_v<typedinput::TypedInput, TQVRichEdit> &&
              std::is_base_of_v<typedinput::TypedInput, TQVComboBox> &&
              std::is_base_of_v<typedinput::TypedInput, TQVComboBoxEx>);
// The member-pointer type names TypedInput, so DataField is declared there once rather than in
// each of the six classes. It returns a const reference to the stored string.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::DataField),
                             const vcl::AnsiString& (typedinput::TypedInput::*)() const>);
// This setter takes the AnsiString by value, unlike the date-time picker's and the check box's
// SetDataField, which take a const reference.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::SetDataField),
                             void (typedinput::TypedInput::*)(vcl::AnsiString)>);
// The getter is const and returns the TTextType enumeration whose later values are pinned above.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::TextType),
                             TTextType (typedinput::TypedInput::*)() const>);
// The setter takes the enumeration by value.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::SetTextType),
                             void (typedinput::TypedInput::*)(TTextType)>);
// Language returns TLanguageType, whose ltBIG5 value is pinned above.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::Language),
                             TLanguageType (typedinput::TypedInput::*)() const>);
// The matching setter, again declared on TypedInput.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::SetLanguage),
                             void (typedinput::TypedInput::*)(TLanguageType)>);
// The CanBeEmpty pair is a const bool getter and a bool setter.
static_assert(
    std::is_same_v<decltype(&typedinput::TypedInput::CanBeEmpty), bool (typedinput::TypedInput::*)() const>);
// The setter for CanBeEmpty, declared on TypedInput.
static_assert(
    std::is_same_v<decltype(&typedinput::TypedInput::SetCanBeEmpty), void (typedinput::TypedInput::*)(bool)>);
// CheckWhenExit follows the same const-getter and bool-setter shape.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::CheckWhenExit),
                             bool (typedinput::TypedInput::*)() const>);
// The setter for CheckWhenExit, declared on TypedInput.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::SetCheckWhenExit),
                             void (typedinput::TypedInput::*)(bool)>);
// is_same_v needs the exact type, so a getter returning long would fail even where long has 32
// bits.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::MinLength),
                             int32_t (typedinput::TypedInput::*)() const>);
// The MinLength setter takes an int32_t by value.
static_assert(std::is_same_v<decltype(&typedinput::TypedInput::SetMinLength),
                             void (typedinput::TypedInput::*)(int32_t)>);
// Taken through TQVEdit without a cast, the type must still name TQVEdit, so CtrlName is declared
// on the edit class itself. A CtrlName inherited from TypedInput would give a TypedInput member
// pointer and fail.
static_assert(std::is_same_v<decltype(&TQVEdit::CtrlName), const vcl::AnsiString& (TQVEdit::*)() const> &&
              std::is_same_v<decltype(&TQVEdit::SetCtrlName), void (TQVEdit::*)(vcl::AnsiString)>);
// The same check on TQVLabeledEdit: its own CtrlName and a by-value setter.
static_assert(
    std::is_same_v<decltype(&TQVLabeledEdit::CtrlName), const vcl::AnsiString& (TQVLabeledEdit::*)() const> &&
    std::is_same_v<decltype(&TQVLabeledEdit::SetCtrlName), void (TQVLabeledEdit::*)(vcl::AnsiString)>);
// The same check on TQVMemo.
static_assert(std::is_same_v<decltype(&TQVMemo::CtrlName), const vcl::AnsiString& (TQVMemo::*)() const> &&
              std::is_same_v<decltype(&TQVMemo::SetCtrlName), void (TQVMemo::*)(vcl::AnsiString)>);
// The same check on TQVRichEdit.
static_assert(
    std::is_same_v<decltype(&TQVRichEdit::CtrlName), const vcl::AnsiString& (TQVRichEdit::*)() const> &&
    std::is_same_v<decltype(&TQVRichEdit::SetCtrlName), void (TQVRichEdit::*)(vcl::AnsiString)>);
// The same check on TQVComboBox.
static_assert(
    std::is_same_v<decltype(&TQVComboBox::CtrlName), const vcl::AnsiString& (TQVComboBox::*)() const> &&
    std::is_same_v<decltype(&TQVComboBox::SetCtrlName), void (TQVComboBox::*)(vcl::AnsiString)>);
// The same check on TQVComboBoxEx, the sixth class with its own CtrlName.
static_assert(
    std::is_same_v<decltype(&TQVComboBoxEx::CtrlName), const vcl::AnsiString& (TQVComboBoxEx::*)() const> &&
    std::is_same_v<decltype(&TQVComboBoxEx::SetCtrlName), void (TQVComboBoxEx::*)(vcl::AnsiString)>);

// TQVEdit's seven virtual operations (the edit and the labeled edit share them, the memo and
// the rich edit have the same ones), its form-wide check, and its change, enter and exit
// handling over the class library's.
static_assert(
    std::is_same_v<decltype(static_cast<bool (TQVEdit::*)(bool)>(&TQVEdit::Check)), bool (TQVEdit::*)(bool)>);
// Through these casts, TQVEdit's operations match by signature only. Whether the edit or one of
// its bases declares them is left open, because overload matching ignores the class of a member
// pointer.
static_assert(std::is_same_v<decltype(static_cast<QVString (TQVEdit::*)()>(&TQVEdit::GetStr)),
                             QVString (TQVEdit::*)()>);
// The one-text Set takes a const QVString&, as on the interface.
static_assert(std::is_same_v<decltype(static_cast<void (TQVEdit::*)(const QVString&)>(&TQVEdit::Set)),
                             void (TQVEdit::*)(const QVString&)>);
// Get into a StringMap, non-const and by reference.
static_assert(std::is_same_v<decltype(static_cast<void (TQVEdit::*)(STLUtil::StringMap&)>(&TQVEdit::Get)),
                             void (TQVEdit::*)(STLUtil::StringMap&)>);
// Set from a StringMap takes a non-const reference here too.
static_assert(std::is_same_v<decltype(static_cast<void (TQVEdit::*)(STLUtil::StringMap&)>(&TQVEdit::Set)),
                             void (TQVEdit::*)(STLUtil::StringMap&)>);
// Get into a QVProperty, by non-const reference.
static_assert(std::is_same_v<decltype(static_cast<void (TQVEdit::*)(QVProperty&)>(&TQVEdit::Get)),
                             void (TQVEdit::*)(QVProperty&)>);
// Set from a QVProperty, by non-const reference.
static_assert(std::is_same_v<decltype(static_cast<void (TQVEdit::*)(QVProperty&)>(&TQVEdit::Set)),
                             void (TQVEdit::*)(QVProperty&)>);
// CheckAllEditOnForm is static: its address is a plain function pointer taking a TWinControl*.
static_assert(std::is_same_v<decltype(&TQVEdit::CheckAllEditOnForm), void (*)(vcl::TWinControl*)>);
// The memo's three operations are matched on TQVMemo, which the interface checks above keep out of
// QVComponentsInterface.
static_assert(std::is_same_v<decltype(static_cast<bool (TQVMemo::*)(bool)>(&TQVMemo::Check)),
                             bool (TQVMemo::*)(bool)> &&
              std::is_same_v<decltype(static_cast<QVString (TQVMemo::*)()>(&TQVMemo::GetStr)),
                             QVString (TQVMemo::*)()> &&
              std::is_same_v<decltype(static_cast<void (TQVMemo::*)(QVProperty&)>(&TQVMemo::Set)),
                             void (TQVMemo::*)(QVProperty&)>);
// A probe that is never instantiated. The using-declarations, in a struct's public part, let
// DoEnterEx and DoExitEx be named at namespace scope, and the override declarations fail to
// compile unless the bases have matching virtual functions.
struct DeclaredEditProbe : TQVEdit {
  using qvedit::TypedEdit::DoEnterEx;
  using qvedit::TypedEdit::DoExitEx;
  using TQVEdit::TQVEdit;
  // override needs a virtual Change with no parameters somewhere in TQVEdit's chain; without one
  // the probe does not compile.
  void Change() override;
  // The same for DoEnter.
  void DoEnter() override;
  // The same for DoExit.
  void DoExit() override;
  // A Check that existed only as a non-virtual function would be hidden, not overridden, and
  // override would reject this line.
  bool Check(bool required) override;  // the seven operations are virtual
  // GetStr must be virtual and non-const; a const GetStr in a base would not match this
  // declaration.
  QVString GetStr() override;
};
// A member brought in by a using-declaration keeps its declaring class in the pointer type. So
// these types name TypedEdit, and the two functions must be declared in qvedit::TypedEdit, which
// must be a base of TQVEdit for the using-declarations to compile.
static_assert(std::is_same_v<decltype(&DeclaredEditProbe::DoEnterEx), void (qvedit::TypedEdit::*)()> &&
              std::is_same_v<decltype(&DeclaredEditProbe::DoExitEx), void (qvedit::TypedEdit::*)()>);
// This probe's override confirms that the memo has a virtual DoExit with no parameters.
struct DeclaredMemoProbe : TQVMemo {
  void DoExit() override;
};
// is_polymorphic_v holds for any class derived from the memo; what this guards is the override
// above, which must compile before this line is reached.
static_assert(std::is_polymorphic_v<DeclaredMemoProbe>);

// TQVRichEdit: markup added at the caret from a record too.
static_assert(std::is_same_v<
              decltype(static_cast<int (TQVRichEdit::*)(const QVString&, QVProperty&)>(&TQVRichEdit::Add)),
              int (TQVRichEdit::*)(const QVString&, QVProperty&)>);

// The combo boxes: their own virtual operations for the interface's, Str through GetAnsiString
// and SetAnsiString, AutoSort, the filling and selecting operations.
static_assert(
    std::is_same_v<decltype(static_cast<bool (TQVComboBox::*)(bool)>(&TQVComboBox::Check)),
                   bool (TQVComboBox::*)(bool)> &&
    std::is_same_v<decltype(&TQVComboBox::GetStr), QVString (TQVComboBox::*)()> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(const QVString&)>(&TQVComboBox::Set)),
                   void (TQVComboBox::*)(const QVString&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(STLUtil::StringMap&)>(&TQVComboBox::Get)),
                   void (TQVComboBox::*)(STLUtil::StringMap&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(QVProperty&)>(&TQVComboBox::Set)),
                   void (TQVComboBox::*)(QVProperty&)>);
// The extended combo box has its own Check, GetStr and Set forms. Here Get is matched in its
// QVProperty form and Set in its StringMap form, the reverse of the plain combo box's set above.
static_assert(
    std::is_same_v<decltype(static_cast<bool (TQVComboBoxEx::*)(bool)>(&TQVComboBoxEx::Check)),
                   bool (TQVComboBoxEx::*)(bool)> &&
    std::is_same_v<decltype(&TQVComboBoxEx::GetStr), QVString (TQVComboBoxEx::*)()> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBoxEx::*)(const QVString&)>(&TQVComboBoxEx::Set)),
                   void (TQVComboBoxEx::*)(const QVString&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBoxEx::*)(STLUtil::StringMap&)>(&TQVComboBoxEx::Set)),
                   void (TQVComboBoxEx::*)(STLUtil::StringMap&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBoxEx::*)(QVProperty&)>(&TQVComboBoxEx::Get)),
                   void (TQVComboBoxEx::*)(QVProperty&)>);
// Taken without casts, GetAnsiString and SetAnsiString are each a single function on both classes:
// a const getter returning by value and a setter taking a const reference.
static_assert(
    std::is_same_v<decltype(&TQVComboBox::GetAnsiString), vcl::AnsiString (TQVComboBox::*)() const> &&
    std::is_same_v<decltype(&TQVComboBox::SetAnsiString), void (TQVComboBox::*)(const vcl::AnsiString&)> &&
    std::is_same_v<decltype(&TQVComboBoxEx::GetAnsiString), vcl::AnsiString (TQVComboBoxEx::*)() const> &&
    std::is_same_v<decltype(&TQVComboBoxEx::SetAnsiString), void (TQVComboBoxEx::*)(const vcl::AnsiString&)>);
// AutoSort is a const bool getter with a bool setter, on the extended combo box only.
static_assert(std::is_same_v<decltype(&TQVComboBoxEx::AutoSort), bool (TQVComboBoxEx::*)() const> &&
              std::is_same_v<decltype(&TQVComboBoxEx::SetAutoSort), void (TQVComboBoxEx::*)(bool)>);
// The plain combo box has three Init forms: a vector of strings, a vector of records with a
// QVString, and one record with a bool.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(const QVStringVector&)>(&TQVComboBox::Init)),
                   void (TQVComboBox::*)(const QVStringVector&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(const QVPropertyVector&, const QVString&)>(
                       &TQVComboBox::Init)),
                   void (TQVComboBox::*)(const QVPropertyVector&, const QVString&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBox::*)(const QVProperty&, bool)>(&TQVComboBox::Init)),
                   void (TQVComboBox::*)(const QVProperty&, bool)>);
// The extended combo box adds Init from a StringList and from a StringMap with a bool, Add of a
// record list with a std::string or of one QVString, and a Sort of its own.
static_assert(
    std::is_same_v<
        decltype(static_cast<void (TQVComboBoxEx::*)(const QVStringVector&)>(&TQVComboBoxEx::Init)),
        void (TQVComboBoxEx::*)(const QVStringVector&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVComboBoxEx::*)(const STLUtil::StringList&)>(&TQVComboBoxEx::Init)),
        void (TQVComboBoxEx::*)(const STLUtil::StringList&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBoxEx::*)(const QVPropertyVector&, const QVString&)>(
                       &TQVComboBoxEx::Init)),
                   void (TQVComboBoxEx::*)(const QVPropertyVector&, const QVString&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVComboBoxEx::*)(const QVProperty&, bool)>(&TQVComboBoxEx::Init)),
        void (TQVComboBoxEx::*)(const QVProperty&, bool)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVComboBoxEx::*)(const STLUtil::StringMap&, bool)>(&TQVComboBoxEx::Init)),
        void (TQVComboBoxEx::*)(const STLUtil::StringMap&, bool)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBoxEx::*)(const STLUtil::RecordList&,
                                                                const std::string&)>(&TQVComboBoxEx::Add)),
                   void (TQVComboBoxEx::*)(const STLUtil::RecordList&, const std::string&)> &&
    std::is_same_v<decltype(static_cast<void (TQVComboBoxEx::*)(const QVString&)>(&TQVComboBoxEx::Add)),
                   void (TQVComboBoxEx::*)(const QVString&)> &&
    std::is_same_v<decltype(&TQVComboBoxEx::Sort), void (TQVComboBoxEx::*)()>);
// IndexStr has one- and two-argument forms. Index, IndexFirst, SelectSimilar and KeyUp are taken
// without casts, so each is a single function declared on TQVComboBoxEx, including its own KeyUp.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVComboBoxEx::*)(const QVString&)>(&TQVComboBoxEx::IndexStr)),
                   void (TQVComboBoxEx::*)(const QVString&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVComboBoxEx::*)(const QVString&, bool)>(&TQVComboBoxEx::IndexStr)),
        void (TQVComboBoxEx::*)(const QVString&, bool)> &&
    std::is_same_v<decltype(&TQVComboBoxEx::IndexFirst), void (TQVComboBoxEx::*)()> &&
    std::is_same_v<decltype(&TQVComboBoxEx::Index), void (TQVComboBoxEx::*)(int)> &&
    std::is_same_v<decltype(&TQVComboBoxEx::SelectSimilar), void (TQVComboBoxEx::*)(const QVString&)> &&
    std::is_same_v<decltype(&TQVComboBoxEx::KeyUp), void (TQVComboBoxEx::*)(vcl::WORD&, vcl::TShiftState)>);

// The date-time picker: its data field and the date and time texts.
static_assert(std::is_same_v<decltype(&TQVDateTimePicker::DataField),
                             const vcl::AnsiString& (TQVDateTimePicker::*)() const> &&
              std::is_same_v<decltype(&TQVDateTimePicker::SetDataField),
                             void (TQVDateTimePicker::*)(const vcl::AnsiString&)>);
// The six text members use std::string, not QVString. FormatDate and FormatTime are const and
// return the formatted string.
static_assert(
    std::is_same_v<decltype(&TQVDateTimePicker::GetDate), std::string (TQVDateTimePicker::*)() const> &&
    std::is_same_v<decltype(&TQVDateTimePicker::GetTime), std::string (TQVDateTimePicker::*)() const> &&
    std::is_same_v<decltype(&TQVDateTimePicker::SetDate), void (TQVDateTimePicker::*)(const std::string&)> &&
    std::is_same_v<decltype(&TQVDateTimePicker::SetTime), void (TQVDateTimePicker::*)(const std::string&)> &&
    std::is_same_v<decltype(&TQVDateTimePicker::FormatDate),
                   std::string (TQVDateTimePicker::*)(const std::string&) const> &&
    std::is_same_v<decltype(&TQVDateTimePicker::FormatTime),
                   std::string (TQVDateTimePicker::*)(const std::string&) const>);
// Both Get forms are const, and both record forms of Set take const references, so Set accepts a
// temporary map or record, which the interface's non-const Set cannot take.
static_assert(std::is_same_v<decltype(static_cast<void (TQVDateTimePicker::*)(const std::string&)>(
                                 &TQVDateTimePicker::Set)),
                             void (TQVDateTimePicker::*)(const std::string&)> &&
              std::is_same_v<decltype(static_cast<void (TQVDateTimePicker::*)(STLUtil::StringMap&) const>(
                                 &TQVDateTimePicker::Get)),
                             void (TQVDateTimePicker::*)(STLUtil::StringMap&) const> &&
              std::is_same_v<decltype(static_cast<void (TQVDateTimePicker::*)(QVProperty&) const>(
                                 &TQVDateTimePicker::Get)),
                             void (TQVDateTimePicker::*)(QVProperty&) const> &&
              std::is_same_v<decltype(static_cast<void (TQVDateTimePicker::*)(const STLUtil::StringMap&)>(
                                 &TQVDateTimePicker::Set)),
                             void (TQVDateTimePicker::*)(const STLUtil::StringMap&)> &&
              std::is_same_v<decltype(static_cast<void (TQVDateTimePicker::*)(const QVProperty&)>(
                                 &TQVDateTimePicker::Set)),
                             void (TQVDateTimePicker::*)(const QVProperty&)>);

// Check box, radio button and label: the data field, the record exchange, the word wrap; the
// word wrap's two helpers of unit Qvutil.
static_assert(
    std::is_same_v<decltype(&TQVCheckBox::SetDataField), void (TQVCheckBox::*)(const vcl::AnsiString&)> &&
    std::is_same_v<decltype(&TQVCheckBox::Get), void (TQVCheckBox::*)(QVProperty&) const> &&
    std::is_same_v<decltype(&TQVCheckBox::Set), void (TQVCheckBox::*)(QVProperty&)> &&
    std::is_same_v<decltype(&TQVCheckBox::SetForWordWrap), void (TQVCheckBox::*)(const QVString&)>);
// The radio button has the same four members as the check box: Get is const, Set takes a non-const
// QVProperty&, and the word wrap takes a const QVString&.
static_assert(
    std::is_same_v<decltype(&TQVRadioButton::SetDataField),
                   void (TQVRadioButton::*)(const vcl::AnsiString&)> &&
    std::is_same_v<decltype(&TQVRadioButton::Get), void (TQVRadioButton::*)(QVProperty&) const> &&
    std::is_same_v<decltype(&TQVRadioButton::Set), void (TQVRadioButton::*)(QVProperty&)> &&
    std::is_same_v<decltype(&TQVRadioButton::SetForWordWrap), void (TQVRadioButton::*)(const QVString&)>);
// TQVLabel has no Get here, and its Set takes a plain std::string rather than a record.
static_assert(std::is_same_v<decltype(&TQVLabel::SetDataField), void (TQVLabel::*)(const vcl::AnsiString&)> &&
              std::is_same_v<decltype(&TQVLabel::Set), void (TQVLabel::*)(const std::string&)> &&
              std::is_same_v<decltype(&TQVLabel::SetForWordWrap), void (TQVLabel::*)(const QVString&)>);
// FindWrapPosition maps a WideString to an int. GetTextWidth takes a device context and a text,
// returns bool, and takes the SIZE by non-const reference.
static_assert(std::is_same_v<decltype(&Qvutil::FindWrapPosition), int (*)(const vcl::WideString&)> &&
              std::is_same_v<decltype(&Qvutil::GetTextWidth),
                             bool (*)(platform::HDC, const std::string&, platform::SIZE&)>);

// The title: its positions, spacings and picture, the layout over the class library's control
// operations, the notification and message handling it overrides.
static_assert(std::is_same_v<std::underlying_type_t<TBevelPosition>, int32_t> && bpAbove == 0 &&
              bpBelow == 1);
// is_constructible_v fails for an abstract class, so TCustomTitle itself can be created from an
// owner, not only through TQVTitle.
static_assert(std::has_virtual_destructor_v<TCustomTitle> &&
              std::is_constructible_v<TCustomTitle, vcl::TComponent*>);
// Five property pairs: each getter is const and each setter takes its value by value. A getter
// without const would fail the exact type match.
static_assert(
    std::is_same_v<decltype(&TCustomTitle::GetPicture), vcl::TPicture* (TCustomTitle::*)() const> &&
    std::is_same_v<decltype(&TCustomTitle::SetPicture), void (TCustomTitle::*)(vcl::TPicture*)> &&
    std::is_same_v<decltype(&TCustomTitle::LabelPosition), vcl::TLabelPosition (TCustomTitle::*)() const> &&
    std::is_same_v<decltype(&TCustomTitle::SetLabelPosition), void (TCustomTitle::*)(vcl::TLabelPosition)> &&
    std::is_same_v<decltype(&TCustomTitle::LabelSpacing), int (TCustomTitle::*)() const> &&
    std::is_same_v<decltype(&TCustomTitle::SetLabelSpacing), void (TCustomTitle::*)(int)> &&
    std::is_same_v<decltype(&TCustomTitle::BevelPosition), TBevelPosition (TCustomTitle::*)() const> &&
    std::is_same_v<decltype(&TCustomTitle::SetBevelPosition), void (TCustomTitle::*)(TBevelPosition)> &&
    std::is_same_v<decltype(&TCustomTitle::BevelSpacing), int (TCustomTitle::*)() const> &&
    std::is_same_v<decltype(&TCustomTitle::SetBevelSpacing), void (TCustomTitle::*)(int)>);
// The types name TCustomTitle, so the title declares its own SetBounds, SetParent, SetName and
// Dispatch, each a single function. Dispatch takes the message as void*.
static_assert(
    std::is_same_v<decltype(&TCustomTitle::SetBounds), void (TCustomTitle::*)(int, int, int, int)> &&
    std::is_same_v<decltype(&TCustomTitle::SetParent), void (TCustomTitle::*)(vcl::TWinControl*)> &&
    std::is_same_v<decltype(&TCustomTitle::SetName), void (TCustomTitle::*)(const vcl::AnsiString&)> &&
    std::is_same_v<decltype(&TCustomTitle::Dispatch), void (TCustomTitle::*)(void*)>);
// Brings the title's message and notification handlers into the public part of a probe that is
// never created, so their addresses can be taken at namespace scope.
struct DeclaredTitleProbe : TCustomTitle {
  using TCustomTitle::CMTextChanged;
  using TCustomTitle::CMVisiblechanged;
  using TCustomTitle::Notification;
  using TCustomTitle::SetupInternalLabel;
};
// The types name TCustomTitle as the declaring class. The two message handlers take a TMessage by
// reference, and Notification takes a component and an operation.
static_assert(
    std::is_same_v<decltype(&DeclaredTitleProbe::SetupInternalLabel), void (TCustomTitle::*)()> &&
    std::is_same_v<decltype(&DeclaredTitleProbe::Notification),
                   void (TCustomTitle::*)(vcl::TComponent*, vcl::TOperation)> &&
    std::is_same_v<decltype(&DeclaredTitleProbe::CMVisiblechanged), void (TCustomTitle::*)(vcl::TMessage&)> &&
    std::is_same_v<decltype(&DeclaredTitleProbe::CMTextChanged), void (TCustomTitle::*)(vcl::TMessage&)>);

// The button's caption setter, the speed button's Flat, the image's JPEG load.
static_assert(std::is_same_v<decltype(&TQVButton::SetStr), void (TQVButton::*)(const vcl::AnsiString&)>);
// Flat is a const getter with a bool setter, declared on TQVSpeedButton itself.
static_assert(std::is_same_v<decltype(&TQVSpeedButton::Flat), bool (TQVSpeedButton::*)() const> &&
              std::is_same_v<decltype(&TQVSpeedButton::SetFlat), void (TQVSpeedButton::*)(bool)>);
// LoadJpgFromFile takes the path as a QVString and returns void, so the caller gets no result
// value from the load.
static_assert(std::is_same_v<decltype(&TQVImage::LoadJpgFromFile), void (TQVImage::*)(const QVString&)>);

// The list view's forms over the library's own types, its default popup menu and shortcuts,
// its clipboard copy of all or the selected rows, its printing; the class library's operations
// it overrides here, virtual.
static_assert(std::is_same_v<decltype(&TQVListView::EnableDefaultPopup), bool (TQVListView::*)() const> &&
              std::is_same_v<decltype(&TQVListView::SetEnableDefaultPopup), void (TQVListView::*)(bool)>);
// Three Add forms return the new TListItem*; the form that takes a whole QVPropertyVector returns
// void.
static_assert(
    std::is_same_v<
        decltype(static_cast<vcl::TListItem* (TQVListView::*)(const QVStringVector&)>(&TQVListView::Add)),
        vcl::TListItem* (TQVListView::*)(const QVStringVector&)> &&
    std::is_same_v<decltype(static_cast<vcl::TListItem* (TQVListView::*)(QVProperty&, const QVStringVector&)>(
                       &TQVListView::Add)),
                   vcl::TListItem* (TQVListView::*)(QVProperty&, const QVStringVector&)> &&
    std::is_same_v<decltype(static_cast<vcl::TListItem* (TQVListView::*)(QVProperty&, const QVString&)>(
                       &TQVListView::Add)),
                   vcl::TListItem* (TQVListView::*)(QVProperty&, const QVString&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVListView::*)(QVPropertyVector&, const QVString&)>(&TQVListView::Add)),
        void (TQVListView::*)(QVPropertyVector&, const QVString&)>);
// Among the Get forms only the QVStringVector one, with a column index and a bool, is const.
// GetCaptions is const too, and GetWithCaption returns a std::string.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(QVProperty&, const QVStringVector&,
                                                              const vcl::TListItem*)>(&TQVListView::Get)),
                   void (TQVListView::*)(QVProperty&, const QVStringVector&, const vcl::TListItem*)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(QVProperty&, const QVString&,
                                                              const vcl::TListItem*)>(&TQVListView::Get)),
                   void (TQVListView::*)(QVProperty&, const QVString&, const vcl::TListItem*)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(QVPropertyVector&, const QVString&, bool)>(
                       &TQVListView::Get)),
                   void (TQVListView::*)(QVPropertyVector&, const QVString&, bool)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVListView::*)(QVStringVector&, int, bool) const>(&TQVListView::Get)),
        void (TQVListView::*)(QVStringVector&, int, bool) const> &&
    std::is_same_v<
        decltype(static_cast<void (TQVListView::*)(QVProperty&, const QVString&)>(&TQVListView::GetSelected)),
        void (TQVListView::*)(QVProperty&, const QVString&)> &&
    std::is_same_v<decltype(static_cast<std::string (TQVListView::*)(QVPropertyVector&, bool)>(
                       &TQVListView::GetWithCaption)),
                   std::string (TQVListView::*)(QVPropertyVector&, bool)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(QVPropertyVector&, bool) const>(
                       &TQVListView::GetCaptions)),
                   void (TQVListView::*)(QVPropertyVector&, bool) const>);
// GetByColumn picks the column by index or by name, and both forms are const. Both SetSelected
// forms take their record by non-const reference.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(QVStringVector&, int, bool) const>(
                       &TQVListView::GetByColumn)),
                   void (TQVListView::*)(QVStringVector&, int, bool) const> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(QVStringVector&, const QVString&, bool) const>(
                       &TQVListView::GetByColumn)),
                   void (TQVListView::*)(QVStringVector&, const QVString&, bool) const> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(vcl::TListItem*, QVProperty&, const QVString&)>(
                       &TQVListView::Set)),
                   void (TQVListView::*)(vcl::TListItem*, QVProperty&, const QVString&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVListView::*)(QVProperty&, const QVString&)>(&TQVListView::SetSelected)),
        void (TQVListView::*)(QVProperty&, const QVString&)> &&
    std::is_same_v<decltype(static_cast<void (TQVListView::*)(STLUtil::StringMap&, const std::string&)>(
                       &TQVListView::SetSelected)),
                   void (TQVListView::*)(STLUtil::StringMap&, const std::string&)> &&
    std::is_same_v<decltype(&TQVListView::ClearSelectedAndProperty), void (TQVListView::*)()>);
// These are taken without casts and name TQVListView, so each is declared on the list view itself
// and is not overloaded there.
static_assert(
    std::is_same_v<decltype(&TQVListView::MouseDown),
                   void (TQVListView::*)(vcl::TMouseButton, vcl::TShiftState, int, int)> &&
    std::is_same_v<decltype(&TQVListView::InitPopupMenu), void (TQVListView::*)()> &&
    std::is_same_v<decltype(&TQVListView::PopupMenuOnClick), void (TQVListView::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TQVListView::KeyUp), void (TQVListView::*)(vcl::WORD&, vcl::TShiftState)> &&
    std::is_same_v<decltype(&TQVListView::ExportToClipboard), void (TQVListView::*)(bool)>);
// All three PrintList forms take a bool first, then a text, a record by const reference, or a
// QVIniPlus by non-const reference.
static_assert(
    std::is_same_v<
        decltype(static_cast<bool (TQVListView::*)(bool, const QVString&)>(&TQVListView::PrintList)),
        bool (TQVListView::*)(bool, const QVString&)> &&
    std::is_same_v<
        decltype(static_cast<bool (TQVListView::*)(bool, const QVProperty&)>(&TQVListView::PrintList)),
        bool (TQVListView::*)(bool, const QVProperty&)> &&
    std::is_same_v<decltype(static_cast<bool (TQVListView::*)(bool, QVIniPlus&)>(&TQVListView::PrintList)),
                   bool (TQVListView::*)(bool, QVIniPlus&)>);
// Never instantiated: override makes the compiler confirm that MouseDown and KeyUp are virtual in
// the list view's chain with exactly these parameters.
struct DeclaredListViewProbe : TQVListView {
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  // The key is passed by reference, in the same shape as the extended combo box's KeyUp.
  void KeyUp(vcl::WORD& key, vcl::TShiftState shift) override;
};
// Any class with a virtual function passes this; the override lines above carry the check.
static_assert(std::is_polymorphic_v<DeclaredListViewProbe>);

// The saving's and printing's free functions of unit Qvutil, the checks of this edition's
// text types, the spreadsheet export with its password.
static_assert(std::is_same_v<decltype(&Qvutil::SaveRowsToFile),
                             int (*)(const QVString&, QVPropertyVector&, const QVString&, const QVString&)> &&
              std::is_same_v<decltype(&Qvutil::SendPrintRequest), bool (*)(QVIniPlus&)> &&
              std::is_same_v<decltype(&Qvutil::GetPrintLanguage), int (*)()>);
// Three free functions of Qvutil, each from a const std::string to a std::string.
static_assert(
    std::is_same_v<decltype(&Qvutil::CheckNoChinese), std::string (*)(const std::string&)> &&
    std::is_same_v<decltype(&Qvutil::CheckCurrencyNoNegative), std::string (*)(const std::string&)> &&
    std::is_same_v<decltype(&Qvutil::CheckCurrencyGtZero), std::string (*)(const std::string&)>);
// A free function taking a std::string, the table as a const QVStringVector2D and a QVString; it
// returns void.
static_assert(std::is_same_v<decltype(&Excelapp::WriteTableToWorkbook),
                             void (*)(const std::string&, const QVStringVector2D&, const QVString&)>);

// The list edit: its event and properties, the column and data setting, the panel, the
// selected record, the event handlers (public), the change it overrides.
static_assert(std::is_same_v<decltype(&TQVListEdit::OnRowSelect), vcl::TNotifyEvent TQVListEdit::*> &&
              std::is_same_v<decltype(&TQVListEdit::GetShowColumnHeaders), bool (TQVListEdit::*)() const> &&
              std::is_same_v<decltype(&TQVListEdit::SetShowColumnHeaders), void (TQVListEdit::*)(bool)> &&
              std::is_same_v<decltype(&TQVListEdit::ListViewMaxHeight), int (TQVListEdit::*)() const> &&
              std::is_same_v<decltype(&TQVListEdit::SetListViewMaxHeight), void (TQVListEdit::*)(int)>);
// SetData has a record-vector form with a QVString and a record-list form with a std::string. Both
// take the data by non-const reference, while Init takes a const std::string&.
static_assert(
    std::is_same_v<decltype(&TQVListEdit::Init), void (TQVListEdit::*)(const std::string&)> &&
    std::is_same_v<decltype(static_cast<void (TQVListEdit::*)(QVPropertyVector&, const QVString&)>(
                       &TQVListEdit::SetData)),
                   void (TQVListEdit::*)(QVPropertyVector&, const QVString&)> &&
    std::is_same_v<decltype(static_cast<void (TQVListEdit::*)(STLUtil::RecordList&, const std::string&)>(
                       &TQVListEdit::SetData)),
                   void (TQVListEdit::*)(STLUtil::RecordList&, const std::string&)> &&
    std::is_same_v<decltype(&TQVListEdit::ShowList), void (TQVListEdit::*)()> &&
    std::is_same_v<decltype(&TQVListEdit::SetSbxPos), void (TQVListEdit::*)()> &&
    std::is_same_v<
        decltype(static_cast<void (TQVListEdit::*)(QVProperty&)>(&TQVListEdit::GetSelectedProperty)),
        void (TQVListEdit::*)(QVProperty&)> &&
    std::is_same_v<
        decltype(static_cast<void (TQVListEdit::*)(STLUtil::StringMap&)>(&TQVListEdit::GetSelectedProperty)),
        void (TQVListEdit::*)(STLUtil::StringMap&)>);
// Each handler takes the sender first as TObject*. Naming them at namespace scope needs access, so
// making them protected would break this line.
static_assert(std::is_same_v<decltype(&TQVListEdit::DoEdKeyDown),
                             void (TQVListEdit::*)(vcl::TObject*, vcl::WORD&, vcl::TShiftState)> &&
              std::is_same_v<decltype(&TQVListEdit::DoEdExit), void (TQVListEdit::*)(vcl::TObject*)> &&
              std::is_same_v<decltype(&TQVListEdit::DoLvDblClick), void (TQVListEdit::*)(vcl::TObject*)> &&
              std::is_same_v<decltype(&TQVListEdit::DoLvKeyDown),
                             void (TQVListEdit::*)(vcl::TObject*, vcl::WORD&, vcl::TShiftState)> &&
              std::is_same_v<decltype(&TQVListEdit::DoLvExit), void (TQVListEdit::*)(vcl::TObject*)>);
// The override confirms that TQVListEdit's chain has a virtual Change with no parameters.
struct DeclaredListEditProbe : TQVListEdit {
  void Change() override;
};
// This holds for any class with a virtual function; the override above carries the check.
static_assert(std::is_polymorphic_v<DeclaredListEditProbe>);

// The list box: items with a record each, read back by text.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVListBox::*)(const std::string&)>(&TQVListBox::Add)),
                   void (TQVListBox::*)(const std::string&)> &&
    std::is_same_v<decltype(static_cast<void (TQVListBox::*)(const std::string&, const STLUtil::StringMap&)>(
                       &TQVListBox::Add)),
                   void (TQVListBox::*)(const std::string&, const STLUtil::StringMap&)> &&
    std::is_same_v<decltype(static_cast<std::string (TQVListBox::*)() const>(&TQVListBox::GetSelected)),
                   std::string (TQVListBox::*)() const> &&
    std::is_same_v<decltype(static_cast<void (TQVListBox::*)(STLUtil::StringMap&)>(&TQVListBox::GetSelected)),
                   void (TQVListBox::*)(STLUtil::StringMap&)> &&
    std::is_same_v<decltype(&TQVListBox::GetList), void (TQVListBox::*)(STLUtil::StringList&) const> &&
    std::is_same_v<decltype(&TQVListBox::GetData), void (TQVListBox::*)(STLUtil::RecordList&)> &&
    std::is_same_v<decltype(&TQVListBox::IsEverSelected), bool (TQVListBox::*)() const>);

// The secure field's wrapper, which the login dialog uses: MaxLength and the typed Value in the
// code page (its own page "QVSafeControls", outside the family).
static_assert(std::is_same_v<decltype(&TQVShieldpad::MaxLength), int (TQVShieldpad::*)() const> &&
              std::is_same_v<decltype(&TQVShieldpad::SetMaxLength), void (TQVShieldpad::*)(int)> &&
              std::is_same_v<decltype(&TQVShieldpad::Value), vcl::AnsiString (TQVShieldpad::*)() const> &&
              std::is_constructible_v<TQVShieldpad, vcl::TComponent*>);
