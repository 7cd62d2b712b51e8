// Internal to the platform library: the window procedures of the classes the window table
// holds from the start (the common controls' tooltip).
#pragma once

#include "platform/wintypes.h"

namespace platform::detail {

LRESULT TooltipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::detail
