// The user's actions, as a modal driver's script or a test plays them. Each acts on the active
// form the way a user's mouse and keyboard would, through the rules of vcl/forms.h:
//
// - Click: a control that takes the focus on a click (edits, buttons, lists) is focused first,
//   its ControlState holding csLButtonDown meanwhile (an edit so entered keeps its caret); when
//   it does not hold the focus afterwards (an exit handler took it back) the click is lost.
//   Then the mouse goes down and up (MouseDown, MouseUp) and the control's click runs
//   (UserClick: OnClick; a button's ModalResult goes to its form; a check box changes its state,
//   a radio button checks itself). A disabled control ignores the click.
// - DoubleClick: a click, then DblClick (OnDblClick).
// - RightClick: the right button goes down and up; then the control's popup menu, when it has
//   one with AutoPopup, pops up (OnPopup) and the item with the given caption is chosen (its
//   OnClick); an empty caption closes the menu without a choice.
// - Press: a key with its shift state. Key-down goes to the form first when KeyPreview is on,
//   then to the focused control, ending when a handler sets the key to 0; then the dialog keys:
//   Tab and Shift+Tab select the next or previous tab stop, Enter clicks the focused button or
//   else the form's Default button, Esc its Cancel button, ending when handled (a control that
//   wants the key, such as a memo's Enter, keeps it); then accelerators: Alt with a letter or
//   digit, or a character typed into a control that takes no characters (a button, a check
//   box; vcl/controls.h), is offered to the form's controls (DialogChar), and one that is
//   taken types nothing; then key-press with the key's character (form first with KeyPreview,
//   then the control; 0 swallows it), which an edit takes; key-up always follows, form first,
//   to the control that holds the focus then.
// - Type: each single-byte character through Press (with the shift state that makes it); a
//   double-byte character inserted whole, as an input method gives it.
// - Choose: an item picked from a list box, combo box or radio group: the control is focused,
//   the item selected (a combo box's edit gets its text) and the change reported (OnClick; a
//   combo box's OnChange after it); a page control's tab: its page becomes the active one.
// - PickDate: a date picked in a date-time picker or calendar: the control is focused, then
//   takes the date (one it refuses goes to Application->HandleException).
// - ClickMenuItem: an item of a menu that shows (a main menu, or a popup menu after its right
//   click) chosen: its Click (OnClick); a disabled item does nothing.
// - A list view's item clicked: the list is focused, the item selected (with Ctrl in a
//   multi-select list: toggled) and focused, then the mouse goes down and up and OnClick runs; a
//   double click adds OnDblClick; a column header's click runs ColClick when ColumnClick is on;
//   an item's check box clicked: the list is focused and the item's Checked turns over.
// - CloseBox: the form's close box (Close: a modal form gets mrCancel).
// - MoveForm: the user moves or resizes a showing form's window: its new bounds (frame included)
//   through SetBounds, so that the form's aligned controls follow and a form that saves its
//   geometry saves what the user left.
// - Wait: lets time pass on the loop clock and runs the loop (due timers tick).
//
// An exception leaving a handler goes to Application->HandleException. An action a user cannot
// do (a control that is not showing on the active form, a form that has closed, a menu item
// that is not there) raises std::logic_error: the script is wrong.
#pragma once

#include <cstdint>
#include <string_view>

#include "vcl/controls.h"
#include "vcl/export.h"

namespace vcl {

class TCommonCalendar;
class TCustomForm;
class TCustomListView;
class TListItem;
class TMenuItem;

namespace user {

VCL_API void Click(TControl* control);
VCL_API void DoubleClick(TControl* control);
VCL_API void RightClick(TControl* control, std::string_view itemCaption = {});
VCL_API void Press(WORD key, TShiftState shift = 0);
// Types into the focused control.
VCL_API void Type(std::string_view text);
// Clicks control (to focus it), then types into it.
VCL_API void Type(TWinControl* control, std::string_view text);
VCL_API void Choose(TControl* list, int index);
VCL_API void Choose(TControl* list, std::string_view itemText);
VCL_API void Click(TCustomListView* list, TListItem* item, TShiftState shift = 0);
VCL_API void DoubleClick(TCustomListView* list, TListItem* item);
VCL_API void ClickColumn(TCustomListView* list, int column);
VCL_API void ClickItemCheckBox(TCustomListView* list, TListItem* item);
VCL_API void PickDate(TCommonCalendar* picker, TDateTime value);
VCL_API void ClickMenuItem(TMenuItem* item);
VCL_API void CloseBox(TCustomForm* form);
VCL_API void MoveForm(TCustomForm* form, int left, int top, int width, int height);
VCL_API void Wait(uint32_t milliseconds);

}  // namespace user

}  // namespace vcl
