/*
 * Tests the code-page layer. CodePageText turns UTF-8 source literals into a page's bytes and
 * keeps them in a cache. ConvertCodePage converts run-time text between pages and reports failure
 * through the last error. AnsiToUtf8 shows text of the process's ANSI code page as UTF-8 without
 * touching the caller's last error. The ANSI page is process-wide state set by SetACP, so tests
 * that change it save it first and restore it at the end.
 */
#include "platform/codepage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/lasterror.h"

namespace {

// Builds a string from exact byte values, so an expected encoding is written as numbers and no hex
// escape can swallow the characters after it.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(CodePageTest, SourceTextsBecomeCodePageBytes) {
  EXPECT_EQ(platform::CodePageText(936, "发现非法字符:"),
            Bytes({0xb7, 0xa2, 0xcf, 0xd6, 0xb7, 0xc7, 0xb7, 0xa8, 0xd7, 0xd6, 0xb7, 0xfb, 0x3a}));
  EXPECT_EQ(platform::CodePageText(936, "壹亿零壹仟元整"),
            Bytes({0xd2, 0xbc, 0xd2, 0xda, 0xc1, 0xe3, 0xd2, 0xbc, 0xc7, 0xaa, 0xd4, 0xaa, 0xd5, 0xfb}));
  EXPECT_EQ(platform::CodePageText(950, "許功"), Bytes({0xb3, 0x5c, 0xa5, 0x5c}));
  EXPECT_EQ(platform::CodePageText(950, "萬"), Bytes({0xb8, 0x55}));
  // Plain ASCII comes out of the page as the same bytes.
  EXPECT_EQ(platform::CodePageText(936, "abc"), "abc");
}

// CodePageText returns a reference into its cache, so the same page and text must give the very
// same object, not only an equal string.
TEST(CodePageTest, CachedTextIsStable) {
  const std::string& first = platform::CodePageText(950, "年");
  const std::string& second = platform::CodePageText(950, "年");
  EXPECT_EQ(&first, &second);
}

// A run-time text converts or fails through the last error, leaving the output as it was.
TEST(CodePageTest, ConvertsBetweenPages) {
  // The first case builds its input with CodePageText, so converting it to 65001 must give back
  // the UTF-8 the literal was written in. The 1200 case shows one byte becoming two, with the zero
  // byte second.
  const struct {
    std::string text;
    unsigned from;
    unsigned to;
    std::string converted;
  } cases[] = {
      {platform::CodePageText(936, "银行"), 936, 65001, "银行"},
      {"A", 936, 1200, std::string("A\0", 2)},
      {"\x82", 437, 65001, "\xC3\xA9"},  // é
      {std::string("\xE9\0", 2), 1200, 437, "\x82"},
      {"\xff\xff", 936, 936, "\xff\xff"},  // the same page: the bytes as they stand
  };
  for (const auto& c : cases) {
    // Pre-filled, so a conversion that appended instead of replacing, or wrote nothing, would fail
    // the comparison.
    std::string out = "left over";
    EXPECT_TRUE(platform::ConvertCodePage(c.text, c.from, c.to, out)) << platform::GetLastErrorDetail();
    EXPECT_EQ(out, c.converted);
  }

  // Each failure names the expected error and a piece of its detail text: the offset of the first
  // bad byte, the page that cannot hold the character, or the unknown page number.
  const struct {
    std::string text;
    unsigned from;
    unsigned to;
    platform::DWORD error;
    std::string detail;
  } failures[] = {
      {"ab\xff\xff", 936, 65001, platform::ERROR_NO_UNICODE_TRANSLATION, "at byte 2"},
      {"\xE2\x82\xAC", 65001, 437, platform::ERROR_NO_UNICODE_TRANSLATION, "to code page 437"},  // €
      {"a", 12345, 65001, platform::ERROR_INVALID_PARAMETER, "unknown code page 12345"},
  };
  for (const auto& c : failures) {
    std::string out = "left over";
    EXPECT_FALSE(platform::ConvertCodePage(c.text, c.from, c.to, out)) << c.text;
    EXPECT_EQ(out, "left over");
    EXPECT_EQ(platform::GetLastError(), c.error) << c.text;
    EXPECT_THAT(platform::GetLastErrorDetail(), ::testing::HasSubstr(c.detail));
  }
}

// The terminal's text: the ANSI code page's bytes as UTF-8, or as they stand when they are no
// text of it; the caller's last error stays either way.
TEST(CodePageTest, AnsiTextForTheTerminal) {
  const struct {
    unsigned codePage;
    std::string text;
    std::string shown;
  } cases[] = {
      {936, platform::CodePageText(936, "岚桥网银登录"), "岚桥网银登录"},
      {950, platform::CodePageText(950, "嵐橋網銀"), "嵐橋網銀"},
      {437, "caf\x82", "caf\xC3\xA9"},
      {936, "ab\xff\xff", "ab\xff\xff"},
      {936, "", ""},
  };
  // The ANSI page is shared by the whole process, so it is saved here and put back after the loop.
  const unsigned saved = platform::GetACP();
  for (const auto& c : cases) {
    platform::SetACP(c.codePage);
    // A distinct error set beforehand proves that AnsiToUtf8 neither clears nor replaces it. This
    // holds even for the case whose bytes are not text of the page and come back as they stand.
    platform::SetLastError(platform::ERROR_FILE_NOT_FOUND, "the caller's");
    EXPECT_EQ(platform::AnsiToUtf8(c.text), c.shown) << c.text;
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_FILE_NOT_FOUND) << c.text;
    EXPECT_EQ(platform::GetLastErrorDetail(), "the caller's") << c.text;
  }
  platform::SetACP(saved);
}

// A literal is fixed in the source, so one the page cannot hold throws invalid_argument instead of
// being reported through the last error.
TEST(CodePageTest, ASourceTextThatCannotBeConvertedIsAProgramFault) {
  EXPECT_THROW(platform::CodePageText(437, "银行"), std::invalid_argument);
}

TEST(CodePageTest, AcpCanBeSet) {
  const unsigned saved = platform::GetACP();
  platform::SetACP(950);
  EXPECT_EQ(platform::GetACP(), 950u);
  platform::SetACP(saved);
}

}  // namespace
