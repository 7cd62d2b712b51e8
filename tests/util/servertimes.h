// Local zones and server times where the local zone's summer time and the server's wall clock
// can disagree: the server-time clock's tests of both editions run through them.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/fakeclock.h"

namespace servertimes {

// A moment of the local clock and the local zone's distance east of UTC at it.
struct LocalMoment {
  int64_t utcSeconds;
  int64_t east;
};

struct Zone {
  const char* tz;
  LocalMoment moments[4];
};

using testsupport::UtcSeconds;

// Each summer-time zone with moments three hours before and after each of its changes in 2027,
// so that a change lies between the local clock and many of the server times; a zone without
// summer time and UTC in winter and in summer.
inline const Zone kZones[] = {
    // Summer time from 14 March to 21 November 2027, changes at 02:00 local time.
    {"EST5EDT,M3.2.0,M11.3.0",
     {{UtcSeconds(2027, 3, 14, 4), -5 * 3600},
      {UtcSeconds(2027, 3, 14, 10), -4 * 3600},
      {UtcSeconds(2027, 11, 21, 3), -4 * 3600},
      {UtcSeconds(2027, 11, 21, 9), -5 * 3600}}},
    // Lord Howe: half an hour of summer time until 4 April 2027 and again from 3 October 2027.
    {"LHST-10:30LHDT-11,M10.1.0,M4.1.0",
     {{UtcSeconds(2027, 4, 3, 12), 11 * 3600},
      {UtcSeconds(2027, 4, 3, 18), 10 * 3600 + 1800},
      {UtcSeconds(2027, 10, 2, 12, 30), 10 * 3600 + 1800},
      {UtcSeconds(2027, 10, 2, 18, 30), 11 * 3600}}},
    {"CST-8",
     {{UtcSeconds(2027, 1, 15), 8 * 3600},
      {UtcSeconds(2027, 7, 15), 8 * 3600},
      {UtcSeconds(2027, 11, 21, 9), 8 * 3600},
      {UtcSeconds(2027, 12, 31, 23), 8 * 3600}}},
    {"UTC0",
     {{UtcSeconds(2027, 1, 15), 0},
      {UtcSeconds(2027, 7, 15), 0},
      {UtcSeconds(2027, 11, 21, 9), 0},
      {UtcSeconds(2027, 12, 31, 23), 0}}},
};

// How long after the server time was set the later reading is taken: less than the three
// hours between a local moment above and the zone's change.
inline constexpr int64_t kElapsedMs = (45 * 60 + 30) * 1000;

// A server time (yyyymmddhhmmss) and the server's time kElapsedMs later.
struct ServerTime {
  const char* text;
  const char* later;
};

// Near midnight, and in the local zones' skipped and repeated hours.
inline constexpr ServerTime kServerTimes[] = {
    {"20271113233000", "20271114001530"},  // summer time in the first zone, near midnight
    {"20271231233000", "20280101001530"},  // the year's end
    {"20280228233000", "20280229001530"},  // a leap day
    {"20270212233500", "20270213002030"},  // Lord Howe's summer, near midnight
    {"20270314023000", "20270314031530"},  // skipped by the first zone
    {"20271121013000", "20271121021530"},  // repeated by the first zone
    {"20271003021500", "20271003030030"},  // skipped by Lord Howe
    {"20270404014500", "20270404023030"},  // repeated by Lord Howe
};

// Runs check(local, server, clock, at) for every zone, local moment and server time, in the zone
// and with the clock set a quarter of a second after the local moment; at names the case.
template <class Check>
void ForEachCase(Check check) {
  for (const Zone& zone : kZones) {
    testsupport::TimeZone tz(zone.tz);
    for (const LocalMoment& local : zone.moments) {
      for (const ServerTime& server : kServerTimes) {
        testsupport::FixedClock clock(local.utcSeconds * 1000 + 250);
        const std::string at = std::string(zone.tz) + " " + std::to_string(local.utcSeconds) + " " + server.text;
        check(local, server, clock, at);
      }
    }
  }
}

// The server time's digits counted as UTC, in milliseconds: what the bank sends.
inline int64_t WallMs(const char* text) {
  auto field = [text](int at, int count) {
    int value = 0;
    for (int i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  return UtcSeconds(field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2)) * 1000;
}

}  // namespace servertimes
