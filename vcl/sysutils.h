// The class library's general routines: its exceptions, text helpers, number formats and
// date-time values.
//
// Texts are byte strings in the system's code page (AnsiString). The text helpers never touch a
// byte of a double-byte character: CompareText folds ASCII letters only, and Trim removes
// leading and trailing bytes up to 0x20 (blanks and control characters).
//
// WideString is UTF-16; AnsiToWide and WideToAnsi convert by the system's code page.
//
// TDateTime counts days since 1899-12-30 00:00, the time of day in its fraction. Dates run from
// year 1 to 9999. Now() is the platform's clock in the zone of TZ.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/wintypes.h"
#include "vcl/export.h"
#include "vcl/object.h"

namespace vcl {

// The class library's general exception; a class library error is one of its classes.
class VCL_API Exception : public std::exception {
 public:
  explicit Exception(AnsiString message) : message_(std::move(message)) {}
  const AnsiString& Message() const { return message_; }
  void SetMessage(AnsiString message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  AnsiString message_;
};

// A text that does not convert (numbers, dates) or an assignment between unrelated objects.
class VCL_API EConvertError : public Exception {
  using Exception::Exception;
};
// A value outside its range.
class VCL_API ERangeError : public Exception {
  using Exception::Exception;
};
// An index outside a list ("List index out of bounds (5)").
class VCL_API EListError : public Exception {
  using Exception::Exception;
};
// An operation the object's state does not allow (focusing a hidden control, showing a visible
// form modally).
class VCL_API EInvalidOperation : public Exception {
  using Exception::Exception;
};
// A file that cannot be opened.
class VCL_API EFOpenError : public Exception {
  using Exception::Exception;
};

// A COM or OLE Automation call that failed: its result, and as the message the given text or,
// when that is empty, the system's text of the result (OleErrorText).
class VCL_API EOleSysError : public Exception {
 public:
  EOleSysError(AnsiString message, platform::HRESULT errorCode);
  platform::HRESULT ErrorCode() const { return errorCode_; }

 private:
  platform::HRESULT errorCode_;
};
// An error an Automation server reports of itself: the server's description as the message (the
// system's text of its code when it gives none), its code, and the name it gives as the source.
class VCL_API EOleException : public EOleSysError {
 public:
  EOleException(AnsiString message, platform::HRESULT errorCode, AnsiString source);
  const AnsiString& Source() const { return source_; }

 private:
  AnsiString source_;
};
// The system's text of a result without its line end; "OLE error XXXXXXXX" (the result in
// hexadecimal) for a result without a text.
VCL_API AnsiString OleErrorText(platform::HRESULT result);
// Raises EOleSysError for a failed result.
VCL_API void OleCheck(platform::HRESULT result);

// Text helpers.
VCL_API AnsiString Trim(std::string_view text);
VCL_API AnsiString TrimLeft(std::string_view text);
VCL_API AnsiString TrimRight(std::string_view text);
// Compares with ASCII letters folded to upper case: below 0, 0 or above 0.
VCL_API int CompareText(std::string_view a, std::string_view b);
VCL_API bool SameText(std::string_view a, std::string_view b);

// UTF-16 text.
using WideString = std::u16string;
// The text in the system's code page (platform::GetACP) as UTF-16, and back. A byte sequence
// that is no character of the code page (a lead byte without its trail byte) and a character
// the code page cannot hold each become '?', as the system's conversions do.
VCL_API WideString AnsiToWide(std::string_view text);
VCL_API AnsiString WideToAnsi(std::u16string_view text);

// Number and date formats of the process (the regional settings). Changed by the code that
// owns them (the system information sets the system's own when it starts); read by CurrToStrF,
// StrToCurr and FormatDateTime. The short date and time patterns are FormatDateTime patterns.
struct VCL_API TFormatSettings {
  AnsiString CurrencyString;
  int CurrencyFormat = 0;  // 0: the symbol before the amount, no blank
  int CurrencyDecimals = 2;
  char ThousandSeparator = ',';  // '\0': none
  char DecimalSeparator = '.';
  char DateSeparator = '-';
  char TimeSeparator = ':';
  AnsiString ShortDateFormat = "yyyy-m-d";
  AnsiString ShortTimeFormat = "h:nn:ss";
};
VCL_API TFormatSettings& FormatSettings();

// A date and time: days since 1899-12-30, the time of day as the fraction.
class VCL_API TDateTime {
 public:
  constexpr TDateTime(double value = 0) : Val(value) {}
  constexpr operator double() const { return Val; }
  double Val;
};

// The date y-m-d; EConvertError ("Invalid argument to date encode") for one that does not
// exist (month 13, 31 April, 29 February of a common year) or lies outside years 1 to 9999.
VCL_API TDateTime EncodeDate(int year, int month, int day);
VCL_API bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// The time of day; EConvertError ("Invalid argument to time encode") outside 0:00 to 23:59:59.999.
VCL_API TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
VCL_API void DecodeDate(TDateTime value, int& year, int& month, int& day);
VCL_API void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);
// The current local date and time, and the date alone.
VCL_API TDateTime Now();
VCL_API TDateTime Date();

// The value as text by a pattern: y/yy and yyyy (year), m and mm (month; minutes right after
// an hour), d and dd, h and hh, n and nn (minutes), s and ss, z and zzz (milliseconds), '/'
// and ':' (the date and time separators), text in single or double quotes; letters are read in
// any case, and every other character (a double-byte one whole) stands for itself.
VCL_API AnsiString FormatDateTime(std::string_view format, TDateTime value);

}  // namespace vcl
