// The amount, rate and date texts that only QVBaseV1 holds.
#include <string_view>

#include "text/decimal.h"
#include "util/as400.h"
#include "util/chinesewords.h"
#include "util/strutil.h"

namespace {

// Widths of the AS/400 amount and credit fields, each counting its two decimal digits.
constexpr int32_t kAs400Width = 15;
constexpr int32_t kCreditWidth = 13;

// The sign character of a negative amount's last digit: 0 '}', 1 to 9 'J' to 'R'. Any other
// byte stays as it is.
char NegativeDigit(char digit) {
  if (digit == '0') return '}';
  // '1' + 25 is 'J' and '9' + 25 is 'R', matching the sign characters.
  if (digit >= '1' && digit <= '9') return static_cast<char>(digit + 25);
  return digit;
}

struct Amount {
  bool negative;
  std::string integer;  // as written, possibly empty
  std::string fraction;
};

// Splits a plain amount at its sign and its first point.
Amount Split(std::string_view text, bool dropPlus) {
  // Only a '-' marks a negative amount; a '+' stays in the integer part unless dropPlus is set.
  Amount amount{false, {}, {}};
  if (!text.empty() && text[0] == '-') {
    amount.negative = true;
    text.remove_prefix(1);
  } else if (dropPlus && !text.empty() && text[0] == '+') {
    text.remove_prefix(1);
  }
  const size_t point = text.find('.');
  // Without a point, substr with npos takes the whole text as the integer part and the fraction
  // stays empty.
  amount.integer = std::string(text.substr(0, point));
  if (point != std::string_view::npos) amount.fraction = std::string(text.substr(point + 1));
  return amount;
}

// Cuts or pads the fraction on the right to exactly two digits, so "5" gives "50".
std::string TwoDecimals(const std::string& fraction) { return StrUtil::FillChar(fraction, 2, '0', true); }

// Removes the leading '0's; "0" when nothing is left.
std::string WithoutLeadingZeros(const std::string& digits) {
  const std::string rest = StrUtil::CutStartChar(digits, '0');
  return rest.empty() ? "0" : rest;
}

// Reads a field of integerDigits integer digits and 2 decimals whose last character carries
// the sign. Shorter texts are zero-filled on the left; characters after the field are ignored.
std::string ReadSignedField(const std::string& text, int32_t integerDigits) {
  const int32_t width = integerDigits + 2;
  // Short texts are zero-filled on the left, so an empty text reads as all zeros and back() always
  // has a character to change.
  std::string field = text.size() < static_cast<size_t>(width) ? StrUtil::FillChar(text, width, '0', false)
                                                               : text.substr(0, static_cast<size_t>(width));
  char& last = field.back();
  // The signed char cast keeps bytes above 0x7F below 'J'; '}' lies above 'J', so it also counts
  // as negative before it is turned into '0'.
  const bool negative = static_cast<signed char>(last) >= 'J';
  if (last == '}') {
    last = '0';
  } else if (negative) {
    last = static_cast<char>(last - 25);
  }
  // Example: "00000000012345J" ends in 'J', which becomes '1'; the 13 integer digits give "1234"
  // and the last two give "51", so the result is "-1234.51".
  const size_t integerLength = static_cast<size_t>(integerDigits);
  return (negative ? "-" : "") + WithoutLeadingZeros(field.substr(0, integerLength)) + "." +
         field.substr(integerLength);
}

// Words are taken in the system's code page, Big5 or GBK.
const std::string& DateWord(chinesewords::Word word) { return chinesewords::Text(word); }

}  // namespace

std::string CurrencyToAs400(const std::string& amount) {
  // Example: "-1234.51" gives the digits "123451", zero-filled to "000000000123451", whose last
  // '1' becomes 'J'.
  const Amount parts = Split(amount, true);
  std::string field = StrUtil::FillChar(parts.integer + TwoDecimals(parts.fraction), kAs400Width, '0', false);
  if (parts.negative) field.back() = NegativeDigit(field.back());
  return field;
}

std::string As400ToCurrency(const std::string& text) { return ReadSignedField(text, kAs400Width - 2); }

std::string As400ToCurrency_Credit(const std::string& text) {
  // A 15-character text gets the reading with 13 integer digits, a 13-character one the reading
  // with 11.
  if (text.size() == static_cast<size_t>(kAs400Width)) return As400ToCurrency(text);
  if (text.size() == static_cast<size_t>(kCreditWidth)) return ReadSignedField(text, kCreditWidth - 2);
  return "0";
}

std::string CurrencyToStrF(const std::string& amount) {
  // An empty amount counts as "0", and an empty integer part, as in "-.5", becomes "0", giving
  // "-0.50".
  const Amount parts = Split(amount.empty() ? "0" : amount, true);
  const std::string integer = parts.integer.empty() ? "0" : parts.integer;
  return (parts.negative ? "-" : "") + decimal::GroupThousands(integer) + "." + TwoDecimals(parts.fraction);
}

std::string StrFToCurrency(const std::string& text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    if (c != ',') digits += c;
  }
  // Leading zeros are cut only when no sign comes first: "0,000.50" becomes ".50" and then "0.50",
  // while "-0012" keeps its zeros.
  digits = StrUtil::CutStartChar(digits, '0');
  if (digits.empty() || digits[0] == '.') digits.insert(0, "0");
  return digits;
}

std::string StrToCurrency(const std::string& text) {
  if (text.empty()) return std::string();
  const Amount parts = Split(StrFToCurrency(text), false);
  // The 64-bit read drops the zeros kept after a sign: "-0012.3" gives the integer 12 and the
  // result "-12.30".
  const int64_t integer = decimal::ReadInt64(parts.integer);
  return (parts.negative ? "-" : "") + std::to_string(integer) + "." + TwoDecimals(parts.fraction);
}

std::string As400ToStrF(const std::string& text) { return CurrencyToStrF(As400ToCurrency(text)); }

std::string As400ToStrF_Credit(const std::string& text) {
  return CurrencyToStrF(As400ToCurrency_Credit(text));
}

std::string StrFToAs400(const std::string& text) { return CurrencyToAs400(StrFToCurrency(text)); }

std::string GetCurInteger(const std::string& text) {
  // The text is zero-filled to 15 first, so a short field still yields 13 integer digits.
  return WithoutLeadingZeros(StrUtil::FillChar(text, kAs400Width, '0', false).substr(0, kAs400Width - 2));
}

double StrFToDouble(const std::string& text) { return CurrencyToDouble(StrFToCurrency(text)); }

std::string DoubleToStrF(double value) {
  std::string text = decimal::General15(value);
  // General15 writes an exponent for very small or very large values; fixed notation with two
  // decimals replaces it, so CurrencyToStrF gets plain digits.
  if (text.find('e') != std::string::npos) text = decimal::Fixed(value, 2);
  return CurrencyToStrF(text);
}

double PercentToDouble(const std::string& text) {
  std::string number = StrUtil::Trim(text);
  if (!number.empty() && number.back() == '%') number.pop_back();
  // StrFToDouble removes separators first; the product is formed in long double and rounded once
  // to double.
  return static_cast<double>(static_cast<long double>(StrFToDouble(number)) * 0.01L);
}

std::string INRTToAs400(const std::string& rate) {
  const size_t point = rate.find('.');
  const std::string integer = rate.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : rate.substr(point + 1);
  // Example: "5.31" gives "0005" and "3100000", joined as "00053100000".
  return StrUtil::FillChar(integer, 4, '0', false) + StrUtil::FillChar(fraction, 7, '0', true);
}

std::string FormatINRT(const std::string& rate, bool percent) {
  return percent && !rate.empty() ? rate + "%" : rate;
}

std::string DisplayDate(const std::string& date, bool dashes) {
  if (date.size() != 8) return std::string();
  const std::string year = date.substr(0, 4), month = date.substr(4, 2), day = date.substr(6, 2);
  using chinesewords::Word;
  if (dashes) return year + "-" + month + "-" + day;
  return year + DateWord(Word::Year) + month + DateWord(Word::Month) + day + DateWord(Word::Day);
}

std::string DisplayDateTime(const std::string& text, bool compact, bool withMinSec, bool slashes) {
  // Padding on the right with '0' makes a text that holds only the date read with hour, minute and
  // second "00".
  const std::string full = StrUtil::FillChar(text, 14, '0', true);
  const std::string year = full.substr(0, 4), month = full.substr(4, 2), day = full.substr(6, 2);
  const std::string hour = full.substr(8, 2), minute = full.substr(10, 2), second = full.substr(12, 2);
  using chinesewords::Word;
  if (compact || slashes) {
    std::string result =
        compact ? year + month + day + "-" + hour : year + "/" + month + "/" + day + " " + hour;
    if (withMinSec) result += ":" + minute + ":" + second;
    return result;
  }
  std::string result = year + DateWord(Word::Year) + month + DateWord(Word::Month) + day +
                       DateWord(Word::Day) + hour + DateWord(Word::Hour);
  if (withMinSec) result += minute + DateWord(Word::Minute) + second + DateWord(Word::Second);
  return result;
}
