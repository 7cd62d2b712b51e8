#include "util/sysdatetime.h"

#include "platform/clock.h"
#include "platform/localclock.h"
#include "util/strutil.h"

namespace {

// Sums and differences that wrap instead of overflowing: an offset set from an absurd value
// gives an absurd time, never undefined behaviour.
int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrapSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
int64_t WrapMul1000(int64_t a) { return static_cast<int64_t>(static_cast<uint64_t>(a) * 1000u); }

// Whole seconds of a millisecond count, rounded toward the past.
int64_t FloorSeconds(int64_t ms) { return ms >= 0 ? ms / 1000 : -((-(ms + 1)) / 1000) - 1; }

}  // namespace

TSysDateTime::TSysDateTime() : offset_(0) {}

TSysDateTime::~TSysDateTime() = default;

void TSysDateTime::SetDifferent(int64_t ms) {
  // The server's clock minus the local wall clock: the local zone's distance east of UTC now,
  // summer time included, is the one the texts add back (CurrentFields).
  const int64_t now = platform::Now();
  offset_ = WrapSub(ms, WrapMul1000(WrapAdd(now, platform::localclock::ZoneEast(now))));
}

int64_t TSysDateTime::GetDateTimeSince1970() { return WrapAdd(WrapMul1000(platform::Now()), offset_); }

std::string TSysDateTime::GetDateTime() {
  const platform::localclock::Fields now = CurrentFields();
  return DateText(now, "") + TimeText(now, "");
}

std::string TSysDateTime::GetDate() { return DateText(CurrentFields(), ""); }

std::string TSysDateTime::ToString(int32_t value) { return StrUtil::ToString(value); }

std::string TSysDateTime::FillChar(const std::string& text, int32_t width, char fill, bool right) {
  return StrUtil::FillChar(text, width, fill, right);
}

platform::localclock::Fields TSysDateTime::CurrentFields() {
  // The current moment on the local wall clock of the real moment, the zone SetDifferent took
  // the offset with: the zone at the shifted moment may be another when a summer-time change
  // lies between the two, which would move the server's time by the change.
  const int64_t now = platform::Now();
  const int64_t moment = FloorSeconds(WrapAdd(WrapMul1000(now), offset_));
  return platform::localclock::Break(moment, platform::localclock::ZoneEast(now));
}

std::string TSysDateTime::DateText(const platform::localclock::Fields& fields, const char* separator) {
  return ToString(fields.year) + separator + TwoDigits(fields.month) + separator + TwoDigits(fields.day);
}

std::string TSysDateTime::TimeText(const platform::localclock::Fields& fields, const char* separator) {
  return TwoDigits(fields.hour) + separator + TwoDigits(fields.minute) + separator + TwoDigits(fields.second);
}

std::string TSysDateTime::TwoDigits(int value) { return FillChar(ToString(value), 2, '0', false); }
