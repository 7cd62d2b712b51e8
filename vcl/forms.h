// Forms and frames: their creation, showing (modal and not), focus, and closing.
//
// Creation: vcl::Create<T>(owner, args...) makes the C++ object (every member exists from here
// on), runs the descriptions of its class chain (ReadDescription, each override running its
// base's first), then OnCreate when OldCreateOrder is true, the constructor steps
// (Constructed, base first), and OnCreate when OldCreateOrder is false. An exception leaving
// OnCreate goes to Application->HandleException and the form is made all the same; one leaving
// a description or a constructor step frees the object and reaches the caller. The caller
// deletes what it made.
//
// Focus: the form holds its ActiveControl. A focus change makes the new control the form's and
// the screen's active control first, then runs the old control's exit (DoExit) and the new
// one's enter (DoEnter), unless the exit moved the focus elsewhere (the latest change wins).
// Showing a form focuses its ActiveControl, else its first tab stop; hiding it gives the focus
// back to the form active before it, whose active control keeps its focus without events.
//
// ShowModal sets ModalResult to 0, shows the form (OnShow) and hands it to the modal driver
// (vcl/application.h), which plays the user until ModalResult is not 0. With no driver, or when
// the driver returns with the form open, the form closes as a user closing it at once would:
// ModalResult mrCancel and one line on stderr naming the form's class and caption. Close on a
// modal form sets mrCancel; a button's click sets its ModalResult on its form.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/export.h"

namespace vcl {

class TScrollingWinControl;

namespace detail {
VCL_API void RunCreation(TScrollingWinControl* object);
}  // namespace detail

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

// A set of border icons (bits).
using TBorderIcons = uint8_t;
inline constexpr TBorderIcons biSystemMenu = 0x1;
inline constexpr TBorderIcons biMinimize = 0x2;
inline constexpr TBorderIcons biMaximize = 0x4;
inline constexpr TBorderIcons biHelp = 0x8;

enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// A set of form states (bits).
using TFormState = uint8_t;
inline constexpr TFormState fsCreating = 0x1;
inline constexpr TFormState fsModal = 0x2;

// A windowed control whose content is described in code: the base of forms, frames and scroll
// boxes.
class VCL_API TScrollingWinControl : public TWinControl {
  VCL_CLASS(TScrollingWinControl, TWinControl)
  explicit TScrollingWinControl(TComponent* owner);

 protected:
  // The design-time description: an override runs its base's first, then creates the
  // components and sets their properties through their setters.
  virtual void ReadDescription() {}
  // The constructor's own steps, base first.
  virtual void Constructed() {}

 private:
  friend void detail::RunCreation(TScrollingWinControl* object);
};

class VCL_API TScrollBox : public TScrollingWinControl {
  VCL_CLASS(TScrollBox, TScrollingWinControl)
  explicit TScrollBox(TComponent* owner);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style) { borderStyle_ = style; }

 private:
  TBorderStyle borderStyle_ = bsSingle;
};

class VCL_API TCustomForm : public TScrollingWinControl {
  VCL_CLASS(TCustomForm, TScrollingWinControl)
  // The bare construction: a hidden form with the class library's defaults. Forms are made
  // through vcl::Create.
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  TWinControl* ActiveControl() const { return activeControl_; }
  // Focuses the control when the form is the active one, else only records it.
  void SetActiveControl(TWinControl* control);

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  // Where the form goes when it is shown: poScreenCenter and poDesktopCenter centre it on the
  // screen (Screen's size) each time it is shown, after OnShow; the others leave it where it is.
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool keyPreview) { keyPreview_ = keyPreview; }
  bool Scaled() const { return scaled_; }
  void SetScaled(bool scaled) { scaled_ = scaled; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  void SetOldCreateOrder(bool oldCreateOrder) { oldCreateOrder_ = oldCreateOrder; }
  const AnsiString& HelpFile() const { return helpFile_; }
  void SetHelpFile(const AnsiString& file) { helpFile_ = file; }

  // The client area: the form's size without its frame (none for bsNone).
  int ClientWidth() const override;
  int ClientHeight() const override;

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  TFormState FormState() const { return formState_; }
  // Whether the form is the screen's active form.
  bool Active() const;

  // Shows the form modally and returns its modal result (see above). EInvalidOperation for a
  // form that is visible already.
  TModalResult ShowModal();
  // A modal form gets mrCancel; any other form is hidden.
  void Close();

  // Moves the focus to a control of this form (the form's active control when the form is not
  // the active one).
  void FocusControl(TWinControl* control);
  // Takes the focus from control (and what it contains), which can no longer hold it: the
  // form keeps no active control, and the controls left get their exits (a control being
  // removed does not).
  void DefocusControl(TControl* control, bool removing);

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  void CMVisibleChanged(TMessage& message) override;

 private:
  friend void detail::RunCreation(TScrollingWinControl* object);
  void SetFocusedControl(TWinControl* control);
  void Activate();

  TWinControl* activeControl_ = nullptr;   // what ActiveControl reports
  TWinControl* focusedControl_ = nullptr;  // the control whose enter ran (null: the form)
  unsigned focusChanges_ = 0;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  bool keyPreview_ = false;
  bool scaled_ = true;
  int pixelsPerInch_ = 96;
  bool oldCreateOrder_ = false;
  AnsiString helpFile_;
  TModalResult modalResult_ = mrNone;
  TFormState formState_ = 0;
};

class VCL_API TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

class VCL_API TCustomFrame : public TScrollingWinControl {
  VCL_CLASS(TCustomFrame, TScrollingWinControl)
  explicit TCustomFrame(TComponent* owner);
};

class VCL_API TFrame : public TCustomFrame {
  VCL_CLASS(TFrame, TCustomFrame)
  explicit TFrame(TComponent* owner) : TCustomFrame(owner) {}
};

// The form a control lies on (the top of its parents, when that is a form), or null.
VCL_API TCustomForm* GetParentForm(const TControl* control);

// Makes a form or frame in the class library's order (see above).
template <class T, class... Args>
T* Create(TComponent* owner, Args&&... args) {
  static_assert(std::is_base_of_v<TScrollingWinControl, T>, "vcl::Create makes forms and frames");
  std::unique_ptr<T> object(new T(owner, std::forward<Args>(args)...));
  detail::RunCreation(object.get());
  return object.release();
}

}  // namespace vcl
