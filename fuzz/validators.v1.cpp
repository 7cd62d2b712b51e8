// Field checks and the server-time text on arbitrary bytes: no crash, and the checks agree
// with one another where their rules overlap.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "util/sysdatetime.h"
#include "util/validators.h"

// The time zone is fixed eight hours east of UTC and the clock is fixed, so time results repeat
// from run to run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "CST-8", 1);
  tzset();
  platform::SetClock([] { return int64_t{1704067200000}; });
  return 0;
}

namespace {

// Fourteen digits with no leading zero, where the first eight form a date and the last six form a
// time; SetDifferent must accept such text and GetDateTime must give it back unchanged.
bool IsClockText(const std::string& text) {
  if (text.size() != 14 || text[0] == '0' || !IsAllDigit(text)) return false;
  return IsDate(text.substr(0, 8)) && IsTime(text.substr(8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // Every check runs once on each input, only to show that it returns.
  bool (*const checks[])(const std::string&) = {
      IsName,     IsAllDigit, IsAlphanumeric, IsSimplePasswd, IsCertNo,  IsAllChar,  IsDate, IsTime,
      IsCurrency, IsMobil,    IsTelphone,     IsEmail,        IsAccount, IsProvince, IsCity,
  };
  for (auto check : checks) (void)check(text);
  // Where the rules overlap they must agree: the two account checks give the same answer, and a
  // text accepted as a mobile number, date or time consists only of digits.
  if (IsAccount(text) != IsValidAccountNo(text)) __builtin_trap();
  if (IsMobil(text) && !IsAllDigit(text)) __builtin_trap();
  if ((IsDate(text) || IsTime(text)) && !IsAllDigit(text)) __builtin_trap();
  (void)CheckLength(text, static_cast<int>(size % 7) - 2, static_cast<int>(size % 11));

  TSysDateTime time;
  const bool set = time.SetDifferent(text);
  if (IsClockText(text) && (!set || time.GetDateTime() != text)) __builtin_trap();
  if (set) (void)time.FormatDateTime();
  return 0;
}
