// The list view's amounts on arbitrary bytes: NormalizeSumText gives the empty text exactly for
// the empty text, and AmountTextToCurrency either refuses with the conversion error or gives the
// value the canonical text -?\d+\.\d\d names, which the currency writes back the same; the sort's
// amount key is the value NormalizeAmount and the conversion give.
#include <cstdint>
#include <string>
#include <string_view>

#include "components/internal/listviewsort.h"
#include "components/qvutil.h"
#include "text/ascii.h"
#include "vcl/currency.h"
#include "vcl/sysutils.h"

namespace {

// -?\d+\.\d\d
bool IsCanonical(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.size() < 4 || text[text.size() - 3] != '.') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i != text.size() - 3 && !ascii::IsDigit(text[i])) return false;
  }
  return true;
}

// The integer digits of a canonical text, without its sign.
size_t IntegerDigits(std::string_view text) { return text.size() - 3 - (text[0] == '-' ? 1 : 0); }

// The sort's one-pass amount key against NormalizeAmount and the currency conversion: the same
// value, or both refuse.
void CheckAmountKey(const std::string& text) {
  int64_t expected = 0;
  bool refused = false;
  try {
    expected = vcl::StrToCurr(Qvutil::NormalizeAmount(text)).Val;
  } catch (const vcl::EConvertError&) {
    refused = true;
  }
  try {
    if (listviewsort::AmountKey(text) != expected || refused) __builtin_trap();
  } catch (const vcl::EConvertError&) {
    if (!refused) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckAmountKey(text);
  const std::string normal = Qvutil::NormalizeSumText(text);
  if (normal.empty() != text.empty()) __builtin_trap();
  if (text.empty()) {
    if (Qvutil::AmountTextToCurrency(text).Val != 0) __builtin_trap();
    return 0;
  }
  const bool canonical = IsCanonical(normal);
  vcl::Currency value;
  try {
    value = Qvutil::AmountTextToCurrency(text);
  } catch (const vcl::EConvertError&) {
    // Refused: not canonical, or more integer digits than the currency holds.
    if (canonical && IntegerDigits(normal) < 15) __builtin_trap();
    return 0;
  }
  if (!canonical || value.Val % 100 != 0) __builtin_trap();
  const std::string written = vcl::CurrToStrF(value, vcl::ffFixed, 2);
  if (written != normal && !(value.Val == 0 && normal == "-0.00")) __builtin_trap();
  if (Qvutil::NormalizeSumText(normal) != normal) __builtin_trap();
  return 0;
}
