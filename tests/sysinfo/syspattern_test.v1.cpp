// The style tables: defaults, absent keys added, fonts by character set and pixels per inch, and
// skin colours.
#include "sysinfo/syspattern.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi.h"
#include "platform/sysparams.h"
#include "tests/support/hexbytes.h"
#include "tests/support/threadblock.h"
#include "tests/support/thrown.h"
#include "vcl/graphics.h"

namespace {

using testsupport::Hex;

class SysPatternTest : public ::testing::Test {
 protected:
  ~SysPatternTest() override {
    platform::SetScreenLogPixels(0);
    platform::SetMessageFontFace("");
  }

  testsupport::ThreadBlock block_;
};

TEST_F(SysPatternTest, DefaultTablesAndAbsentKeys) {
  TSysPattern pattern;
  EXPECT_EQ(pattern.fontSizes.size(), 16u);
  EXPECT_EQ(pattern.fontSizes.at("ftStringGrid"), 9);
  EXPECT_EQ(pattern.colors.size(), 40u);
  EXPECT_EQ(pattern.pixelsPerInch, 96);
  EXPECT_EQ(pattern.GetColor("bkEdit"), static_cast<int32_t>(0x80000018));
  EXPECT_EQ(pattern.GetColor("bkForm"), static_cast<int32_t>(0x8000000F));
  EXPECT_EQ(pattern.GetColor("ftNote"), 0xBF6C00);
  EXPECT_EQ(pattern.GetColor("Yellow"), 0xFFFF);
  // A key the colours lack reads as 0 and stays in the table.
  EXPECT_EQ(pattern.colors.count("ftPanel"), 0u);
  EXPECT_EQ(pattern.GetColor("ftPanel"), 0);
  EXPECT_EQ(pattern.colors.at("ftPanel"), 0);
  EXPECT_EQ(pattern.colors.size(), 41u);
}

TEST_F(SysPatternTest, ApplyFontSetsCharsetFaceSizeHeightAndColour) {
  TSysPattern pattern;
  vcl::TFont font;
  pattern.ApplyFont(&font, "ftForm");
  EXPECT_EQ(font.Charset(), 134);
  EXPECT_EQ(Hex(font.Name()), "cb ce cc e5");  // 宋体
  EXPECT_EQ(font.Size(), 9);
  EXPECT_EQ(font.Height(), -12);
  EXPECT_EQ(font.Color(), 0);  // no colour for "ftForm": added as 0
  EXPECT_EQ(pattern.colors.at("ftForm"), 0);

  pattern.ApplyFont(&font, "ftEdit");
  EXPECT_EQ(font.Color(), static_cast<int32_t>(0x80000008));

  // A key of neither table: size 0, height 0, black; both tables gain it.
  pattern.ApplyFont(&font, "ftTitle");
  EXPECT_EQ(font.Height(), 0);
  EXPECT_EQ(pattern.fontSizes.at("ftTitle"), 0);
  EXPECT_EQ(pattern.colors.at("ftTitle"), 0);
}

TEST_F(SysPatternTest, HeightFollowsThePixelsPerInchTakenAtConstruction) {
  const struct {
    int pixelsPerInch;
    int height;
  } cases[] = {{96, -12}, {120, -15}, {144, -18}};
  for (const auto& c : cases) {
    platform::SetScreenLogPixels(c.pixelsPerInch);
    TSysPattern pattern;
    vcl::TFont font;  // a font of that screen, as the class library makes it
    pattern.ApplyFont(&font, "ftLabel");
    EXPECT_EQ(font.Size(), 9) << c.pixelsPerInch;
    EXPECT_EQ(font.Height(), c.height) << c.pixelsPerInch;
    platform::SetScreenLogPixels(0);  // taken once: a later change does not count
    EXPECT_EQ(pattern.pixelsPerInch, c.pixelsPerInch);
  }
}

TEST_F(SysPatternTest, FacesByTheLanguageObjectsCharacterSet) {
  platform::SetMessageFontFace("PMingLiU");
  const struct {
    unsigned char charset;
    const char* key;
    const char* face;
  } cases[] = {
      {0, "ftEdit", "Arial"},  // keeps its face
      {0, "ftLabel", "Times New Roman"},
      {0, "ftNote", "Times New Roman"},
      {136, "ftEdit", "PMingLiU"},  // the system's message font
      {136, "ftNote", "PMingLiU"},
  };
  TSysPattern pattern;
  for (const auto& c : cases) {
    block_.Translate().charset = c.charset;
    vcl::TFont font;
    font.SetName("Arial");
    pattern.ApplyFont(&font, c.key);
    EXPECT_EQ(font.Charset(), c.charset) << c.key;
    EXPECT_EQ(font.Name(), c.face) << static_cast<int>(c.charset) << ' ' << c.key;
  }
}

TEST_F(SysPatternTest, ApplyFontNeedsTheThreadsLanguageObject) {
  TSysPattern pattern;
  CurrentThreadObjects().Release();
  vcl::TFont font;
  EXPECT_EQ(testsupport::Thrown([&] { pattern.ApplyFont(&font, "ftEdit"); }),
            "BAS0000 System has not been inited.");
}

TEST_F(SysPatternTest, SetColorsReadsDecimalAndHexadecimalAndTouchesNoSize) {
  TSysPattern pattern;
  pattern.SetColors({{"bkEdit", "16777215"}, {"ftNote", "0xFF"}, {"bkForm", "abc"}, {"bkTitle", "0X10"}});
  EXPECT_EQ(pattern.GetColor("bkEdit"), 0xFFFFFF);
  EXPECT_EQ(pattern.GetColor("ftNote"), 0xFF);
  EXPECT_EQ(pattern.GetColor("bkForm"), 0);
  EXPECT_EQ(pattern.GetColor("bkTitle"), 16);  // a key the defaults lack is added
  EXPECT_EQ(pattern.fontSizes.size(), 16u);
  EXPECT_EQ(pattern.colors.size(), 41u);
}

}  // namespace
