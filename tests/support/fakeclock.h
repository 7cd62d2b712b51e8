// Test helpers for code that reads the wall clock and the local time zone: tests never read
// the real clock and always say which zone they run in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace testsupport {

// Seconds since 1970 of a date and time counted as UTC (proleptic Gregorian calendar).
int64_t UtcSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A zone without summer time, for tests that run in several zones.
struct FixedZone {
  const char* tz;  // the TZ text
  int64_t east;    // seconds east of UTC
};
// UTC+8 and UTC.
inline constexpr FixedZone kFixedZones[] = {{"CST-8", 8 * 3600}, {"UTC0", 0}};

// Milliseconds since 1970 of a local date and time in the zone.
int64_t LocalMs(const FixedZone& zone, int year, int month, int day, int hour = 0, int minute = 0,
                int second = 0);

// Sets the process's wall clock (platform::SetClock) to a fixed time, which Advance moves on;
// the system clock comes back when the object goes.
class FixedClock {
 public:
  explicit FixedClock(int64_t ms);
  ~FixedClock();
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  void Set(int64_t ms);
  void Advance(int64_t ms);

 private:
  int64_t ms_;
};

// Sets TZ (a POSIX zone text such as "CST-8" or "UTC0") for as long as the object lives.
class TimeZone {
 public:
  explicit TimeZone(const std::string& zone);
  ~TimeZone();
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace testsupport
