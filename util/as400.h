// Amount and rate texts: the fixed-width digit fields of the bank's AS/400 host, display
// amounts with thousands separators, plain decimal amounts, numbers, rates and the display
// forms of compact dates and date-times.
//
// Forms:
//   plain amount    optional '-', integer digits, '.', two decimals        "-1234.51"
//   display amount  the same with ',' between groups of three digits      "-1,234.51"
//   AS/400 amount   13 integer and 2 decimal digits, zero-filled on the left, no point; a
//                   negative amount writes its last digit as a sign character
//                   (0 '}', 1 to 9 'J' to 'R')                              "00000000012345J"
//   AS/400 credit   the same with 11 integer digits (13 characters)        "000000012345J"
//   AS/400 rate     4 integer digits zero-filled on the left, 7 decimals
//                   zero-filled on the right                                "00053100000"
// The conversions check nothing (IsCurrency is the check to apply first) and never throw; a
// text they do not expect gives a meaningless but harmless result. They truncate, never
// round. Numbers are read and written without the process locale.
// QVBaseV1 exports every function; QVBase keeps CurrencyToDouble for its own units.
#pragma once

#include <string>

#include "edition/export.h"

// The amount text read as the C library reads a decimal number: white space, sign, digits
// with one point, exponent; reading stops at the first other byte, 0 when nothing is read.
// Hexadecimal numbers, "inf" and "nan" are not read.
QV_V1_API double CurrencyToDouble(const std::string& amount);

#if QV_EDITION_V1
// Plain amount to AS/400 amount: a leading '-' becomes the sign character and a leading '+'
// is dropped; the fraction is cut or padded to 2 digits; the digits are zero-filled on the
// left to 15 (a longer text keeps its first 15).
QV_V1_API std::string CurrencyToAs400(const std::string& amount);
// AS/400 amount to plain amount. A shorter text is zero-filled on the left first; characters
// after the 15th are ignored. A last character from 'J' up means a negative amount.
QV_V1_API std::string As400ToCurrency(const std::string& text);
// AS/400 credit amount (13 characters) to plain amount; a 15-character text is read as an
// AS/400 amount, any other length gives "0".
QV_V1_API std::string As400ToCurrency_Credit(const std::string& text);
// Plain amount to display amount: an empty text counts as "0", a leading '+' is dropped, the
// fraction is cut or padded to 2 digits and leading zeros stay ("0012" gives "0,012.00").
QV_V1_API std::string CurrencyToStrF(const std::string& amount);
// Display amount to an amount without separators: the ',' are removed, then the leading
// zeros ("0" is put before a text that would start with '.' or be empty). Decimals are not
// padded, and a leading sign keeps the zeros after it.
QV_V1_API std::string StrFToCurrency(const std::string& text);
// Any amount text to plain amount: separators removed, the integer part read as a 64-bit
// number (0 when it has no digits) and the fraction cut or padded to 2. Empty stays empty.
QV_V1_API std::string StrToCurrency(const std::string& text);
// CurrencyToStrF(As400ToCurrency(text)).
QV_V1_API std::string As400ToStrF(const std::string& text);
// CurrencyToStrF(As400ToCurrency_Credit(text)).
QV_V1_API std::string As400ToStrF_Credit(const std::string& text);
// CurrencyToAs400(StrFToCurrency(text)).
QV_V1_API std::string StrFToAs400(const std::string& text);
// The integer part of an AS/400 amount without leading zeros ("0" when nothing is left); the
// sign character is not looked at.
QV_V1_API std::string GetCurInteger(const std::string& text);
// CurrencyToDouble(StrFToCurrency(text)).
QV_V1_API double StrFToDouble(const std::string& text);
// The value as a display amount, from its text with 15 significant digits; values that
// would need an exponent (below 0.0001 or from 10^15 on) are written in fixed notation, so
// a tiny remainder gives "0.00".
QV_V1_API std::string DoubleToStrF(double value);
// A percentage text ("5.25%", "5.25", spaces around allowed) as a fraction (0.0525); the '%'
// is optional and the value is divided by 100 either way.
QV_V1_API double PercentToDouble(const std::string& text);
// Rate text to AS/400 rate ("5.31" gives "00053100000"; "12345.1" keeps "1234" and
// "1000000").
QV_V1_API std::string INRTToAs400(const std::string& rate);
// The rate with "%" appended when the flag is set and the rate is not empty.
QV_V1_API std::string FormatINRT(const std::string& rate, bool percent);
// "YYYYMMDD" as "YYYY-MM-DD", or with the words 年, 月 and 日 of the system's code page
// (Big5 on a Big5 system, else GBK). Another length gives the empty text; the digits are not
// checked.
QV_V1_API std::string DisplayDate(const std::string& date, bool dashes);
// "YYYYMMDDhhmmss" (cut or padded on the right with '0' to 14 characters first) as
//   compact:  YYYYMMDD-hh, with withMinSec also ":mm:ss";
//   slashes:  YYYY/MM/DD hh, with withMinSec also ":mm:ss";
//   else:     YYYY年MM月DD日hh时, with withMinSec also mm分ss秒 (Big5 on a Big5 system).
// compact wins over slashes.
QV_V1_API std::string DisplayDateTime(const std::string& text, bool compact, bool withMinSec, bool slashes);
#endif
