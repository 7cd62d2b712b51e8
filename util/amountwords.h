// Amounts, integers, dates and month counts in words: Chinese capital numerals as written on
// banking documents (壹仟零伍元叁角) and English cheque words (ONE HUNDRED AND 50/100 ONLY).
//
// Chinese words come in Big5 on a Big5 system (IsSystemBig5) and in GBK otherwise; English
// words do not depend on the code page. Nothing here throws, and no input reads outside a
// word table. Only QVBaseV1 holds these functions.
#pragma once

#include <string>

#include "edition/export.h"

#if !QV_EDITION_V1
#error "the amounts in words belong to QVBaseV1 only"
#endif

// The word of one digit: "0" gives 零; "1" to "9" the capital digit (壹 ... 玖) when capital
// is set, else the plain one (一 ... 九); any other character gives the empty text.
QV_V1_API std::string Change_to_Ucase(char c, bool capital);
// An AS/400 amount (15 characters; a shorter text is zero-filled on the left, characters
// after the 15th are ignored, non-digits count as 0) in capital words, with the units of the
// currency code:
//   "10" or empty  元, 角, 分        "35"  欧元, 分          "43"  镑, 便士
//   "65"           元 (no decimals)  "85", "88"  克郎, 欧尔  "87"  法郎, 分
//   any other      元, 分
// Without a tenth unit the two decimals are read as a number of the smallest unit (柒克郎伍拾
// 欧尔). The sign is not written. A zero amount gives 零 + main unit + 整 (零元整).
QV_V1_API std::string As400ToUpcase(const std::string& amount, const std::string& code);
// As400ToUpcase(CurrencyToAs400(amount), code): "1005.30" gives 壹仟零伍元叁角.
QV_V1_API std::string StrToUpcase(const std::string& amount, const std::string& code);
// A non-negative number in plain words: 12 gives 一十二, 105 一百零五, 0 零. A negative number
// gives the empty text.
QV_V1_API std::string IntToUpcase(const int& n);
// A valid "YYYYMMDD" (IsDate) in capital words, 贰零零伍年叁月拾伍日; any other text comes back
// unchanged.
QV_V1_API std::string DateToUpcase(const std::string& date);
// A number of months as years and months: 15 gives 1年零3个月, 12 1年, 5 5个月, 0 the empty
// text.
QV_V1_API std::string Months2MHNO(int months);
// An amount that IsCurrency accepts in English cheque words: "1234.56" gives "ONE THOUSAND
// TWO HUNDRED THIRTY FOUR AND 56/100 ONLY", "0.05" gives "5/100 ONLY". A sign is not written
// (a negative amount gives the words of its value); zero and rejected texts give the empty
// text.
QV_V1_API std::string StrToEngUpcase(const std::string& amount);
