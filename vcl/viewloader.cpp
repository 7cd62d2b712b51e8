#include "vcl/viewloader.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/lasterror.h"
#include "platform/module.h"

namespace vcl {

namespace {

constexpr char kViewLibrary[] = "libqvview_qt.so";
constexpr char kHeadless[] = "headless";
// The view's start: installs its hooks; null when it started, else why not.
constexpr char kStartEntry[] = "qv_view_start";
using TViewStart = const char* (*)();

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

struct TViewState {
  bool active = false;
  std::string reason;
};

// Loads and starts the view library that lies beside the class library; empty when it runs.
std::string StartView() {
  const std::string self = platform::LibraryFileOf(reinterpret_cast<const void*>(&ChooseView));
  const size_t slash = self.rfind('/');
  if (slash == std::string::npos) return "the class library's folder is not known";
  const std::string path = self.substr(0, slash + 1) + kViewLibrary;
  platform::HMODULE module = platform::LoadLibrary(path.c_str());
  if (module == nullptr) return "cannot load " + path + ": " + platform::GetLastErrorDetail();
  auto start = reinterpret_cast<TViewStart>(platform::GetProcAddress(module, kStartEntry));
  if (start == nullptr) return path + " has no entry point " + kStartEntry;
  // The library stays loaded for the process's life: its hooks are installed.
  if (const char* failure = start()) return failure;
  return {};
}

TViewState& State() {
  static TViewState state = [] {
    TViewState made;
    const char* qvView = std::getenv("QV_VIEW");
    const TViewChoice choice = ChooseView(qvView, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                          std::getenv("QT_QPA_PLATFORM"));
    if (!choice.load) {
      made.reason = choice.reason;
      // Asked for by QV_VIEW: nothing to say.
      if (qvView == nullptr || std::string_view(qvView) != kHeadless)
        std::fprintf(stderr, "[view] headless: %s\n", choice.reason.c_str());
      return made;
    }
    made.reason = StartView();
    made.active = made.reason.empty();
    if (!made.active) std::fprintf(stderr, "[view] headless: %s\n", made.reason.c_str());
    return made;
  }();
  return state;
}

// The class library's start: the choice is made when the library is loaded.
[[maybe_unused]] const bool started = (State(), true);

}  // namespace

TViewChoice ChooseView(const char* qvView, const char* display, const char* waylandDisplay,
                       const char* qpaPlatform) {
  if (qvView != nullptr && std::string_view(qvView) == kHeadless) return {false, "QV_VIEW=headless"};
  if (!Set(display) && !Set(waylandDisplay) && !Set(qpaPlatform))
    return {false, "no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset)"};
  return {true, {}};
}

bool ViewActive() { return State().active; }

const std::string& HeadlessReason() { return State().reason; }

}  // namespace vcl
