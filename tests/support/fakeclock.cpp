/*
 * Civil date arithmetic for tests, a clock given to platform::SetClock that reads the object's own
 * ms_, and a TZ override applied with tzset.
 */
#include "tests/support/fakeclock.h"

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"

namespace testsupport {

int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
  // Days from 1970-01-01 to the civil date (the era-based count of the Gregorian calendar).
  const int64_t y = month <= 2 ? year - 1 : year;
  // Rounds down for negative years: y = -1 gives (-400)/400 = era -1.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Counts days from 1 March: March 1 gives 0 and February 1 gives (153*11+2)/5 = 337.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 makes 1970-01-01 come out as day 0: y 1969, era 4, dayOfEra 135080, and 584388 + 135080
  // - 719468 = 0.
  const int64_t days = era * 146097 + dayOfEra - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

int64_t LocalMs(const FixedZone& zone, int year, int month, int day, int hour, int minute, int second) {
  // Subtracting east turns local time into UTC: 08:00 in CST-8 is 00:00 UTC.
  return (UtcSeconds(year, month, day, hour, minute, second) - zone.east) * 1000;
}

FixedClock::FixedClock(int64_t ms) : ms_(ms) {
  // The lambda captures this, so the object must outlive every read of the clock; Set and Advance
  // take effect at once.
  platform::SetClock([this] { return ms_; });
}

FixedClock::~FixedClock() { platform::SetClock(nullptr); }

void FixedClock::Set(int64_t ms) { ms_ = ms; }

void FixedClock::Advance(int64_t ms) { ms_ += ms; }

TimeZone::TimeZone(const std::string& zone) {
  if (const char* old = std::getenv("TZ")) saved_ = old;
  setenv("TZ", zone.c_str(), 1);
  // tzset makes the C library reread TZ; without it, local-time calls could keep the old zone.
  tzset();
}

TimeZone::~TimeZone() {
  if (saved_) {
    setenv("TZ", saved_->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace testsupport
