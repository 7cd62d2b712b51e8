// Code pages: the process's ANSI code page and conversions between code pages over iconv.
//
// Code pages are named by their Windows numbers: 936 (GBK), 950 (Big5), 437, 65001 (UTF-8)
// and 1200 (UTF-16LE). Nothing here reads the process locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/api.h"

namespace platform {

inline constexpr unsigned kCodePageGbk = 936;
inline constexpr unsigned kCodePageBig5 = 950;
inline constexpr unsigned kCodePageUs = 437;
inline constexpr unsigned kCodePageUtf8 = 65001;
inline constexpr unsigned kCodePageUtf16 = 1200;

// The ANSI code page of the process: QV_CODEPAGE when set to 936, 950 or 437, else 936 (another
// value is reported on stderr).
QV_SYSTEM_API unsigned GetACP();
// Overrides the ANSI code page for this process (tests run the GBK and Big5 branches).
QV_SYSTEM_API void SetACP(unsigned codePage);

// Converts text from one code page to another. Throws std::invalid_argument for an unknown
// code page and std::range_error when the text cannot be converted.
QV_SYSTEM_API std::string ConvertCodePage(std::string_view text, unsigned from, unsigned to);

// The bytes, in the given code page, of a text written in the source as UTF-8. Converted once
// and cached for the life of the process; the reference stays valid. Thread-safe.
QV_SYSTEM_API const std::string& CodePageText(unsigned codePage, std::string_view utf8);

}  // namespace platform
