// The common controls' tooltip: the window class "tooltips_class32" and its messages, in the
// tracking mode the balloon tip uses.
//
// The window table holds the class from the start, as the system does once the common controls
// are loaded: CreateWindowEx(0, TOOLTIPS_CLASS, ...) makes a tooltip, DestroyWindow ends it.
// Nothing is drawn. A tooltip keeps its tools (each a copy of the tool record and of its text,
// found again by window and id), the tool it tracks and whether the tip is up, the tracked
// point, the title with its icon and the maximum tip width; GetTooltipState reads what a user
// would see.
//
// Tool records: cbSize names the record's form by the sizes the records have on the 32-bit
// system, TTTOOLINFOA_V2_SIZE (44, ending with lParam: TTTOOLINFOA_V2) or TTTOOLINFOA_V3_SIZE
// (48, ending with the reserved pointer: TTTOOLINFOA); the records here hold full-width
// pointers. A record of another size is refused, and a tooltip never reads past the form the
// size names. A tool's text is copied when the tool is added; a text pointer that is null or a
// resource number (the tooltip loads no resources) gives the empty text. The other messages
// that take a record read only its size, window and id.
//
// Messages (SendMessage, platform/window.h; lParam a record's address where one is taken):
//   TTM_ADDTOOLA        adds the tool, replacing one of the same window and id: TRUE, or FALSE
//                       for a missing record or one of another size
//   TTM_DELTOOLA        removes the tool of that window and id (none: nothing); a tracked tool
//                       takes the tip down
//   TTM_SETTITLEA       wParam the icon (TTI_NONE to TTI_ERROR), lParam the title text: TRUE, or
//                       FALSE for another icon or a missing title (the system's icon handles are
//                       not modelled)
//   TTM_TRACKPOSITION   lParam the point in screen coordinates, x in the low and y in the high
//                       16 bits (each signed)
//   TTM_TRACKACTIVATE   wParam TRUE puts the tip of the record's tool up at the tracked point
//                       (a tool the tooltip does not hold: nothing); FALSE takes it down
//   TTM_SETMAXTIPWIDTH  lParam the width in pixels at which lines wrap (-1: none); returns the
//                       width before (-1 at first)
// Other messages return 0. Used on the thread that made the window; the state is locked only
// so that tests may read it from anywhere.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/window.h"
#include "platform/wintypes.h"

namespace platform {

inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";

inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;
inline constexpr DWORD TTS_BALLOON = 0x40;
inline constexpr DWORD TTS_CLOSE = 0x80;

inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_SUBCLASS = 0x0010;
inline constexpr UINT TTF_TRACK = 0x0020;
inline constexpr UINT TTF_ABSOLUTE = 0x0080;

inline constexpr int TTI_NONE = 0;
inline constexpr int TTI_INFO = 1;
inline constexpr int TTI_WARNING = 2;
inline constexpr int TTI_ERROR = 3;

inline constexpr UINT TTM_ADDTOOLA = WM_USER + 4;         // 0x404
inline constexpr UINT TTM_DELTOOLA = WM_USER + 5;         // 0x405
inline constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;   // 0x411
inline constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;   // 0x412
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;  // 0x418
inline constexpr UINT TTM_SETTITLEA = WM_USER + 32;       // 0x420

// The sizes that name a tool record's form.
inline constexpr UINT TTTOOLINFOA_V2_SIZE = 44;
inline constexpr UINT TTTOOLINFOA_V3_SIZE = 48;

// The tool record of the earlier form, ending with lParam.
struct TTTOOLINFOA_V2 {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HMODULE hinst;
  char* lpszText;
  LPARAM lParam;
};

// The tool record, ending with the reserved pointer: the earlier form and one more field.
struct TTTOOLINFOA : TTTOOLINFOA_V2 {
  void* lpReserved;
};

// The text pointer that asks the owner for the text (not modelled: the empty text).
inline char* const LPSTR_TEXTCALLBACKA = reinterpret_cast<char*>(-1);

// The low and high 16 bits of a message value, and the value made of two.
inline constexpr WORD LOWORD(LPARAM value) { return static_cast<WORD>(value & 0xFFFF); }
inline constexpr WORD HIWORD(LPARAM value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
inline constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(low) | static_cast<DWORD>(high) << 16);
}

// One tool of a tooltip, as added.
struct TooltipTool {
  UINT size = 0;  // the record's form: TTTOOLINFOA_V2_SIZE or TTTOOLINFOA_V3_SIZE
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HMODULE instance = nullptr;
  std::string text;
  LPARAM param = 0;
  void* reserved = nullptr;  // always null from a record of the earlier form
};

// What a tooltip window holds and shows.
struct TooltipState {
  DWORD style = 0;                 // the creation style
  std::vector<TooltipTool> tools;  // in the order added
  bool active = false;             // the tip of the tracked tool is up
  std::string text;                // the text of the tip that is up; empty when none is
  std::string title;
  int icon = TTI_NONE;
  int x = 0;  // the tracked point, in screen coordinates
  int y = 0;
  int maxWidth = -1;
};

// Copies the state of the tooltip window into state; FALSE with ERROR_INVALID_WINDOW_HANDLE for
// a handle that is not a tooltip window.
QV_SYSTEM_API BOOL GetTooltipState(HWND window, TooltipState* state);

// Who follows what tooltip windows show (a window backend): told of the window after each message
// above that a tooltip window handled and after its destruction (GetTooltipState then refuses the
// handle), on the thread that sent the message, outside the tooltips' lock. An empty observer
// removes it.
using TooltipObserver = std::function<void(HWND window)>;
QV_SYSTEM_API void SetTooltipObserver(TooltipObserver observer);

}  // namespace platform
