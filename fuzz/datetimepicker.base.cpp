// The date-time picker's Set (text) over arbitrary texts: only the length rule raises (a text of
// other than 0, 8 or 14 characters, with its message, the value unchanged); any other text sets
// the value it names, or the current date and time with the information balloon when it names
// none the picker takes.
#include <cstdint>
#include <string>

#include "components/componentsbase.h"
#include "components/qvdatetimepicker.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/tooltip.h"
#include "text/ascii.h"
#include "vcl/sysutils.h"

namespace {

// 2024-05-06 07:08:09 UTC, the picker's "now" (TZ unset: UTC).
constexpr int64_t kNowMs = 1714979289000;

std::string Value(const TQVDateTimePicker& picker) { return picker.GetDate() + picker.GetTime(); }

// The text of the shared balloon tip when it is up, else nothing.
std::string Balloon() {
  platform::TooltipState state;
  platform::GetTooltipState(Componentsbase::SharedBalloonTip().Window(), &state);
  return state.active ? state.text : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool clockSet = [] {
    platform::SetClock([] { return kNowMs; });
    return true;
  }();
  (void)clockSet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  TQVDateTimePicker picker(nullptr);
  picker.Set("20000102030405");
  const bool lengthOk = size == 0 || size == 8 || size == 14;
  try {
    picker.Set(text);
  } catch (const vcl::Exception& e) {
    if (lengthOk || e.Message() != "datetime must be in format:yyyyMMddhhnnss") __builtin_trap();
    if (Value(picker) != "20000102030405") __builtin_trap();
    return 0;
  }
  if (!lengthOk) __builtin_trap();
  const std::string value = Value(picker);
  if (size == 0) return value == "20000102030405" ? 0 : (__builtin_trap(), 0);
  const std::string named = size == 8 ? text + "000000" : text;
  const std::string balloon = Balloon();
  Componentsbase::SharedBalloonTip().HideTimer(nullptr);
  if (value == named) return balloon.empty() ? 0 : (__builtin_trap(), 0);
  if (value != vcl::FormatDateTime("yyyymmddhhnnss", vcl::Now())) __builtin_trap();
  static const std::string notATime = platform::GbkText("是非法时间，此处已自动设为今日时间");
  std::string shown = picker.FormatDate(text);
  if (size == 14) shown += " " + picker.FormatTime(text.substr(8));
  const std::string expected = shown + notATime;
  if (balloon != expected.substr(0, expected.find('\0'))) __builtin_trap();  // the tooltip holds a C text
  return 0;
}
