// The offset accessors that only the current edition's server-time clock has.
#include <gtest/gtest.h>

#include "tests/support/fakeclock.h"
#include "util/sysdatetime.h"

namespace {

// The constructor's offset starts at 0, and both clocks below read the same fixed clock and time
// zone.
TEST(TSysDateTimeBaseTest, OffsetIsCopiedInAndOut) {
  testsupport::TimeZone tz("CST-8");
  testsupport::FixedClock clock(1704067200000);
  TSysDateTime time;
  EXPECT_EQ(time.GetOffset(), 0);
  time.SetOffset(-12345);
  EXPECT_EQ(time.GetOffset(), -12345);
  // GetDateTimeSince1970 is the fixed clock's milliseconds plus the offset: 1704067200000 +
  // (-12345).
  EXPECT_EQ(time.GetDateTimeSince1970(), 1704067200000 - 12345);

  TSysDateTime copy;
  time.SetDifferent(int64_t{1704110400000});
  // Carrying only the offset into a fresh object is enough to reproduce the same server-time text.
  copy.SetOffset(time.GetOffset());
  EXPECT_EQ(copy.GetDateTime(), time.GetDateTime());
}

}  // namespace
