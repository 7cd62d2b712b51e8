// An edit's check over arbitrary text, text type, MaxLength, MinLength, language and flags: the
// check is false exactly when the shared balloon showed, and the balloon's text is a text of
// the message pool, followed for "ed19" and "ed21" by the excess or shortfall of the display
// length.
#include <cstdint>
#include <string>

#include "components/componentsbase.h"
#include "components/msgpool.h"
#include "components/qvedit.h"
#include "platform/tooltip.h"
#include "util/strutil.h"
#if !QV_EDITION_V1
#include "core/textcheck.h"
#endif

namespace {

constexpr bool kEarlier = QV_EDITION_V1 == 1;

TQVEdit& Edit() {
  static TQVEdit* edit = new TQVEdit(nullptr);
  return *edit;
}

bool BalloonUp(std::string& text) {
  platform::TooltipState state;
  platform::GetTooltipState(Componentsbase::SharedBalloonTip().Window(), &state);
  text = state.text;
  return state.active;
}

// Whether the message is the key's pool text in the language, followed by exactly number when
// number is not empty.
bool IsPoolText(const std::string& message, const std::string& key, int language, const std::string& number) {
  return message == Msgpool::GetUiText(key, language) + number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const auto type = static_cast<TTextType>(data[0] % 23 - 1);
  const int maxLength = data[1] % 40;
  const int32_t minLength = static_cast<int8_t>(data[2]) % 40;
  const bool required = (data[3] & 1) != 0;
  const bool canBeEmpty = (data[3] & 2) != 0;
  const int language = (data[3] >> 2) % (kEarlier ? 2 : 3);
  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);

  TQVEdit& edit = Edit();
  edit.SetText(text);
  edit.SetTextType(type);
  edit.SetMaxLength(maxLength);
  edit.SetCanBeEmpty(canBeEmpty);
  edit.SetLanguage(static_cast<TLanguageType>(language));
  Componentsbase::SharedBalloonTip().HideTimer(nullptr);
#if QV_EDITION_V1
  (void)required;
  (void)minLength;
  const bool passed = edit.Check();
#else
  edit.SetMinLength(minLength);
  const bool passed = edit.Check(required);
#endif
  std::string message;
  if (BalloonUp(message) == passed) __builtin_trap();
  if (passed) return 0;

#if !QV_EDITION_V1
  const int32_t length = GetDisplayLength(text);
  if (IsPoolText(message, "ed19", language, StrUtil::ToString(length - maxLength)) ||
      IsPoolText(message, "ed21", language, StrUtil::ToString(minLength - length))) {
    return 0;
  }
#endif
  if (IsPoolText(message, kEarlier ? "ed01" : "noempty", language, "")) return 0;
  for (int key = 2; key <= (kEarlier ? 18 : 22); ++key) {
    const std::string name = (key < 10 ? "ed0" : "ed") + std::to_string(key);
    if (key != 19 && key != 21 && IsPoolText(message, name, language, "")) return 0;
  }
  __builtin_trap();
}
