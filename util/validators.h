// Field checks: names, digit strings, dates and times, amounts, certificate and account
// numbers, phone numbers, e-mail addresses, province and city names, lengths and simple
// passwords.
//
// Every check takes a byte string in the system's code page and answers true or false; none
// throws. Checks that admit ASCII characters only reject any byte of 0x80 or above, so they
// reject every GBK or Big5 character. Checks that look for single bytes inside Chinese text
// walk whole characters, so a Big5 trail byte such as 0x5C is not taken for a backslash.
// QVBaseV1 exports every check; QVBase keeps those outside the QV_EDITION_V1 block for its own
// units (the input components' text types use them).
#pragma once

#include <string>

#include "edition/export.h"

// No forbidden character: none of ~ ` ! @ # $ % ^ & * ( ) | \ { } [ ] : ; " ' < > , / ?.
// GBK and Big5 characters are allowed. The empty text passes.
QV_V1_API bool IsName(const std::string& text);
// Bytes '0' to '9' only. The empty text passes.
QV_V1_API bool IsAllDigit(const std::string& text);
// ASCII digits and letters only. The empty text passes.
QV_V1_API bool IsAlphanumeric(const std::string& text);
// True when the password is too simple: one byte repeated, or each byte one more (or each one
// less) than the byte before it, as in "888888", "123456" and "654321". Texts of 0 or 1
// byte are too simple.
QV_V1_API bool IsSimplePasswd(const std::string& text);

// The date exists: year 1 to 9999, month 1 to 12, day 1 to the month's length (Gregorian
// leap years).
QV_V1_API bool IsDateA(int year, int month, int day);
// Exactly 8 digits forming a valid date YYYYMMDD.
QV_V1_API bool IsDate(const std::string& text);
// Exactly 6 digits HHMMSS with hour 0 to 23, minute and second 0 to 59.
QV_V1_API bool IsTime(const std::string& text);
// An amount: an optional '+' or '-', 1 to 13 integer digits, then optionally '.' and at most
// 2 decimal digits ("12", "-12.5", "+0.05", "12."). No group separators.
QV_V1_API bool IsCurrency(const std::string& text);
// 6 to 22 bytes, each a digit, '-', '(', ')' or a space.
QV_V1_API bool IsTelphone(const std::string& text);
// At most 35 bytes holding an '@' that is not the last byte; nothing else is checked.
QV_V1_API bool IsEmail(const std::string& text);
// ASCII digits, letters, '(', ')' and '-' only. The empty text passes.
QV_V1_API bool IsCertNo(const std::string& text);
// 2 to 35 bytes, each an ASCII digit or letter, '-', '(' or ')'.
QV_V1_API bool IsAccount(const std::string& text);

#if QV_EDITION_V1
// Printable ASCII without the space (0x21 to 0x7E) only. The empty text passes.
QV_V1_API bool IsAllChar(const std::string& text);
// Exactly 11 digits beginning with "13".
QV_V1_API bool IsMobil(const std::string& text);
// The same as IsAccount.
QV_V1_API bool IsValidAccountNo(const std::string& text);
// At most 20 bytes ending with 省, 市 or 自治区 (GBK or Big5, whatever the code page), where
// that word appears nowhere earlier in the text.
QV_V1_API bool IsProvince(const std::string& text);
// At most 20 bytes ending with 市, 县, 州, 盟, 地区, 口岸 or 林区 (GBK or Big5), where that
// word appears nowhere earlier in the text.
QV_V1_API bool IsCity(const std::string& text);
// minimum <= length in bytes <= maximum.
QV_V1_API bool CheckLength(const std::string& text, int minimum, int maximum);
#endif
