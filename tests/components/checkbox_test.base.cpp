// The check box, the radio button and the label: the y/n exchange and the word wrap on the fixed
// text metrics (the system font: 6 pixels a single-byte character, CR and LF included, 12 a
// double-byte one, lines 12 high), in code pages 936 and 950.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/qvcheckbox.h"
#include "components/qvlabel.h"
#include "components/qvradiobutton.h"
#include "components/qvutil.h"
#include "platform/codepage.h"
#include "platform/gdi.h"
#include "tests/support/codepagescope.h"

namespace {

template <class Control>
class CheckControlTest : public ::testing::Test {};
using CheckControls = ::testing::Types<TQVCheckBox, TQVRadioButton>;
TYPED_TEST_SUITE(CheckControlTest, CheckControls);

TYPED_TEST(CheckControlTest, YesAndNo) {
  TypeParam control(nullptr);
  QVProperty record;
  control.SetChecked(true);
  control.Get(record);  // no DataField
  EXPECT_TRUE(record.empty());
  control.SetDataField("FLAG");
  control.Get(record);
  EXPECT_EQ(record["FLAG"], "y");
  control.SetChecked(false);
  control.Get(record);
  EXPECT_EQ(record["FLAG"], "n");

  const struct {
    std::string value;
    bool before;
    bool after;
  } cases[] = {{"Y", false, true}, {"y", false, true}, {"N", true, false},   {"n", true, false},
               {"1", true, true},  {"", false, false}, {"yes", false, false}};
  for (const auto& c : cases) {
    control.SetChecked(c.before);
    QVProperty value;
    value["FLAG"] = c.value;
    control.Set(value);
    EXPECT_EQ(control.Checked(), c.after) << "'" << c.value << "'";
  }
  QVProperty absent;
  control.Set(absent);  // gains the field, empty; the state stays
  EXPECT_EQ(absent.count("FLAG"), 1u);
  EXPECT_EQ(absent["FLAG"], "");

  control.SetVisible(false);
  QVProperty untouched;
  control.Get(untouched);
  control.Set(untouched);
  EXPECT_TRUE(untouched.empty());
}

// One wrap: a control of this width given this caption (UTF-8 here, in the code page under test)
// shows this caption at this height.
struct WrapCase {
  const char* what;
  int width;
  std::string text;
  std::string wrapped;
  int height;
};

std::string InCodePage(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(platform::ConvertCodePage(utf8, platform::kCodePageUtf8, platform::GetACP(), out));
  return out;
}

std::string Repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

TYPED_TEST(CheckControlTest, WordWrapOnTheSystemFont) {
  const std::vector<WrapCase> cases = {
      {"Chinese last character", 60, "abcdef中", "abcdef\r\n中", 24},
      {"Latin after Chinese", 60, "abcde中f", "abcde中\r\nf", 24},
      {"Latin after a blank", 60, "ab cdefgh", "ab \r\ncdefgh", 24},
      {"Latin after a tab", 60, "ab\tcdefgh", "ab\t\r\ncdefgh", 24},
      {"Chinese first character", 60, "中abcdefgh", "中abcde\r\nfgh", 24},
      {"no place to break", 60, "abcdefghij", "abcdefg\r\nhij", 24},  // "abcdefgh" + CR LF is 60
      {"narrower than a character", 10, "中文", "\r\n中\r\n文", 36},
      {"CR LF in the text", 100, "ab\r\ncd", "ab\r\ncd", 24},
      {"LF in the text", 100, "ab\ncd\rx", "ab\ncd\rx", 24},
      {"over 1024 bytes", 7000, Repeated("中", 600), Repeated("中", 582) + "\r\n" + Repeated("中", 18), 24},
      {"empty", 60, "", "", 12},
  };
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    testsupport::CodePageScope page(codePage);
    for (const WrapCase& c : cases) {
      TypeParam control(nullptr);
      control.SetWordWrap(true);
      control.SetWidth(c.width);
      control.SetForWordWrap(InCodePage(c.text));
      EXPECT_EQ(control.Caption(), InCodePage(c.wrapped)) << c.what << " in " << codePage;
      EXPECT_EQ(control.Width(), c.width) << c.what;
      EXPECT_EQ(control.Height(), c.height) << c.what << " in " << codePage;
    }
  }
}

TYPED_TEST(CheckControlTest, WordWrapOffAndFailedMeasurements) {
  TypeParam control(nullptr);
  control.SetWidth(30);
  const int height = control.Height();
  control.SetForWordWrap("abcdefghij");  // WordWrap false: as it is
  EXPECT_EQ(control.Caption(), "abcdefghij");
  EXPECT_EQ(control.Height(), height);

  control.SetWordWrap(true);
  platform::SetTextMeasureFailure([](std::string_view text) { return text == "a"; });
  control.SetForWordWrap("ab\r\ncd");  // no line height: the breaks in the text add nothing
  EXPECT_EQ(control.Height(), 0);
  platform::SetTextMeasureFailure(
      [](std::string_view text) { return text.find('x') != std::string_view::npos; });
  control.SetForWordWrap("abcxxxxxxxx");  // a line that cannot be measured is not broken
  EXPECT_EQ(control.Caption(), "ab\r\ncxxxxxxxx");
  EXPECT_EQ(control.Height(), 24);
  platform::SetTextMeasureFailure({});
}

TEST(LabelTest, WordWrapInTheLabelsFont) {
  const std::vector<WrapCase> cases = {
      {"a line as wide as the label fits", 60, "abcdefghijkl", "abcdefghij\r\nkl", 0},
      {"Chinese last character", 60, "abcdefghi中", "abcdefghi\r\n中", 0},
      {"Latin after a blank", 60, "abcd efghijk", "abcd \r\nefghijk", 0},
      {"Chinese first character", 60, "中abcdefghij", "中abcdefgh\r\nij", 0},
      {"narrower than a character", 10, "中文", "\r\n中\r\n文", 0},
      {"CR LF in the text", 60, "ab\r\ncd", "ab\r\ncd", 0},
  };
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    testsupport::CodePageScope page(codePage);
    for (const WrapCase& c : cases) {
      TQVLabel label(nullptr);
      label.Font()->SetHeight(-12);  // the metrics of the system font
      label.SetWidth(c.width);
      label.SetForWordWrap(InCodePage(c.text));
      EXPECT_EQ(label.Caption(), InCodePage(c.wrapped)) << c.what << " in " << codePage;
      EXPECT_EQ(label.Width(), c.width) << c.what;
    }
  }

  // A label that is not auto-sized, or wraps by itself, takes the text as it is.
  TQVLabel label(nullptr);
  label.SetAutoSize(false);
  label.SetWidth(10);
  label.SetForWordWrap("abcdefgh");
  EXPECT_EQ(label.Caption(), "abcdefgh");
  label.SetAutoSize(true);
  label.SetWordWrap(true);
  label.SetForWordWrap("ijklmnop");
  EXPECT_EQ(label.Caption(), "ijklmnop");
  label.Set("plain");
  EXPECT_EQ(label.Caption(), "plain");
  label.SetDataField("NAME");
  EXPECT_EQ(label.DataField(), "NAME");
}

TEST(WrapPositionTest, ScansFromTheEnd) {
  const struct {
    std::u16string line;
    int position;
  } cases[] = {{u"abc def", 4}, {u"ab\tcd", 3}, {u"abc中", 3}, {u"中", 0},     {u"a中bc", 2},
               {u"中bc", -1},   {u"abc", -1},   {u"", -1},     {u"ab c中", 4}, {u"ab ", 3}};
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    testsupport::CodePageScope page(codePage);
    for (const auto& c : cases) EXPECT_EQ(Qvutil::FindWrapPosition(c.line), c.position);
  }
}

}  // namespace
