// Componentsbase: the input components' shared balloon tip.
//
// One BalloonTip (components/balloontip.h) serves every input component of the library: the messages
// of their checks show on it, so one message shows at a time. It is made at its first use and
// destroyed when the library is unloaded or the process ends, before the class library's objects
// it uses (the timers' list, the loop clock, the window table): those are made by the time the
// tip is finished, so their ends are registered earlier and run later. Used on the thread that
// runs the windows; no lock. Not exported.
#pragma once

#include <string>

#include "components/balloontip.h"
#include "vcl/controls.h"

namespace Componentsbase {

// The shared tip, made at the first call.
BalloonTip& SharedBalloonTip();

// An information balloon on the shared tip at the control (BalloonTip::ShowInfo).
void ShowBalloonInfo(vcl::TWinControl* control, const std::string& text);

}  // namespace Componentsbase
