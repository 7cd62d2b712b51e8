// The amount texts of the input components on arbitrary bytes: no crash; a normalised amount
// that the currency check accepts comes back from its display form written with two decimals,
// and that display form is grouped by three.
#include <cstdint>
#include <string>
#include <string_view>

#include "components/qvutil.h"
#include "text/ascii.h"

namespace {

using ascii::IsDigit;

// -?\d{1,3}(,\d{3})*\.\d\d
bool IsDisplayAmount(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  const size_t point = text.find('.');
  if (point == std::string_view::npos || text.size() - point != 3) return false;
  if (!IsDigit(text[point + 1]) || !IsDigit(text[point + 2])) return false;
  const std::string_view integer = text.substr(0, point);
  const size_t head = integer.find(',') == std::string_view::npos ? integer.size() : integer.find(',');
  if (head < 1 || head > 3) return false;
  for (size_t i = 0; i < integer.size(); ++i) {
    const bool comma = i >= head && (i - head) % 4 == 0;
    if (comma ? integer[i] != ',' : !IsDigit(integer[i])) return false;
  }
  return true;
}

// The amount with its fraction padded to two decimals ("12" gives "12.00", "1.5" "1.50").
std::string WithTwoDecimals(const std::string& amount) {
  const size_t point = amount.find('.');
  if (point == std::string::npos) return amount + ".00";
  return amount + std::string(2 - (amount.size() - point - 1), '0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)Qvutil::FormatAmount(text);
  const std::string normal = Qvutil::NormalizeAmount(text);
  if (normal.empty()) __builtin_trap();
  if (!Qvutil::CheckCurrency(normal).empty()) return 0;
  const std::string shown = Qvutil::FormatAmount(normal);
  if (!IsDisplayAmount(shown)) __builtin_trap();
  if (Qvutil::NormalizeAmount(shown) != WithTwoDecimals(normal)) __builtin_trap();
  return 0;
}
