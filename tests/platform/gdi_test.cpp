/*
 * Tests text measurement and device contexts. Widths follow a fixed font in which a single byte is
 * half as wide as a double-byte character, and a context that has been released, or is handed back
 * for another window, is refused.
 */
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/lasterror.h"

namespace {

using namespace platform;

TEST(GdiTest, TextExtentsOfTheSystemFont) {
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  struct Case {
    std::string text;
    LONG width;
  };
  // Each single byte measures 6 and each double-byte character 12, so "a" plus one double-byte
  // character is 6 + 12 = 18, and a lead byte at the very end counts as a single byte, 6 + 6 = 12.
  const Case cases[] = {
      {"", 0},
      {"a", 6},
      {"ab\r\n", 24},            // CR and LF take a width like any single byte
      {"\xC4\xE3\xBA\xC3", 24},  // two GBK characters
      {"a\xC4\xE3", 18},         //
      {"a\xC4", 12},             // a lead byte at the end stands alone
  };
  for (const Case& c : cases) {
    SIZE size{-1, -1};
    EXPECT_EQ(GetTextExtentPoint32A(dc, c.text.data(), static_cast<int>(c.text.size()), &size), TRUE);
    EXPECT_EQ(size.cx, c.width) << c.text;
    EXPECT_EQ(size.cy, kSystemFontHeight);
  }
  // Releasing the same context twice returns 1 and then 0, and the released handle then fails with
  // ERROR_INVALID_HANDLE.
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
  SIZE size;
  EXPECT_EQ(GetTextExtentPoint32A(dc, "a", 1, &size), FALSE);  // given back
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(GdiTest, MeasurementsScaleWithTheFontAndFailOnRequest) {
  SIZE size;
  // A height of -16 gives cy 16 and 8 for each single byte, so the width is 8 + 8 + 16 = 32.
  ASSERT_TRUE(MeasureText("ab\xC4\xE3", -16, &size));
  EXPECT_EQ(size.cx, 32);
  EXPECT_EQ(size.cy, 16);

  // The failure hook is handed the whole text, so "ab" still measures while "a" fails, and
  // MeasureText goes through the same hook.
  SetTextMeasureFailure([](std::string_view text) { return text == "a"; });
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetTextExtentPoint32A(dc, "a", 1, &size), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
  EXPECT_EQ(GetTextExtentPoint32A(dc, "ab", 2, &size), TRUE);
  EXPECT_FALSE(MeasureText("a", 12, &size));
  SetTextMeasureFailure(nullptr);
  EXPECT_EQ(GetTextExtentPoint32A(dc, "a", 1, &size), TRUE);
  ReleaseDC(nullptr, dc);
}

TEST(GdiTest, PixelsPerInchAndWindowContexts) {
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  // SetScreenLogPixels sets both axes, and 0 brings back 96.
  SetScreenLogPixels(120);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
  EXPECT_EQ(GetDeviceCaps(dc, 12), 0);
  SetScreenLogPixels(0);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(ReleaseDC(reinterpret_cast<HWND>(uintptr_t{0x99}), dc), 0);  // not this context's window
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  const HWND host = reinterpret_cast<HWND>(uintptr_t{0x99});  // the host's window, not in the table
  HDC hostDc = GetDC(host);
  EXPECT_EQ(GetDeviceCaps(hostDc, LOGPIXELSY), 96);
  EXPECT_EQ(ReleaseDC(host, hostDc), 1);
}

}  // namespace
