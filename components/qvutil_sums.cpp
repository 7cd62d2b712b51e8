// The amounts of the list view's sums: their canonical text, their currency value and a column's
// total.
#include <algorithm>
#include <string>

#include "components/qvlistview.h"
#include "components/qvutil.h"
#include "util/strutil.h"
#include "vcl/sysutils.h"

namespace Qvutil {

namespace {

// The integer part as a signed integer reads it from its start: an optional sign and the digits
// that follow, written back without leading zeros ("0" when there is no digit or only zeros).
std::string LeadingInteger(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) negative = text[i++] == '-';
  while (i < text.size() && text[i] == '0') ++i;
  const size_t first = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == first) return "0";
  return (negative ? "-" : "") + text.substr(first, i - first);
}

}  // namespace

std::string NormalizeSumText(const std::string& text) {
  if (text.empty()) return std::string();
  std::string amount = StrUtil::Trim(NormalizeAmount(text));
  std::string sign;
  if (!amount.empty() && amount[0] == '-') {
    sign = "-";
    amount.erase(0, 1);
  }
  const size_t point = amount.find('.');
  const std::string integer = amount.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : amount.substr(point + 1);
  fraction.resize(2, '0');
  return sign + (integer.empty() ? "0" : LeadingInteger(integer)) + "." + fraction;
}

vcl::Currency AmountTextToCurrency(const std::string& text) {
  if (text.empty()) return vcl::Currency();
  return vcl::StrToCurr(NormalizeSumText(text));
}

std::string SumColumn(const TQVListView& view, int column) {
  const int rows = view.Items()->Count() - std::clamp(view.SumRowsCount(), 0, view.Items()->Count());
  int64_t total = 0;
  for (int row = 0; row < rows; ++row) {
    if (__builtin_add_overflow(total, AmountTextToCurrency(view.GetListItemAt(row, column)).Val, &total)) {
      throw vcl::EConvertError("The total of column " + std::to_string(column) + " is beyond the currency's range");
    }
  }
  return vcl::CurrToStrF(vcl::Currency::FromScaled(total), vcl::ffNumber, 2);
}

}  // namespace Qvutil
