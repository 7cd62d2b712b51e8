// The window backend's loading: when the class library starts (its shared library is loaded),
// it loads the view library beside it (libqvview_qt.so, view/) through the platform's module
// loading and calls its start entry point, which installs the view as the observer of
// vcl/view.h, the modal driver of vcl/application.h and the platform's user-interface responder.
//
// The view is loaded in a process that has a display (DISPLAY or WAYLAND_DISPLAY set and not
// empty) or names a Qt platform (QT_QPA_PLATFORM), unless QV_VIEW is "headless". Otherwise, or
// when the library cannot be loaded or started, everything stays headless; one line on stderr
// says why, except when QV_VIEW asked for it.
#pragma once

#include <string>

#include "vcl/export.h"

namespace vcl {

// What the settings ask for: load the view or not, and why.
struct VCL_API TViewChoice {
  bool load = false;
  std::string reason;  // why the process stays headless; empty when the view is to be loaded
};

// The choice for these settings (each null when unset).
VCL_API TViewChoice ChooseView(const char* qvView, const char* display, const char* waylandDisplay,
                               const char* qpaPlatform);

// Whether the view was loaded and started when the class library started.
VCL_API bool ViewActive();
// Why the class library runs headless (empty when the view is active).
VCL_API const std::string& HeadlessReason();

}  // namespace vcl
