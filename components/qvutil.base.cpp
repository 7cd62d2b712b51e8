// The text types that only QVBase knows.
#include <algorithm>

#include "components/qvutil.h"
#include "text/mbcs.h"
#include "util/as400.h"

namespace Qvutil {

// Empty when no byte is an mbcs lead byte; one lead byte anywhere gives ed20.
std::string CheckNoChinese(const std::string& text) {
  return std::none_of(text.begin(), text.end(), mbcs::IsLeadByte) ? std::string() : "ed20";
}

// A currency failure keeps its own key; after that, any '-' anywhere gives ed22.
std::string CheckCurrencyNoNegative(const std::string& text) {
  std::string key = CheckCurrency(text);
  if (!key.empty()) return key;
  return text.find('-') == std::string::npos ? std::string() : "ed22";
}

// Zero and negative amounts both give ed22, once the currency check has passed.
std::string CheckCurrencyGtZero(const std::string& text) {
  std::string key = CheckCurrency(text);
  if (!key.empty()) return key;
  return CurrencyToDouble(text) > 0 ? std::string() : "ed22";
}

}  // namespace Qvutil
