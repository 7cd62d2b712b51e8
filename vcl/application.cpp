/*
 * Implements the process-wide Application and Screen objects and the hooks around them. The modal
 * driver, the loop clock and the reader list live in function-local statics, so each is made at
 * its first use. HandleException rethrows the current exception and takes its message from
 * std::exception or from the added readers. Screen keeps its forms in creation order and,
 * separately, in activation order; the activation order picks the form that becomes active when
 * the active one is removed.
 */
#include "vcl/application.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/gdi.h"
#include "platform/threads.h"
#include "platform/ui.h"
#include "vcl/forms.h"
#include "vcl/sysutils.h"
#include "vcl/timer.h"

namespace vcl {

namespace {

// A function-local static, so the driver exists before any caller's first ShowModal, whatever the
// order of static initialization.
TModalDriver& Driver() {
  static TModalDriver driver;
  return driver;
}

struct LoopClock {
  std::function<uint32_t()> now;
  std::function<void(uint32_t)> wait;
};

LoopClock& TheLoopClock() {
  static LoopClock clock;
  return clock;
}

// The exception readers of the libraries above. Made at the first use, which is a library
// adding its reader while it loads: so it is destroyed (with this library's unloading or at the
// process's end) only after every reader added to it was removed.
struct ExceptionReaders {
  std::mutex mutex;
  std::vector<TExceptionReader> readers;
};

ExceptionReaders& Readers() {
  static ExceptionReaders readers;
  return readers;
}

// The message of the exception being handled, by the first reader that knows its type.
bool ReadByReaders(AnsiString& message) {
  // The lock stays held while the readers run, so the list cannot change in the middle of a
  // search. The first reader that answers true wins, and the readers after it are not asked.
  ExceptionReaders& readers = Readers();
  std::lock_guard<std::mutex> lock(readers.mutex);
  for (TExceptionReader reader : readers.readers) {
    if (reader(message)) return true;
  }
  return false;
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

int TApplication::MessageBox(const char* text, const char* caption, platform::UINT flags) {
  return platform::MessageBox(handle_, text, caption, flags);
}

// The bare throw rethrows the exception being handled, so this must run inside a catch block. A
// std::exception gives its what() text; any other type goes to the readers, with a fixed text when
// none claims it.
void TApplication::HandleException(TObject*) {
  AnsiString message;
  try {
    throw;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    if (!ReadByReaders(message)) message = "Unknown exception";
  }
  MessageBox(message.c_str(), title_.c_str(), platform::MB_OK | platform::MB_ICONERROR);
}

// Runs the due timers and nothing else.
void TApplication::ProcessMessages() { detail::RunDueTimers(); }

void AddExceptionReader(TExceptionReader reader) {
  ExceptionReaders& readers = Readers();
  std::lock_guard<std::mutex> lock(readers.mutex);
  readers.readers.push_back(reader);
}

void RemoveExceptionReader(TExceptionReader reader) {
  ExceptionReaders& readers = Readers();
  std::lock_guard<std::mutex> lock(readers.mutex);
  std::erase(readers.readers, reader);
}

TScreen::TScreen() : TComponent(nullptr) {}

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return forms_[static_cast<size_t>(index)];
}

void TScreen::SetDesktopSize(int width, int height) {
  desktopWidth_ = width;
  desktopHeight_ = height;
}

int TScreen::PixelsPerInch() const {
  platform::HDC dc = platform::GetDC(nullptr);
  const int pixelsPerInch = platform::GetDeviceCaps(dc, platform::LOGPIXELSY);
  platform::ReleaseDC(nullptr, dc);
  return pixelsPerInch;
}

// Moves a newly activated form to the end of the activation order: with the order A, B, activating
// A gives B, A. Reactivating the active form, or passing null, leaves the order unchanged; null
// still clears the active form.
void TScreen::SetActive(TCustomForm* form, TWinControl* control) {
  if (form != nullptr && form != activeForm_) {
    activationOrder_.erase(std::remove(activationOrder_.begin(), activationOrder_.end(), form),
                           activationOrder_.end());
    activationOrder_.push_back(form);
  }
  activeForm_ = form;
  activeControl_ = control;
}

void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

// The form leaves both lists before a successor is picked. Only if it was the active form does the
// newest visible form in the activation order take over, together with its own ActiveControl;
// otherwise nothing takes over.
void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  activationOrder_.erase(std::remove(activationOrder_.begin(), activationOrder_.end(), form),
                         activationOrder_.end());
  if (activeForm_ != form) return;
  TCustomForm* next = LastActiveForm(form);
  SetActive(next, next == nullptr ? nullptr : next->ActiveControl());
}

TCustomForm* TScreen::LastActiveForm(const TCustomForm* except) const {
  for (auto it = activationOrder_.rbegin(); it != activationOrder_.rend(); ++it) {
    if (*it != except && (*it)->Visible()) return *it;
  }
  return nullptr;
}

// Made with new on the first access and held in a local static; nothing here deletes it.
TApplication* TApplicationRef::operator->() const {
  static TApplication* application = new TApplication();
  return application;
}

TScreen* TScreenRef::operator->() const {
  static TScreen* screen = new TScreen();
  return screen;
}

void SetModalDriver(TModalDriver driver) { Driver() = std::move(driver); }

void SetLoopClock(std::function<uint32_t()> now, std::function<void(uint32_t)> wait) {
  TheLoopClock().now = std::move(now);
  TheLoopClock().wait = std::move(wait);
}

uint32_t LoopTime() {
  const LoopClock& clock = TheLoopClock();
  // An empty now, whether by default or after SetLoopClock with empty functions, falls back to the
  // platform's tick count.
  return clock.now ? clock.now() : platform::GetTickCount();
}

void LetLoopTimePass(uint32_t ms) {
  const LoopClock& clock = TheLoopClock();
  if (clock.wait) {
    clock.wait(ms);
  } else {
    platform::Sleep(ms);
  }
}

namespace detail {

bool RunModalDriver(TCustomForm& form) {
  const TModalDriver driver = Driver();  // a copy: the driver may install another
  if (!driver) return false;
  driver(form);
  return true;
}

// Clears only the focused-control reference; the active form is left to RemoveForm.
void ForgetControl(const TControl* control) {
  TScreen* screen = Screen;
  if (screen->activeControl_ == control) screen->activeControl_ = nullptr;
}

}  // namespace detail

}  // namespace vcl
