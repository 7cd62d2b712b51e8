// System parameters, as the system's parameter query gives them: the one the library asks is the
// metrics of the windows' non-client area, whose message font styles text in another character
// set than the library's own.
//
// Nothing is drawn, so the metrics are fixed; the message font's face is a setting: the
// environment variable QV_MESSAGE_FONT (bytes in the code page), "Tahoma" when unset or empty,
// or what SetMessageFontFace gave.
#pragma once

#include <string>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
inline constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];  // NUL-terminated
};

struct NONCLIENTMETRICSA {
  UINT cbSize;
  int iBorderWidth;
  int iScrollWidth;
  int iScrollHeight;
  int iCaptionWidth;
  int iCaptionHeight;
  LOGFONTA lfCaptionFont;
  int iSmCaptionWidth;
  int iSmCaptionHeight;
  LOGFONTA lfSmCaptionFont;
  int iMenuWidth;
  int iMenuHeight;
  LOGFONTA lfMenuFont;
  LOGFONTA lfStatusFont;
  LOGFONTA lfMessageFont;
  int iPaddedBorderWidth;  // not in the older form of 340 bytes
};

// The two sizes a caller may give: the older form without iPaddedBorderWidth, and the whole.
inline constexpr UINT kNonClientMetricsOldSize = 340;
inline constexpr UINT kNonClientMetricsSize = 344;
static_assert(sizeof(NONCLIENTMETRICSA) == kNonClientMetricsSize);

// SPI_GETNONCLIENTMETRICS fills the NONCLIENTMETRICSA at param up to its cbSize, which must be
// one of the two sizes: every font has the message font's face (cut to 31 bytes on a character
// boundary), 12 pixels high, weight 400, DEFAULT_CHARSET. FALSE with ERROR_INVALID_PARAMETER
// for any other action, a null param or another size (nothing written); uiParam and winIni are
// not read.
QV_SYSTEM_API BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);

// Sets the message font's face; the empty text goes back to the environment's setting.
QV_SYSTEM_API void SetMessageFontFace(const std::string& face);

}  // namespace platform
