// What only QVBase holds of the typed input's check: the length limits.
#include "components/typedinput.h"
#include "components/msgpool.h"
#include "components/qvutil.h"
#include "core/textcheck.h"
#include "util/strutil.h"

namespace typedinput {

std::string TypedInput::LengthMessage(const std::string& text, int32_t maxLength) const {
  const int32_t length = GetDisplayLength(text);
  if (maxLength > 0 && length > maxLength && !Qvutil::IsCurrencyType(textType_)) {
    return Msgpool::GetUiText("ed19", language_) + StrUtil::ToString(length - maxLength);
  }
  if (minLength_ > 0 && length < minLength_) {
    return Msgpool::GetUiText("ed21", language_) + StrUtil::ToString(minLength_ - length);
  }
  return {};
}

}  // namespace typedinput
