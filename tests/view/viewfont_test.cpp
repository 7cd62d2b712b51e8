#include "view/viewfont.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include <string>

#include "platform/codepage.h"
#include "tests/view/utf8text.h"
#include "vcl/graphics.h"

namespace {

using viewtest::U;

// The design faces of the Song and Ming family are drawn in the installed Ming face, its cut by
// the character set; any other face keeps its name before it.
TEST(ViewFontTest, SongAndMingFacesAreDrawnInTheMingFaceOfTheCharacterSet) {
  const QString simplified = U("AR PL UMing CN");
  const QString traditional = U("AR PL UMing TW");
  const QString last = U("WenQuanYi Micro Hei");
  const struct {
    std::string face;
    unsigned char charset;
    QStringList families;
  } cases[] = {
      {platform::GbkText("宋体"), vcl::GB2312_CHARSET, {simplified, last}},
      {platform::GbkText("新宋体"), vcl::GB2312_CHARSET, {simplified, last}},
      {platform::GbkText("宋体"), vcl::CHINESEBIG5_CHARSET, {traditional, last}},
      {platform::CodePageText(platform::kCodePageBig5, "細明體"),
       vcl::CHINESEBIG5_CHARSET,
       {traditional, last}},
      {"simsun", vcl::DEFAULT_CHARSET, {simplified, last}},
      {"PMingLiU", vcl::CHINESEBIG5_CHARSET, {traditional, last}},
      {"Tahoma", vcl::ANSI_CHARSET, {U("Tahoma"), simplified, last}},
      {platform::GbkText("宋体"), vcl::ANSI_CHARSET, {U("DejaVu Sans"), simplified, last}},
      {"", vcl::GB2312_CHARSET, {simplified, last}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(viewfont::FamiliesOf(c.face, c.charset), c.families);
  }
}

// The Ming face is installed (tools/packages.txt) and its lines are as far apart as the design
// face's: 12 pixels at 9 points.
TEST(ViewFontTest, TheFormsFontIsTheInstalledMingFaceWithTwelvePixelLines) {
  vcl::TFont font;
  font.SetName(platform::GbkText("宋体"));
  font.SetCharset(vcl::GB2312_CHARSET);
  font.SetSize(9);
  const QFont qt = viewfont::FontOf(&font);
  EXPECT_EQ(QFontInfo(qt).family(), U("AR PL UMing CN"));
  EXPECT_EQ(qt.pixelSize(), 12);
  EXPECT_EQ(QFontMetrics(qt).lineSpacing(), 12);
}

// A Western font of the design face draws its Latin text in the installed sans face, its lines
// as far apart as the design face's.
TEST(ViewFontTest, AWesternFontOfTheDesignFaceIsTheSansFaceWithTwelvePixelLines) {
  vcl::TFont font;
  font.SetName(platform::GbkText("宋体"));
  font.SetCharset(vcl::ANSI_CHARSET);
  font.SetSize(9);
  const QFont qt = viewfont::FontOf(&font);
  EXPECT_EQ(QFontInfo(qt).family(), U("DejaVu Sans"));
  const QFontMetricsF metrics(qt);
  EXPECT_LE(metrics.ascent() + metrics.descent(), 12.5);
  EXPECT_GE(metrics.ascent() + metrics.descent(), 11.0);
}

// A negative height is the em, a positive one the cell (ascent and descent), zero the system
// font's height.
TEST(ViewFontTest, TheHeightIsTheCharacterOrTheCellHeight) {
  vcl::TFont font;
  font.SetName("WenQuanYi Micro Hei");  // a face whose cell is taller than its em
  font.SetHeight(-12);
  EXPECT_EQ(viewfont::FontOf(&font).pixelSize(), 12);
  font.SetHeight(0);
  EXPECT_EQ(viewfont::FontOf(&font).pixelSize(), 12);
  font.SetHeight(28);
  const QFont cell = viewfont::FontOf(&font);
  EXPECT_LT(cell.pixelSize(), 28);
  const QFontMetricsF metrics(cell);
  EXPECT_NEAR(metrics.ascent() + metrics.descent(), 28.0, 1.5);
}

}  // namespace
