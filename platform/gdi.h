// Device contexts and text measurement over one deterministic text-metrics provider.
//
// Nothing is drawn. Text is measured by fixed widths: a font whose characters are h pixels
// high gives every single-byte character (CR and LF included) h / 2 pixels and every double-byte
// character (a byte of 0x80 or above with the byte after it) h pixels; a text is one line h
// pixels high. A device context as the system gives it has the system font, 12 pixels high
// (6 and 12 pixels a character); the class library's canvas measures with its own font through
// MeasureText, so both paths agree. Tests make measurements fail on request.
#pragma once

#include <functional>
#include <string_view>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

using HDC = struct HDC__*;

struct SIZE {
  LONG cx;
  LONG cy;
};

// The height in pixels of the system font, the font of a device context that has no other.
inline constexpr int kSystemFontHeight = 12;

// A device context of the window (null: the screen), with the system font. A window outside the
// window table (the host program's own) measures like the screen.
QV_SYSTEM_API HDC GetDC(HWND window);
// Gives the context back: 1, or 0 when it is not a context of that window that is out.
QV_SYSTEM_API int ReleaseDC(HWND window, HDC dc);

inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// The screen's logical pixels per inch for LOGPIXELSX and LOGPIXELSY (96 unless tests set
// another value), 0 for any other index or a context that is not out.
QV_SYSTEM_API int GetDeviceCaps(HDC dc, int index);
// Sets the pixels per inch that every context reports; 0 restores 96.
QV_SYSTEM_API void SetScreenLogPixels(int pixelsPerInch);

// The extent of the first length bytes of text in the context's font. FALSE when the context is
// not out (ERROR_INVALID_HANDLE), text or size is null or length negative
// (ERROR_INVALID_PARAMETER), or the measurement fails on request (ERROR_GEN_FAILURE).
QV_SYSTEM_API BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);

// The provider: the extent of text in a font whose characters are fontHeight pixels high (its
// absolute value). False, with size untouched, when tests made the measurement fail.
QV_SYSTEM_API bool MeasureText(std::string_view text, int fontHeight, SIZE* size);

// Makes every measurement of a text for which fails returns true fail; an empty function
// (the default) lets every measurement succeed.
QV_SYSTEM_API void SetTextMeasureFailure(std::function<bool(std::string_view text)> fails);

}  // namespace platform
