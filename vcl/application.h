// The process-wide objects of the class library: Application, Screen, the modal driver that
// plays the user in a modal loop, and the loop's clock.
//
// There is one Application and one Screen per process (the class library is one shared
// library). Application->Handle is the host's window, the owner of the library's dialogs and of
// its message boxes. Application->HandleException shows the current exception's message in an
// error box through the platform's user-interface responder; the class library calls it for an
// exception that leaves OnCreate, a handler run by the message loop (a timer tick, a form's
// show) or a user's action (vcl/input.h). Code that calls a handler itself gets its exception.
// An exception type the class library does not know (one without std::exception as its base)
// is read by the exception readers that the libraries above add.
//
// Timers run on the loop clock (default: the platform's tick count; tests replace it with
// testsupport::LoopClock). Application->ProcessMessages runs each due timer once, in order of
// due time. The modal driver receives every form whose ShowModal runs; with none installed (the
// host's headless run) a modal form closes at once (vcl/forms.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window.h"
#include "vcl/component.h"
#include "vcl/export.h"

namespace vcl {

class TControl;
class TWinControl;
class TCustomForm;

namespace detail {
// Runs the modal driver for form, if one is installed; false when none is.
bool RunModalDriver(TCustomForm& form);
// Clears the screen's references to a control that goes.
void ForgetControl(const TControl* control);
}  // namespace detail

class VCL_API TApplication : public TComponent {
  VCL_CLASS(TApplication, TComponent)
  TApplication();

  platform::HWND Handle() const { return handle_; }
  void SetHandle(platform::HWND handle) { handle_ = handle; }
  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& title) { title_ = title; }

  // The platform's MessageBox with Handle as owner; returns the button pressed.
  int MessageBox(const char* text, const char* caption, platform::UINT flags = 0);
  // Shows the exception being handled (call inside a catch block): an error box with its
  // message and the application's title as caption. sender is the object whose handler failed.
  void HandleException(TObject* sender);
  // Runs each due timer once, in order of due time.
  void ProcessMessages();

 private:
  platform::HWND handle_ = nullptr;
  AnsiString title_;
};

class VCL_API TScreen : public TComponent {
  VCL_CLASS(TScreen, TComponent)
  TScreen();

  // The control holding the focus (in the active form), or null.
  TWinControl* ActiveControl() const { return activeControl_; }
  TCustomForm* ActiveForm() const { return activeForm_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  // The forms that exist, in creation order; EListError outside.
  TCustomForm* Forms(int index) const;

  int DesktopWidth() const { return desktopWidth_; }
  int DesktopHeight() const { return desktopHeight_; }
  int Width() const { return desktopWidth_; }
  int Height() const { return desktopHeight_; }
  // The desktop's size (1024 x 768 unless set).
  void SetDesktopSize(int width, int height);
  // The screen's pixels per inch (the platform's, 96 unless set).
  int PixelsPerInch() const;

 private:
  friend class TCustomForm;
  friend void detail::ForgetControl(const TControl* control);
  void SetActive(TCustomForm* form, TWinControl* control);
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  // The visible form activated last, other than except, or null.
  TCustomForm* LastActiveForm(const TCustomForm* except) const;

  TWinControl* activeControl_ = nullptr;
  TCustomForm* activeForm_ = nullptr;
  std::vector<TCustomForm*> forms_;            // creation order
  std::vector<TCustomForm*> activationOrder_;  // the last activated last
  int desktopWidth_ = 1024;
  int desktopHeight_ = 768;
};

// Application and Screen read as pointers: Application->Handle(), new TForm(Application).
struct VCL_API TApplicationRef {
  TApplication* operator->() const;
  operator TApplication*() const { return operator->(); }
};
struct VCL_API TScreenRef {
  TScreen* operator->() const;
  operator TScreen*() const { return operator->(); }
};
inline constexpr TApplicationRef Application{};
inline constexpr TScreenRef Screen{};

// An exception reader: called inside HandleException's catch block, it rethrows the exception
// being handled (throw;), and when it is of the reader's own type writes its message and answers
// true; any other type it answers false. A library adds its reader when it is loaded and removes
// it before it is unloaded; HandleException asks them in the order they were added.
using TExceptionReader = bool (*)(AnsiString& message);
VCL_API void AddExceptionReader(TExceptionReader reader);
VCL_API void RemoveExceptionReader(TExceptionReader reader);

// The modal driver: receives each form whose ShowModal runs, shown and focused, and plays the
// user until the form's ModalResult is not 0 (or gives up). An empty driver removes it.
using TModalDriver = std::function<void(TCustomForm& form)>;
VCL_API void SetModalDriver(TModalDriver driver);

// The loop clock: now gives milliseconds (wrapping at 32 bits), wait lets that many pass. Empty
// functions restore the platform's tick count and Sleep.
VCL_API void SetLoopClock(std::function<uint32_t()> now, std::function<void(uint32_t ms)> wait);
VCL_API uint32_t LoopTime();
// Lets ms pass on the loop clock (without running the loop).
VCL_API void LetLoopTimePass(uint32_t ms);

}  // namespace vcl
