// QVString, the text type of the container family, and its lists.
//
// A QVString is a byte string in the local ANSI code page (GBK, Big5 or a one-byte page) and
// is accepted wherever a std::string is. The text operations are static and return new texts;
// they trim and cut by bytes, except that a separator or pattern that could begin on a trail
// byte is only matched on character boundaries and case mapping leaves double-byte characters
// alone. QVBase only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "edition/export.h"

#if QV_EDITION_V1
#error "the QVString family belongs to QVBase only"
#endif

class QVStringVector;

class QVString : public std::string {
 public:
  QVString() = default;
  // A null pointer gives the empty text.
  QVString(const char* text) : std::string(text == nullptr ? "" : text) {}
  QVString(std::string text) : std::string(std::move(text)) {}
  explicit QVString(std::string_view text) : std::string(text) {}

  // Copy with 'A'-'Z' mapped to 'a'-'z'; double-byte characters are left as they are.
  static QVString LowerCase(const std::string& text);
  // Copy with 'a'-'z' mapped to 'A'-'Z'; double-byte characters are left as they are.
  static QVString UpperCase(const std::string& text);
  // Copy without leading space bytes (0x20 only; TAB, CR, LF and full-width spaces stay).
  static QVString TrimLeft(const std::string& text);
  // Copy without trailing space bytes (0x20 only).
  static QVString TrimRight(const std::string& text);
  static QVString Trim(const std::string& text);
  // Copy with every occurrence of from replaced by to, left to right; replaced text is not
  // searched again ('aaa' with 'aa' -> 'b' gives 'ba'). An empty from changes nothing.
  static QVString Replace(const std::string& text, const std::string& from, const std::string& to);
  // Decimal text of the value ("-2147483648", "0").
  static QVString FromInt(int32_t value);
  // Appends the lines of the text to the list (which is not cleared): every LF ends a line, a
  // CR directly before it is dropped, a lone CR stays. Empty lines only with keepEmpty; an
  // empty text appends nothing.
  static void SplitLines(const std::string& text, QVStringVector& lines, bool keepEmpty);
};

template <class T, class Allocator = std::allocator<T>>
class QVVector : public std::vector<T, Allocator> {
 public:
  using std::vector<T, Allocator>::vector;
};

class QVStringVector : public QVVector<QVString> {
 public:
  QVStringVector() = default;
  // Split(text, separator, keepEmpty) into a new list.
  QVStringVector(const std::string& text, const std::string& separator, bool keepEmpty);

  // Replaces the list with the pieces of the text cut at the separator. An empty text or
  // separator leaves the list as it was. A text shorter than the separator is one piece; "\r\n"
  // and "\n" cut lines as QVString::SplitLines; empty pieces are kept only with keepEmpty.
  void Split(const std::string& text, const std::string& separator, bool keepEmpty);
};

// True when the text holds no control byte other than TAB, LF and CR. A byte of 0x80 or above
// starts a double-byte character whose second byte is not looked at.
bool IsPlainText(const std::string& text);
