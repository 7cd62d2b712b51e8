// Every amount, rate, date and words converter on arbitrary bytes, on a GBK and on a Big5
// system: no crash, no read outside a table, and the fixed-width forms keep their widths.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "util/amountwords.h"
#include "util/as400.h"
#include "util/validators.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the code page and the flags, and the next eight fill the double, so
  // shorter inputs are skipped.
  if (size < 9) return 0;
  platform::SetACP((data[0] & 1) != 0 ? platform::kCodePageBig5 : platform::kCodePageGbk);
  const uint8_t flags = data[0];
  double number;
  std::memcpy(&number, data + 1, sizeof number);
  int32_t integer;
  // The int32 reuses the first four bytes of the double rather than separate input bytes.
  std::memcpy(&integer, data + 1, sizeof integer);
  const std::string text(reinterpret_cast<const char*>(data + 9), size - 9);
  const std::string code = text.substr(0, 2);

  const std::string as400 = CurrencyToAs400(text);
  // Any text, valid or not, must give the 15-character fixed-width form, and StrFToAs400 below
  // must do the same.
  if (as400.size() != 15) __builtin_trap();
  const std::string plain = As400ToCurrency(text);
  // The plain form must end in a point and two decimals after at least one integer digit, so
  // "0.00" is the shortest allowed.
  if (plain.size() < 4 || plain[plain.size() - 3] != '.') __builtin_trap();
  (void)As400ToCurrency_Credit(text);
  (void)CurrencyToStrF(text);
  (void)StrFToCurrency(text);
  (void)StrToCurrency(text);
  (void)As400ToStrF(text);
  (void)As400ToStrF_Credit(text);
  if (StrFToAs400(text).size() != 15) __builtin_trap();
  (void)GetCurInteger(text);
  (void)CurrencyToDouble(text);
  (void)StrFToDouble(text);
  (void)DoubleToStrF(number);
  (void)DoubleToStrF(CurrencyToDouble(text));
  (void)PercentToDouble(text);
  if (INRTToAs400(text).size() != 11) __builtin_trap();
  (void)FormatINRT(text, (flags & 2) != 0);
  (void)DisplayDate(text, (flags & 4) != 0);
  (void)DisplayDateTime(text, (flags & 8) != 0, (flags & 16) != 0, (flags & 32) != 0);

  for (char c : text) (void)Change_to_Ucase(c, (flags & 2) != 0);
  (void)As400ToUpcase(text, code);
  (void)StrToUpcase(text, code);
  (void)IntToUpcase(integer);
  (void)DateToUpcase(text);
  (void)Months2MHNO(integer);
  const std::string english = StrToEngUpcase(text);
  // English words may come back only for text that the currency check accepts.
  if (!english.empty() && !IsCurrency(text)) __builtin_trap();
  if (IsCurrency(text)) {
    // For accepted text, going through the display form must give the same fixed-width text as the
    // direct conversion.
    if (StrFToAs400(CurrencyToStrF(text)) != as400) __builtin_trap();
    if (StrToUpcase(text, code).empty()) __builtin_trap();
  }
  return 0;
}
