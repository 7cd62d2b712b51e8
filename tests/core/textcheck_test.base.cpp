/*
 * Checks the byte-pair tests IsGbkChar and IsGb2312Char, the display width from GetDisplayLength
 * and the first bad index from FindIllegalChar against tables of byte strings.
 */
#include "core/textcheck.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCheckTest, BytePairTests) {
  struct Case {
    unsigned char lead, trail;
    bool gbk, gb2312;
  };
  // Boundary rows: GBK takes leads 0x81 to 0xFE with trails 0x40 to 0xFE except 0x7F, and the
  // second test accepts fewer pairs.
  const Case cases[] = {
      {0x81, 0x40, true, false},  {0xFE, 0xFE, true, false},  {0x80, 0x40, false, false},
      {0xFF, 0x40, false, false}, {0x81, 0x7F, false, false}, {0x81, 0xFF, false, false},
      {0x81, 0x80, true, false},  {0xB0, 0xA1, true, true},   {0xA1, 0x40, true, true},
      {0xF9, 0xFE, true, true},   {0xFA, 0xA1, true, false},  {0xB0, 0x80, true, false},
      {0xA0, 0xA1, true, false},  {0xB0, 0x3F, false, false}, {0x41, 0x41, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsGbkChar(c.lead, c.trail), c.gbk) << std::hex << int(c.lead) << ' ' << int(c.trail);
    EXPECT_EQ(IsGb2312Char(c.lead, c.trail), c.gb2312) << std::hex << int(c.lead) << ' ' << int(c.trail);
  }
  // All 65536 pairs are checked, so any pair the second test accepts must also pass as GBK.
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      ASSERT_TRUE(!IsGb2312Char(lead, trail) || IsGbkChar(lead, trail)) << lead << " " << trail;
    }
  }
}

TEST(TextCheckTest, DisplayLengthCountsRunsOfDoubleByteCharacters) {
  // A valid pair counts two and each run of pairs adds two more, while bytes that form no pair
  // count one each; for the two-run case, 2 + 2 + 1 + 2 + 2 gives 9.
  const std::pair<std::string, int32_t> cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xD6\xD0", 4},
      {"\xD6\xD0\xCE\xC4", 6},   // one run
      {"\xD6\xD0x\xCE\xC4", 9},  // two runs
      {"ab\xD6\xD0\xCE\xC4"
       "c\xD6\xD0",
       13},
      {"\xA4\xA4\xAC\x4F", 6},  // Big5 pairs pass too
      {"a\xB0", 2},             // the last byte never starts a pair
      {"\xB0\x20", 2},
      {"\x80\x40", 2},
      {"\xB0\xB0\xB0", 5},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(GetDisplayLength(text), length) << text;
}

TEST(TextCheckTest, FindIllegalChar) {
  // The result is the index of the first bad byte, or -1; a lead byte without a valid trail is
  // reported at the lead's own index.
  const std::pair<std::string, int32_t> cases[] = {
      {"", -1},
      {"a\tb\f\r\n ~", -1},
      {"\xD6\xD0\xCE\xC4"
       "OK",
       -1},
      {"\x81\x40\xFE\xFE", -1},
      {"ab\x01", 2},
      {"a\x7F", 1},
      {std::string("a\0b", 3), 1},
      {"a\x0B", 1},
      {"a\x1F", 1},
      {"ab\xB0", 2},   // a lead byte at the end
      {"x\xB0 y", 1},  // a lead byte without a valid trail
      {"\xD6\xD0\x80\x40", 2},
      {"\xFF\xA1", 0},
      {"\x81\x7F", 0},
      {"\xB0\xA1\x81", 2},
  };
  for (const auto& [text, index] : cases) EXPECT_EQ(FindIllegalChar(text), index) << text;
}

}  // namespace
