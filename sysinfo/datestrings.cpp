/*
 * Parses eight-digit dates into the class library's date and carries texts between the class
 * library's string and the standard string.
 */
#include "sysinfo/datestrings.h"

#include "edition/exception.h"
#include "sysinfo/messagetext.h"
#include "util/strutil.h"
#include "util/validators.h"

namespace {

constexpr size_t kYmdSize = 8;

}  // namespace

vcl::TDateTime ParseYmdDate(const std::string& text) {
  // The digit test runs first, so ToInt sees digits only. A text whose month digits are 13 passes
  // here and fails at TryEncodeDate with QVMF101.
  if (text.size() != kYmdSize || !IsAllDigit(text)) throw TException(MessageOf("QVMF100"));
  const int year = StrUtil::ToInt(text.substr(0, 4));
  const int month = StrUtil::ToInt(text.substr(4, 2));
  const int day = StrUtil::ToInt(text.substr(6, 2));
  vcl::TDateTime date;
  if (!vcl::TryEncodeDate(year, month, day, date)) throw TException(MessageOf("QVMF101", text));
  return date;
}

vcl::AnsiString ToAnsiString(const std::string& text) { return vcl::AnsiString(text); }

std::string ToStdString(const vcl::AnsiString& text) { return std::string(text); }
