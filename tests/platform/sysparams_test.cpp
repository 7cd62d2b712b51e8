/*
 * Tests the non-client metrics query: which message font face it reports from the default, from
 * the environment and from a face set in code, how far it fills a record of the older size, and
 * which actions and sizes it refuses. The fixture clears any face set in code after each test, so
 * the next test starts from the environment.
 */
#include "platform/sysparams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/lasterror.h"
#include "tests/support/envscope.h"

namespace {

using namespace platform;

class SysParamsTest : public ::testing::Test {
 protected:
  ~SysParamsTest() override { SetMessageFontFace(""); }

  // The message font's face of a record of the given size; "refused" when the call fails.
  static std::string MessageFace(UINT size) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = size;
    // The record size goes in both as cbSize and as the size argument.
    if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, size, &metrics, 0)) return "refused";
    return metrics.lfMessageFont.lfFaceName;
  }
};

TEST_F(SysParamsTest, TheMessageFontFaceIsASetting) {
  {
    testsupport::EnvScope unset("QV_MESSAGE_FONT", nullptr);
    EXPECT_EQ(MessageFace(kNonClientMetricsOldSize), "Tahoma");
  }
  testsupport::EnvScope configured("QV_MESSAGE_FONT", "\xB7\xC2\xCB\xCE");  // GBK 仿宋
  EXPECT_EQ(MessageFace(kNonClientMetricsOldSize), "\xB7\xC2\xCB\xCE");
  SetMessageFontFace("PMingLiU");
  // A face set in code outranks the environment and is also read through the newer record size.
  EXPECT_EQ(MessageFace(kNonClientMetricsSize), "PMingLiU");
  SetMessageFontFace("");
  // Setting an empty face drops the override, so the environment's face shows again.
  EXPECT_EQ(MessageFace(kNonClientMetricsSize), "\xB7\xC2\xCB\xCE");

  // A face longer than a record holds is cut before a character that does not fit whole.
  SetMessageFontFace(std::string(30, 'a') + "\xC4\xE3" + "b");
  EXPECT_EQ(MessageFace(kNonClientMetricsOldSize), std::string(30, 'a'));
}

TEST_F(SysParamsTest, TheOlderRecordIsFilledUpToItsSize) {
  NONCLIENTMETRICSA metrics;
  std::memset(&metrics, 0x5A, sizeof metrics);
  metrics.cbSize = kNonClientMetricsOldSize;
  ASSERT_EQ(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0), TRUE);
  // Every byte was filled with 0x5A first, so a field that still holds that pattern was never
  // written: the older record stops before the padded border width.
  EXPECT_EQ(metrics.iPaddedBorderWidth, 0x5A5A5A5A);
  EXPECT_EQ(metrics.lfMessageFont.lfHeight, -12);
  EXPECT_EQ(metrics.lfCaptionFont.lfWeight, 400);
  EXPECT_STREQ(metrics.lfMenuFont.lfFaceName, metrics.lfMessageFont.lfFaceName);
}

TEST_F(SysParamsTest, RefusesOtherActionsAndSizes) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = kNonClientMetricsOldSize;
  EXPECT_EQ(SystemParametersInfo(0x0030, 0, &metrics, 0), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0), FALSE);
  for (const UINT size : {0u, 339u, 341u, 500u}) {
    metrics.cbSize = size;
    EXPECT_EQ(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0), FALSE) << size;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The record was zeroed once and no refusal fills in its face, so a failing call writes no
    // face.
    EXPECT_EQ(metrics.lfMessageFont.lfFaceName[0], '\0');
  }
}

}  // namespace
