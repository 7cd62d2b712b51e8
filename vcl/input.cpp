/*
 * Plays a user's actions (clicks, keys, typing, choices in lists, menus, and closing or moving
 * forms) against the screen's active form. Each action first checks that a user could perform it,
 * and it throws std::logic_error when one could not. An action on a disabled control does nothing.
 * The parts of an action run through Guarded, so an exception from a handler goes to
 * Application->HandleException and ends only that part. A key press runs KeyDown, then the dialog
 * keys, then the character with accelerators and KeyPress, and then KeyUp on whichever control
 * holds the focus afterwards.
 */
#include "vcl/input.h"

#include <stdexcept>
#include <string>

#include "text/mbcs.h"
#include "vcl/application.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/listview.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace vcl::user {

namespace {

// These errors mean the test asked for something no user could do. They are distinct from handler
// exceptions, which Guarded passes to the application.
[[noreturn]] void Impossible(const std::string& what) { throw std::logic_error("user action: " + what); }

AnsiString NameOf(const TControl* control) {
  return control->Name().empty() ? control->ClassName() : control->Name();
}

// The active form, open for the user.
TCustomForm* OpenForm() {
  TCustomForm* form = Screen->ActiveForm();
  if (form == nullptr) Impossible("no form is active");
  // A modal form with a nonzero ModalResult is finished as far as the modal driver is concerned,
  // so nothing more can be done on it.
  if ((form->FormState() & fsModal) != 0 && form->ModalResult() != mrNone) {
    Impossible(form->ClassName() + " has closed");
  }
  return form;
}

// Checks that the user can reach control: showing on the active form.
void CheckReachable(const TControl* control) {
  if (control == nullptr) Impossible("no control");
  TCustomForm* form = OpenForm();
  if (GetParentForm(control) != form) Impossible(NameOf(control) + " is not on the active form");
  // Visibility is checked along the whole parent chain, up to and including the form.
  for (const TControl* c = control; c != nullptr; c = c->Parent()) {
    if (!c->Visible()) Impossible(NameOf(control) + " is not showing");
  }
}

// A disabled control or ancestor makes the caller return quietly, whereas an unreachable control
// throws.
bool EnabledThroughParents(const TControl* control) {
  for (const TControl* c = control; c != nullptr; c = c->Parent()) {
    if (!c->Enabled()) return false;
  }
  return true;
}

// Runs part of an action; an exception leaving a handler goes to the application's handler.
template <class F>
bool Guarded(TObject* sender, F&& part) {
  try {
    part();
    // The return value lets callers skip the later parts of an action once a handler has thrown.
    return true;
  } catch (...) {
    Application->HandleException(sender);
    return false;
  }
}

// Focuses control when a click would, the left button down on it meanwhile; false when the
// click is lost.
bool FocusForClick(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  // A control that is not windowed, or that does not take the focus on click, is clicked without
  // any focus change.
  if (windowed == nullptr || !windowed->TakesFocusOnClick()) return true;
  struct ButtonDown {
    TControl* control;
    // The button-down state is set around SetFocus and cleared by the destructor, even when
    // SetFocus throws.
    explicit ButtonDown(TControl* c) : control(c) { c->SetControlState(c->ControlState() | csLButtonDown); }
    ~ButtonDown() { control->SetControlState(control->ControlState() & static_cast<TControlState>(~csLButtonDown)); }
  } down(windowed);
  windowed->SetFocus();
  // An exit or enter handler can refuse the focus or move it elsewhere, and then the click is
  // lost.
  return Screen->ActiveControl() == windowed;
}

void MouseClick(TControl* control, TMouseButton button) {
  // The press lands at the control's centre, so a 75 by 23 control is pressed at (37, 11).
  control->MouseDown(button, 0, control->Width() / 2, control->Height() / 2);
  control->MouseUp(button, 0, control->Width() / 2, control->Height() / 2);
}

// The first button of the form, in child order depth first, that is default (or cancel) and can
// take the focus.
TButton* FindButton(const TWinControl* parent, bool cancel) {
  // The search is depth first, so a matching button inside an earlier container wins over a later
  // direct child.
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    if (auto* button = dynamic_cast<TButton*>(control)) {
      if ((cancel ? button->Cancel() : button->Default()) && button->CanFocus()) return button;
    }
    if (auto* container = dynamic_cast<TWinControl*>(control)) {
      if (TButton* found = FindButton(container, cancel)) return found;
    }
  }
  return nullptr;
}

// The dialog keys; true when handled.
bool DialogKey(TCustomForm* form, WORD key, TShiftState shift) {
  // Tab moves forward and Shift+Tab moves backward; Ctrl or Alt with Tab is left to the control.
  if (key == VK_TAB && (shift & (ssCtrl | ssAlt)) == 0) {
    form->SelectNext(Screen->ActiveControl(), (shift & ssShift) == 0, true);
    return true;
  }
  if (shift != 0 || (key != VK_RETURN && key != VK_ESCAPE)) return false;
  TButton* button = nullptr;
  if (key == VK_RETURN) {
    // A focused button takes Return itself. Otherwise the first default button that can take the
    // focus does.
    button = dynamic_cast<TButton*>(Screen->ActiveControl());
    if (button == nullptr) button = FindButton(form, false);
  } else {
    button = FindButton(form, true);
  }
  if (button == nullptr) return false;
  button->Click();
  return true;
}

// The character a key makes with its shift state, or 0 for none.
char CharOf(WORD key, TShiftState shift) {
  if ((shift & ssAlt) != 0) return 0;
  const bool shifted = (shift & ssShift) != 0;
  if (key >= 'A' && key <= 'Z') {
    // Ctrl with a letter gives a control code: Ctrl+C gives 3.
    if ((shift & ssCtrl) != 0) return static_cast<char>(key - 'A' + 1);
    // Letters come out as lower case unless Shift is held, so key 'A' alone gives 'a'.
    return static_cast<char>(shifted ? key : key - 'A' + 'a');
  }
  if ((shift & ssCtrl) != 0) return 0;
  static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
  // The shifted digits are indexed by the digit, so Shift+1 gives '!'.
  if (key >= '0' && key <= '9') return shifted ? kShiftedDigits[key - '0'] : static_cast<char>(key);
  struct Oem {
    WORD key;
    char plain;
    char shifted;
  };
  // Each punctuation key code has its plain and its shifted character.
  static constexpr Oem kOem[] = {{0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
                                 {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
                                 {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'}};
  for (const Oem& oem : kOem) {
    if (oem.key == key) return shifted ? oem.shifted : oem.plain;
  }
  switch (key) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_ESCAPE:
      return '\x1b';
    case VK_TAB:
      return '\t';
    case VK_BACK:
      return '\b';
    default:
      return 0;
  }
}

// The accelerator a key offers the form, or 0: the character of Alt with a key, or a
// character typed into a control that takes none.
char AcceleratorOf(WORD key, TShiftState shift, char character, const TWinControl* target) {
  // Alt without Ctrl offers the key's character without Alt, so Alt+F offers 'f'. Space and
  // control characters are never accelerators.
  if ((shift & (ssAlt | ssCtrl)) == ssAlt) {
    const char plain = CharOf(key, shift & static_cast<TShiftState>(~ssAlt));
    return static_cast<unsigned char>(plain) > 0x20 ? plain : 0;
  }
  // Without Alt, a printable character typed into a control that does not want characters is
  // offered to the form, so typing 'o' on a button can trigger an accelerator.
  if (static_cast<unsigned char>(character) <= 0x20 || target->WantsChars()) return 0;
  return character;
}

// The key and shift state that type c; false when no key does.
bool KeyOf(char c, WORD& key, TShiftState& shift) {
  // Key codes are tried in ascending order, unshifted before shifted, and the first match wins.
  // The only combinations tried are no modifier and Shift, so a Ctrl code is never found.
  for (WORD k = 0x08; k <= 0xDE; ++k) {
    for (TShiftState s : {TShiftState{0}, ssShift}) {
      if (CharOf(k, s) == c) {
        key = k;
        shift = s;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void Click(TControl* control) {
  // The reachability check throws before the enabled check returns, so a hidden and disabled
  // control still throws.
  CheckReachable(control);
  if (!EnabledThroughParents(control)) return;
  Guarded(control, [control] {
    if (!FocusForClick(control)) return;
    MouseClick(control, mbLeft);
    control->UserClick();
  });
}

void DoubleClick(TControl* control) {
  Click(control);
  // The first click's handlers may have closed, hidden or disabled the control, so everything is
  // checked again before DblClick.
  CheckReachable(control);
  if (!EnabledThroughParents(control)) return;
  Guarded(control, [control] { control->DblClick(); });
}

void RightClick(TControl* control, std::string_view itemCaption) {
  CheckReachable(control);
  if (!EnabledThroughParents(control)) return;
  TPopupMenu* menu = nullptr;
  // The popup opens only when the control has a menu whose AutoPopup is set. menu is captured so
  // an item can be chosen afterwards.
  if (!Guarded(control, [control, &menu] {
        MouseClick(control, mbRight);
        menu = control->PopupMenu();
        if (menu == nullptr || !menu->AutoPopup()) return;
        menu->SetPopupComponent(control);
        const TPoint at = control->ClientToScreen(TPoint{control->Width() / 2, control->Height() / 2});
        menu->Popup(at.X, at.Y);
      })) {
    return;
  }
  // An empty caption only opens the menu.
  if (itemCaption.empty()) return;
  if (menu == nullptr || !menu->AutoPopup()) Impossible(NameOf(control) + " has no popup menu");
  TMenuItem* root = menu->Items();
  // Only top-level items are searched. The first visible, non-separator item whose caption matches
  // exactly is clicked.
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* item = root->Items(i);
    if (item->Caption() != itemCaption || !item->Visible() || item->IsLine()) continue;
    ClickMenuItem(item);
    return;
  }
  Impossible("no menu item \"" + AnsiString(itemCaption) + "\"");
}

void Press(WORD key, TShiftState shift) {
  TCustomForm* form = OpenForm();
  TWinControl* target = Screen->ActiveControl() != nullptr ? Screen->ActiveControl() : form;
  WORD down = key;
  bool handled = true;
  // handled stays true unless the key reaches DefaultKeyDown without an exception, so a dialog
  // key, a zeroed key or a thrown exception yields no character.
  Guarded(target, [&] {
    // With KeyPreview, the form sees the key first and can set it to 0 to stop it.
    if (form->KeyPreview() && target != form) {
      form->KeyDown(down, shift);
      if (down == 0) return;
    }
    target->KeyDown(down, shift);
    if (down == 0) return;
    // Dialog keys are tried only for keys the target does not want itself.
    if (!target->WantsKey(down) && DialogKey(form, down, shift)) return;
    target->DefaultKeyDown(down, shift);
    handled = false;
  });
  // The character comes from down, which a KeyDown handler may have changed.
  char character = handled ? 0 : CharOf(down, shift);
  if (const char accelerator = handled ? 0 : AcceleratorOf(down, shift, character, target)) {
    bool taken = false;
    // The accelerator consumes the character when DialogChar takes it or throws.
    if (!Guarded(target, [&] { taken = form->DialogChar(accelerator); }) || taken) character = 0;
  }
  if (character != 0) {
    Guarded(target, [&] {
      if (form->KeyPreview() && target != form) {
        form->KeyPress(character);
        if (character == 0) return;
      }
      target->KeyPress(character);
      if (character != 0) target->DefaultKeyPress(character);
    });
  }
  // KeyUp goes to the control holding the focus now, which may differ from the one that got
  // KeyDown.
  TWinControl* focused = Screen->ActiveControl() != nullptr ? Screen->ActiveControl() : form;
  if (GetParentForm(focused) != form) return;  // the key closed or left the form
  WORD up = key;
  Guarded(focused, [&] {
    if (form->KeyPreview() && focused != form) {
      form->KeyUp(up, shift);
      if (up == 0) return;
    }
    focused->KeyUp(up, shift);
  });
}

void Type(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = mbcs::CharLength(text, i);
    // Two-byte characters go straight to the target's IME input, without any key events.
    if (length == 2) {
      TCustomForm* form = OpenForm();
      TWinControl* target = Screen->ActiveControl() != nullptr ? Screen->ActiveControl() : form;
      Guarded(target, [&] { target->DefaultImeChar(text.substr(i, 2)); });
    } else {
      WORD key;
      TShiftState shift;
      // A byte that no key and Shift combination types cannot be typed at all.
      if (!KeyOf(text[i], key, shift))
        Impossible("no key types byte " + std::to_string(static_cast<unsigned char>(text[i])));
      Press(key, shift);
    }
    i += length;
  }
}

void Type(TWinControl* control, std::string_view text) {
  // Clicking first puts the focus on the control, so the text goes there.
  Click(control);
  Type(text);
}

void Choose(TControl* list, int index) {
  CheckReachable(list);
  if (!EnabledThroughParents(list)) return;
  auto* combo = dynamic_cast<TCustomComboBox*>(list);
  auto* box = dynamic_cast<TCustomListBox*>(list);
  auto* group = dynamic_cast<TCustomRadioGroup*>(list);
  auto* pages = dynamic_cast<TPageControl*>(list);
  // The item count depends on the kind of list. Any other kind of control gives -1, which is
  // refused.
  const int count = combo != nullptr   ? combo->Items()->Count()
                    : box != nullptr   ? box->Count()
                    : group != nullptr ? group->Items()->Count()
                    : pages != nullptr ? pages->PageCount()
                                       : -1;
  if (count < 0) Impossible(NameOf(list) + " has no items to choose from");
  if (index < 0 || index >= count) Impossible(NameOf(list) + " has no item " + std::to_string(index));
  Guarded(list, [=] {
    if (!FocusForClick(list)) return;
    if (combo != nullptr) {
      combo->UserChoose(index);
    } else if (box != nullptr) {
      // Every other selection is cleared first, so only the chosen item stays selected, and then
      // Click runs the box's click handling.
      if (box->MultiSelect()) {
        for (int i = 0; i < box->Count(); ++i) box->SetSelected(i, false);
      }
      box->SetItemIndex(index);
      box->Click();
    } else if (group != nullptr) {
      // Radio groups and page controls only have their index set, with no click sent.
      group->SetItemIndex(index);
    } else {
      pages->SetActivePageIndex(index);
    }
  });
}

void Choose(TControl* list, std::string_view itemText) {
  const TStrings* items = nullptr;
  if (auto* combo = dynamic_cast<TCustomComboBox*>(list)) items = combo->Items();
  if (auto* box = dynamic_cast<TCustomListBox*>(list)) items = box->Items();
  if (auto* group = dynamic_cast<TCustomRadioGroup*>(list)) items = group->Items();
  // Only combo box, list box and radio group items are searched by text; any other control throws.
  const int index = items == nullptr ? -1 : items->IndexOf(itemText);
  if (index < 0) Impossible("no item \"" + AnsiString(itemText) + "\" to choose");
  Choose(list, index);
}

void Click(TCustomListView* list, TListItem* item, TShiftState shift) {
  CheckReachable(list);
  if (item == nullptr || item->ListView() != list) Impossible("the item is not in " + NameOf(list));
  if (!EnabledThroughParents(list)) return;
  Guarded(list, [=] {
    if (!FocusForClick(list)) return;
    // The item click comes first, then a press at (2, 2), then Click.
    list->UserClickItem(item, shift);
    list->MouseDown(mbLeft, shift, 2, 2);
    list->MouseUp(mbLeft, shift, 2, 2);
    list->Click();
  });
}

void DoubleClick(TCustomListView* list, TListItem* item) {
  Click(list, item);
  // The click's handlers may have closed, hidden or disabled the list, so it is checked again
  // before DblClick.
  CheckReachable(list);
  if (!EnabledThroughParents(list)) return;
  Guarded(list, [list] { list->DblClick(); });
}

void ClickColumn(TCustomListView* list, int column) {
  CheckReachable(list);
  if (column < 0 || column >= list->Columns()->Count())
    Impossible(NameOf(list) + " has no column " + std::to_string(column));
  // A valid column on a list whose ColumnClick is off does nothing.
  if (!EnabledThroughParents(list) || !list->ColumnClick()) return;
  Guarded(list, [=] { list->ColClick(list->Columns()->Items(column)); });
}

void ClickItemCheckBox(TCustomListView* list, TListItem* item) {
  CheckReachable(list);
  if (item == nullptr || item->ListView() != list) Impossible("the item is not in " + NameOf(list));
  if (!EnabledThroughParents(list)) return;
  Guarded(list, [=] {
    if (!FocusForClick(list)) return;
    // The check box is toggled without any mouse events or Click.
    item->SetChecked(!item->Checked());
  });
}

void PickDate(TCommonCalendar* picker, TDateTime value) {
  CheckReachable(picker);
  if (!EnabledThroughParents(picker)) return;
  Guarded(picker, [=] {
    if (!FocusForClick(picker)) return;
    picker->SetDateTime(value);
  });
}

void ClickMenuItem(TMenuItem* item) {
  // Hidden and separator items cannot be chosen, and disabled ones do nothing.
  if (item == nullptr || !item->Visible() || item->IsLine()) Impossible("no menu item to choose");
  if (!item->Enabled()) return;
  Guarded(item, [item] { item->Click(); });
}

void CloseBox(TCustomForm* form) {
  if (form == nullptr || !form->Visible()) Impossible("the form is not showing");
  // Unlike the control actions, this one works on any showing form, not only the active one.
  if ((form->FormState() & fsModal) != 0 && form->ModalResult() != mrNone)
    Impossible(form->ClassName() + " has closed");
  Guarded(form, [form] { form->Close(); });
}

void MoveForm(TCustomForm* form, int left, int top, int width, int height) {
  if (form == nullptr || !form->Visible()) Impossible("the form is not showing");
  // The form's enabled state and its modal result are not checked.
  Guarded(form, [=] { form->SetBounds(left, top, width, height); });
}

void Wait(uint32_t milliseconds) {
  // Loop time is advanced first, then the messages due by then are processed.
  LetLoopTimePass(milliseconds);
  Application->ProcessMessages();
}

}  // namespace vcl::user
