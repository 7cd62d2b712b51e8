// Code pages: the process's ANSI code page, the system's character rule, and conversions
// between code pages over iconv.
//
// Code pages are named by their Windows numbers: 936 (GBK), 950 (Big5), 437, 65001 (UTF-8)
// and 1200 (UTF-16LE). Nothing here reads the process locale.
//
// Two character rules are in use, each on purpose:
// - the library's texts (text/mbcs.h): every byte of 0x80 or above leads a double-byte
//   character, whatever the code page;
// - the system's functions (paths, name masks, date pictures, here): by the ANSI code page, so
//   a byte of 0x80 or above leads only under 936 and 950; under 437 every byte is a character.
#pragma once

#include <string>
#include <string_view>

#include "text/mbcs.h"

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

// True when the ANSI code page is a double-byte one (936 or 950).
QV_SYSTEM_API bool IsDoubleByteCodePage();

// Length in bytes (1 or 2) of the character at i by the system's rule: mbcs::CharLength under
// a double-byte ANSI code page, else 1.
inline size_t SystemCharLength(std::string_view text, size_t i) {
  return IsDoubleByteCodePage() ? mbcs::CharLength(text, i) : 1;
}

// The font character sets that name a code page of their own.
inline constexpr unsigned kCharsetGb2312 = 134;
inline constexpr unsigned kCharsetBig5 = 136;

// The code page of the texts drawn in a font of the character set, as the system's text drawing
// takes them: GB2312 (134) 936, Big5 (136) 950, any other (ANSI, DEFAULT, ...) the ANSI code page.
inline unsigned CodePageOfCharset(unsigned charset) {
  if (charset == kCharsetGb2312) return kCodePageGbk;
  if (charset == kCharsetBig5) return kCodePageBig5;
  return GetACP();
}

// Length in bytes (1 or 2) of the character at i of a text in the code page: double-byte
// characters under 936 and 950, single bytes under any other.
inline size_t CharLengthIn(unsigned codePage, std::string_view text, size_t i) {
  return codePage == kCodePageGbk || codePage == kCodePageBig5 ? mbcs::CharLength(text, i) : 1;
}

// Converts text from one code page to another into out. On failure out is left as it was, the
// result is false and the last error says why: ERROR_INVALID_PARAMETER for a code page that
// cannot be converted, ERROR_NO_UNICODE_TRANSLATION for a text that holds bytes which are no
// character of the first code page or a character the second cannot hold,
// ERROR_NOT_ENOUGH_MEMORY when the conversion cannot be set up for want of memory (the converted
// text's own buffer throws std::bad_alloc).
QV_SYSTEM_API bool ConvertCodePage(std::string_view text, unsigned from, unsigned to, std::string& out);

// A text in the ANSI code page as UTF-8, for what people read on a terminal (the headless
// notices on stderr, the host program's answers); the bytes as they stand when they do not
// convert. The last error stays as it was.
QV_SYSTEM_API std::string AnsiToUtf8(std::string_view text);
// The same of a text in the given code page.
QV_SYSTEM_API std::string CodePageToUtf8(std::string_view text, unsigned codePage);

// The bytes, in the given code page, of a text written in the source as UTF-8. Converted once
// and cached for the life of the process; the reference stays valid. Thread-safe. Only for the
// source's own texts: one that cannot be converted is a fault of the program, thrown as
// std::invalid_argument.
QV_SYSTEM_API const std::string& CodePageText(unsigned codePage, std::string_view utf8);

// The GBK bytes of a text written in the source as UTF-8 (CodePageText in code page 936): the
// library's Chinese messages, log lines and file filters.
inline const std::string& GbkText(std::string_view utf8) { return CodePageText(kCodePageGbk, utf8); }

}  // namespace platform
