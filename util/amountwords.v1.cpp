#include "util/amountwords.h"

#include <string_view>

#include "text/ascii.h"
#include "util/as400.h"
#include "util/chinesewords.h"
#include "util/strutil.h"
#include "util/validators.h"

namespace {

using chinesewords::Text;  // the form of the system's code page
using chinesewords::Word;

int DigitValue(char c) { return ascii::IsDigit(c) ? c - '0' : 0; }

std::string DigitWord(int digit, bool capital) { return Text(chinesewords::Digit(digit, capital)); }

// Writes a whole number in Chinese words. digits[k] is the digit of 10^k (at most 13 of them);
// mainUnit is the currency word written after the units digit, or nullptr for a plain number.
// A zero digit writes 零 only between two nonzero digits; a zero run writes one 零 in front of
// the next nonzero digit, and trailing zeros write nothing.
std::string IntegerWords(const int* digits, int count, bool capital, const std::string* mainUnit) {
  int64_t n = 0;
  for (int k = count - 1; k >= 0; --k) n = n * 10 + digits[k];
  // The digits of 10^7, 10^6 and 10^5: the ten-thousands group above its units digit.
  const int64_t m = count > 7 ? digits[7] * 100 + digits[6] * 10 + digits[5] : 0;
  const Word smallUnits[] = {capital ? Word::CapitalTen : Word::PlainTen,
                             capital ? Word::CapitalHundred : Word::PlainHundred,
                             capital ? Word::CapitalThousand : Word::PlainThousand};
  constexpr int64_t kHundredMillion = 100000000;
  constexpr int64_t kBillion = 1000000000;

  std::string result;
  int64_t power = 1;  // 10^k
  for (int k = 0; k < count; ++k, power *= 10) {
    const int digit = digits[k];
    const bool belowNonzero = k > 0 && digits[k - 1] != 0;
    std::string piece;
    if (k == 0) {
      if (digit != 0) piece = DigitWord(digit, capital);
      if (mainUnit != nullptr && (digit != 0 || n != 0)) piece += *mainUnit;
    } else if (k == 4 || k == 12) {
      if (digit != 0) {
        piece = DigitWord(digit, capital) + Text(Word::TenThousand);
      } else if (k == 4 && m != 0) {
        piece = Text(belowNonzero ? Word::TenThousandZero : Word::TenThousand);
      } else if (k == 4 && belowNonzero && n >= kHundredMillion) {
        // A whole ten-thousands group of zeros between 亿 and the thousands: 壹亿零壹仟.
        piece = Text(Word::Zero);
      }
    } else if (k == 8) {
      if (digit != 0) {
        piece = DigitWord(digit, capital) + Text(Word::HundredMillion);
      } else if (n >= kBillion) {
        piece = Text(belowNonzero ? Word::HundredMillionZero : Word::HundredMillion);
      }
    } else if (digit != 0) {
      piece = DigitWord(digit, capital) + Text(smallUnits[(k % 4) - 1]);
    } else if (belowNonzero && n > power) {
      piece = Text(Word::Zero);
    }
    result.insert(0, piece);
  }
  return result;
}

struct CurrencyUnits {
  Word main;
  Word tenth;     // Word::Count: none
  Word smallest;  // Word::Count: none
};

CurrencyUnits UnitsOf(const std::string& code) {
  constexpr Word kNone = Word::Count;
  if (code.empty() || code == "10") return {Word::Yuan, Word::Jiao, Word::Fen};
  if (code == "35") return {Word::Euro, kNone, Word::Fen};
  if (code == "43") return {Word::Pound, kNone, Word::Penny};
  if (code == "65") return {Word::Yuan, kNone, kNone};
  if (code == "85" || code == "88") return {Word::Krone, kNone, Word::Ore};
  if (code == "87") return {Word::Franc, kNone, Word::Fen};
  return {Word::Yuan, kNone, Word::Fen};
}

// The words of the two decimals: tenths and hundredths, or the two read as a number of the
// smallest unit when the currency has no tenth unit. integerNonzero puts 零 before the
// hundredths when the tenths are 0.
std::string FractionWords(int tenths, int hundredths, bool integerNonzero, const CurrencyUnits& units) {
  if (units.smallest == Word::Count) return std::string();
  std::string words;
  if (hundredths != 0) words = DigitWord(hundredths, true) + Text(units.smallest);
  if (tenths == 0) {
    if (hundredths != 0 && integerNonzero) words.insert(0, Text(Word::Zero));
  } else if (units.tenth != Word::Count) {
    words.insert(0, DigitWord(tenths, true) + Text(units.tenth));
  } else {
    words = DigitWord(tenths, true) + Text(Word::CapitalTen) + (words.empty() ? Text(units.smallest) : words);
  }
  return words;
}

// English words of 0 to 19, of the tens and of the groups of three digits.
constexpr const char* kOnes[] = {"",        "ONE",     "TWO",       "THREE",    "FOUR",
                                 "FIVE",    "SIX",     "SEVEN",     "EIGHT",    "NINE",
                                 "TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                 "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
constexpr const char* kTens[] = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                 "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
constexpr const char* kScales[] = {"", "THOUSAND", "MILLION", "BILLION", "TRILLION"};

// The words of one group of three digits (value 1 to 999) with its scale word.
std::string GroupWords(int value, size_t group) {
  const int hundreds = value / 100, rest = value % 100, tens = rest / 10, ones = rest % 10;
  std::string words;
  if (hundreds != 0) words += std::string(kOnes[hundreds]) + " HUNDRED ";
  if (tens == 1) {
    words += std::string(kOnes[rest]) + " ";
  } else {
    if (tens >= 2) words += std::string(kTens[tens]) + " ";
    if (ones != 0) words += std::string(kOnes[ones]) + " ";
  }
  return words + kScales[group] + " ";
}

}  // namespace

std::string Change_to_Ucase(char c, bool capital) {
  if (c == '0') return Text(Word::Zero);
  if (c >= '1' && c <= '9') return DigitWord(c - '0', capital);
  return std::string();
}

std::string As400ToUpcase(const std::string& amount, const std::string& code) {
  // As400ToCurrency reads the field: sign character, the 13 integer characters without their
  // leading zeros, '.', the 2 decimals. The decimals are its last two characters, so a stray
  // point among the integer characters keeps its place.
  const std::string text = As400ToCurrency(amount);
  std::string_view plain = text;
  if (plain.starts_with('-')) plain.remove_prefix(1);
  const std::string_view integer = plain.substr(0, plain.size() - 3);
  const std::string_view fraction = plain.substr(plain.size() - 2);

  constexpr int kIntegerDigits = 13;
  int digits[kIntegerDigits] = {};
  for (size_t k = 0; k < integer.size() && k < kIntegerDigits; ++k) {
    digits[k] = DigitValue(integer[integer.size() - 1 - k]);
  }
  const CurrencyUnits units = UnitsOf(code);
  const std::string& mainUnit = Text(units.main);
  const std::string integerWords = IntegerWords(digits, kIntegerDigits, true, &mainUnit);
  const std::string fractionWords =
      FractionWords(DigitValue(fraction[0]), DigitValue(fraction[1]), !integerWords.empty(), units);
  if (integerWords.empty() && fractionWords.empty()) return Text(Word::Zero) + mainUnit + Text(Word::Exact);
  return integerWords + (fractionWords.empty() ? Text(Word::Exact) : fractionWords);
}

std::string StrToUpcase(const std::string& amount, const std::string& code) {
  return As400ToUpcase(CurrencyToAs400(amount), code);
}

std::string IntToUpcase(const int& n) {
  if (n < 0) return std::string();
  if (n == 0) return Text(Word::Zero);
  constexpr int kDigits = 10;
  int digits[kDigits] = {};
  int rest = n;
  for (int k = 0; k < kDigits; ++k, rest /= 10) digits[k] = rest % 10;
  return IntegerWords(digits, kDigits, false, nullptr);
}

std::string DateToUpcase(const std::string& date) {
  if (date.size() != 8 || !IsDate(date)) return date;
  std::string words;
  for (size_t i = 0; i < 4; ++i) words += Change_to_Ucase(date[i], true);
  words += Text(Word::Year);
  if (date[4] == '1') words += Text(Word::CapitalTen);
  if (date[5] != '0') words += Change_to_Ucase(date[5], true);
  words += Text(Word::Month);
  if (date[6] == '2' || date[6] == '3') words += Change_to_Ucase(date[6], true);
  if (date[6] != '0') words += Text(Word::CapitalTen);
  if (date[7] != '0') words += Change_to_Ucase(date[7], true);
  return words + Text(Word::Day);
}

std::string Months2MHNO(int months) {
  std::string text;
  if (months >= 12) text += StrUtil::ToString(months / 12) + Text(Word::Year);
  if (months > 12 && months % 12 != 0) text += Text(Word::Zero);
  if (months % 12 != 0) text += StrUtil::ToString(months % 12) + Text(Word::Months);
  return text;
}

std::string StrToEngUpcase(const std::string& amount) {
  if (amount.empty() || !IsCurrency(amount)) return std::string();
  std::string_view number = amount;
  if (number[0] == '+' || number[0] == '-') number.remove_prefix(1);
  const size_t point = number.find('.');
  const std::string_view integer = number.substr(0, point);
  const std::string fraction =
      (std::string(point == std::string_view::npos ? std::string_view() : number.substr(point + 1)) + "00")
          .substr(0, 2);

  std::string words;
  if (!integer.empty() && integer.size() <= 3 * std::size(kScales)) {
    size_t group = 0;
    for (size_t end = integer.size(); end > 0; end = end >= 3 ? end - 3 : 0, ++group) {
      const size_t start = end >= 3 ? end - 3 : 0;
      int value = 0;
      for (size_t i = start; i < end; ++i) value = value * 10 + DigitValue(integer[i]);
      if (value != 0) words.insert(0, GroupWords(value, group));
    }
  }
  words = StrUtil::TrimRight(words);
  const int cents = DigitValue(fraction[0]) * 10 + DigitValue(fraction[1]);
  if (cents == 0) return words.empty() ? words : words + " ONLY";
  const std::string centsText = fraction[0] == '0' ? fraction.substr(1) : fraction;
  return StrUtil::TrimRight((words.empty() ? "" : words + " AND ") + centsText + "/100 ONLY");
}
