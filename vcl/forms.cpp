/*
 * Runs the form life cycle: creation order around reading the description, modal showing, and
 * focus moves across nested controls. Each TCustomForm adds itself to Screen when constructed and
 * removes itself when destroyed. Whether the form is Screen's active form decides whether a focus
 * choice is only recorded in activeControl_ or carried out by SetFocusedControl, which raises Exit
 * and Enter events between the old and new focused controls. Showing and hiding arrive as
 * CMVisibleChanged, and exceptions from OnCreate, OnShow and OnHide go to
 * Application->HandleException instead of propagating.
 */
#include "vcl/forms.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"
#include "vcl/view.h"

namespace vcl {

namespace detail {

void RunCreation(TScrollingWinControl* object) {
  // Null for a frame or scroll box, which then only reads its description and runs Constructed.
  // For a form, OldCreateOrder puts OnCreate before Constructed, otherwise after it.
  auto* form = dynamic_cast<TCustomForm*>(object);
  auto create = [form] {
    try {
      form->DoCreate();
    } catch (...) {
      Application->HandleException(form);
    }
  };
  object->ReadDescription();
  if (form != nullptr && form->OldCreateOrder()) create();
  object->Constructed();
  if (form != nullptr && !form->OldCreateOrder()) create();
}

}  // namespace detail

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {}

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) { SetBounds(0, 0, 185, 41); }

TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
  // While fsCreating is set, CMVisibleChanged returns at once, so the constructor's own SetVisible
  // raises no show or hide events; the state is then reset to 0.
  formState_ = fsCreating;
  SetVisible(false);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  formState_ = 0;
  Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  activeControl_ = nullptr;
  focusedControl_ = nullptr;
  Screen->RemoveForm(this);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  // The form itself, or a control whose top parent is another form or no form, is refused with the
  // same message as a disabled window.
  if (control != nullptr && (control == this || GetParentForm(control) != this)) {
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  }
  // An inactive form only records the choice; Activate moves the focus there later.
  if (!Active()) {
    activeControl_ = control;
    return;
  }
  if (control != nullptr && !control->CanFocus()) {
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  }
  SetFocusedControl(control);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  Changed("BorderStyle");
  Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  Changed("BorderIcons");
}

// The outer width less a fixed frame allowance: sizeable styles lose 8, bsNone loses nothing and
// the rest lose 6, so a 320-wide sizeable form reports 312.
int TCustomForm::ClientWidth() const {
  switch (borderStyle_) {
    case bsNone:
      return Width();
    case bsSizeable:
    case bsSizeToolWin:
      return Width() - 8;
    default:
      return Width() - 6;
  }
}

// Likewise for the height: 27 for sizeable styles and 25 for the others, so a 240-high sizeable
// form reports 213.
int TCustomForm::ClientHeight() const {
  switch (borderStyle_) {
    case bsNone:
      return Height();
    case bsSizeable:
    case bsSizeToolWin:
      return Height() - 27;
    default:
      return Height() - 25;
  }
}

bool TCustomForm::Active() const { return Screen->ActiveForm() == this; }

TModalResult TCustomForm::ShowModal() {
  if (Visible() || (formState_ & fsModal) != 0) throw EInvalidOperation("Cannot make a visible window modal");
  modalResult_ = mrNone;
  formState_ |= fsModal;
  // Runs on every exit, exceptions included, clearing fsModal and hiding the form; an exception
  // from hiding goes to HandleException because a destructor must not throw during unwinding.
  struct EndModal {
    TCustomForm* form;
    ~EndModal() {
      form->formState_ &= static_cast<TFormState>(~fsModal);
      try {
        form->SetVisible(false);
      } catch (...) {
        Application->HandleException(form);
      }
    }
  } endModal{this};
  SetVisible(true);
  // OnShow may already have set a result, for instance by calling Close, and the driver is then
  // skipped.
  if (modalResult_ == mrNone) detail::RunModalDriver(*this);
  // When no result was set, the class name and the caption (converted to UTF-8) go to stderr and
  // the result becomes mrCancel.
  if (modalResult_ == mrNone) {
    std::fprintf(stderr, "[ShowModal] %s: %s\n", ClassName().c_str(),
                 platform::AnsiToUtf8(Caption()).c_str());
    modalResult_ = mrCancel;
  }
  return modalResult_;
}

void TCustomForm::Close() {
  // A modal form is not hidden here; ShowModal's EndModal hides it once the result is set.
  if ((formState_ & fsModal) != 0) {
    modalResult_ = mrCancel;
  } else {
    SetVisible(false);
  }
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (!Active()) {
    activeControl_ = control;
    return;
  }
  SetFocusedControl(control);
}

void TCustomForm::DefocusControl(TControl* control, bool removing) {
  if (control == this) return;
  auto* container = dynamic_cast<TWinControl*>(control);
  auto contains = [control, container](const TControl* c) {
    return c != nullptr && (c == control || (container != nullptr && container->ContainsControl(c)));
  };
  // A control being removed takes the focus record up to its parent, or to none if that parent is
  // the form, without Exit events.
  if (removing && contains(focusedControl_)) {
    focusedControl_ = control->Parent() == this ? nullptr : control->Parent();
  }
  // If the active control is this control or inside it, it is cleared; an active form does so
  // through SetFocusedControl, which raises Exit events.
  if (!contains(activeControl_)) return;
  if (Active()) {
    SetFocusedControl(nullptr);
  } else {
    activeControl_ = nullptr;
  }
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
  // An Exit or Enter handler that moves the focus again bumps the counter, and this call then
  // stops so the newer change wins.
  const unsigned change = ++focusChanges_;
  activeControl_ = control;
  if (Active()) {
    Screen->SetActive(this, control);
    NotifyView(TViewChange::Focused, control == nullptr ? static_cast<TComponent*>(this) : control);
  }
  TWinControl* target = control == nullptr ? this : control;
  TWinControl* focused = focusedControl_ == nullptr ? this : focusedControl_;
  // Exits from the control that had the focus up to the first container of the new one.
  while (focused != this && !focused->ContainsControl(target)) {
    TWinControl* leaving = focused;
    focused = leaving->Parent() == nullptr ? this : leaving->Parent();
    // Updated before DoExit, so the handler already sees the focus on the parent.
    focusedControl_ = focused == this ? nullptr : focused;
    leaving->DoExit();
    if (change != focusChanges_) return;
  }
  // Enters from there down to the new control.
  while (focused != target) {
    // Example: focus leaves edit E in panel P, and P contains the new button B, so the exit loop
    // only leaves E. This step then climbs from B to the child of P on the way, which is B itself,
    // and enters it; target must lie beneath focused.
    TWinControl* entering = target;
    while (entering->Parent() != focused) entering = entering->Parent();
    focused = entering;
    focusedControl_ = entering;
    entering->DoEnter();
    if (change != focusChanges_) return;
  }
}

void TCustomForm::Activate() {
  TWinControl* target = activeControl_;
  // A missing or unfocusable choice is replaced by the first control FindNextControl finds from
  // the start.
  if (target == nullptr || !target->CanFocus()) target = FindNextControl(nullptr, true, true);
  // Screen is given activeControl_ here; if the target differs, SetFocusedControl reports it
  // again.
  Screen->SetActive(this, activeControl_);
  // When nothing moves, only the view is told of the focus again.
  if (target == activeControl_ && target == focusedControl_) {
    NotifyView(TViewChange::Focused, target == nullptr ? static_cast<TComponent*>(this) : target);
    return;
  }
  SetFocusedControl(target);
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::CMVisibleChanged(TMessage&) {
  if ((formState_ & fsCreating) != 0) return;
  if (Visible()) {
    NotifyView(TViewChange::FormShown, this);
    try {
      DoShow();
    } catch (...) {
      Application->HandleException(this);
    }
    // OnShow may have hidden the form again; it is then neither centred nor activated.
    if (!Visible()) return;
    // Centred in the size OnShow left.
    if (position_ == poScreenCenter || position_ == poDesktopCenter) {
      // Clamped at 0, so a form larger than the screen sits at the top left; a 320-wide form on a
      // 1024-wide screen gets x 352.
      SetBounds(std::max(0, (Screen->Width() - Width()) / 2), std::max(0, (Screen->Height() - Height()) / 2),
                Width(), Height());
    }
    Activate();
    return;
  }
  try {
    DoHide();
  } catch (...) {
    Application->HandleException(this);
  }
  // Hiding the active form hands activation to Screen's last active form other than this one, or
  // clears it if there is none.
  if (Active()) {
    TCustomForm* next = Screen->LastActiveForm(this);
    if (next != nullptr) {
      next->Activate();
    } else {
      Screen->SetActive(nullptr, nullptr);
    }
  }
  NotifyView(TViewChange::FormHidden, this);
}

TCustomFrame::TCustomFrame(TComponent* owner) : TScrollingWinControl(owner) { SetBounds(0, 0, 320, 240); }

TCustomForm* GetParentForm(const TControl* control) {
  if (control == nullptr) return nullptr;
  while (control->Parent() != nullptr) control = control->Parent();
  // Walks up to the topmost parent and returns null if that control is not a form.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

}  // namespace vcl
