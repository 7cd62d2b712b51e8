// The date-time picker: its digit texts both ways, the length rules, the fallback to now and the
// record exchange.
#include "components/qvdatetimepicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/componentsbase.h"
#include "platform/codepage.h"
#include "platform/tooltip.h"
#include "platform/version.h"
#include "tests/support/fakeclock.h"
#include "vcl/forms.h"
#include "vcl/timer.h"

namespace {

// The picker's value as "yyyymmddhhnnss".
std::string Value(const TQVDateTimePicker& picker) { return picker.GetDate() + picker.GetTime(); }

platform::TooltipState SharedTipState() {
  platform::TooltipState state;
  platform::GetTooltipState(Componentsbase::SharedBalloonTip().Window(), &state);
  return state;
}
// The text of the shared balloon tip when it is up, else "(none)".
std::string Balloon() {
  const platform::TooltipState state = SharedTipState();
  return state.active ? state.text : "(none)";
}
int BalloonIcon() { return SharedTipState().icon; }
void HideBalloon() { Componentsbase::SharedBalloonTip().HideTimer(nullptr); }

// A picker on a fixed clock (2024-05-06 07:08:09 in UTC+8), showing 2000-01-02 03:04:05.
class PickerTest : public ::testing::Test {
 protected:
  PickerTest()
      : zone_(testsupport::kFixedZones[0].tz),
        clock_(testsupport::LocalMs(testsupport::kFixedZones[0], 2024, 5, 6, 7, 8, 9)) {
    platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 5, 1, 0});  // the balloon, not a box
    picker_.Set("20000102030405");
  }
  ~PickerTest() override {
    HideBalloon();
    platform::ResetWinVersion();
  }

  testsupport::TimeZone zone_;
  testsupport::FixedClock clock_;
  TQVDateTimePicker picker_{nullptr};
};

TEST_F(PickerTest, ParentAndDisplayFormat) {
  EXPECT_EQ(picker_.Parent(), nullptr);
  EXPECT_EQ(picker_.Format(), "yyyy-MM-dd");
  std::unique_ptr<vcl::TForm> form(new vcl::TForm(nullptr));
  auto* onForm = new TQVDateTimePicker(form.get());
  EXPECT_EQ(onForm->Parent(), form.get());
  vcl::TTimer timer(nullptr);  // not a windowed control
  TQVDateTimePicker onTimer(&timer);
  EXPECT_EQ(onTimer.Parent(), nullptr);
}

TEST_F(PickerTest, TextsOfEightAndFourteenDigits) {
  EXPECT_EQ(Value(picker_), "20000102030405");
  picker_.Set("19991231");  // midnight
  EXPECT_EQ(Value(picker_), "19991231000000");
  picker_.Set("16010101235959");  // before 1899-12-30 too
  EXPECT_EQ(Value(picker_), "16010101235959");
  picker_.Set("");  // nothing
  EXPECT_EQ(Value(picker_), "16010101235959");

  picker_.SetDate("20240229");
  EXPECT_EQ(Value(picker_), "20240229235959");
  picker_.SetTime("101112");
  EXPECT_EQ(Value(picker_), "20240229101112");
  picker_.SetTime("");  // the joined text is a date: midnight
  EXPECT_EQ(Value(picker_), "20240229000000");
}

// Texts of the right length that are no date the picker takes: the current date and time, and
// the information balloon on the picker with the conversion text.
TEST_F(PickerTest, ATextThatIsNoDateGivesNowWithTheBalloon) {
  const std::string notATime = platform::GbkText("是非法时间，此处已自动设为今日时间");
  EXPECT_EQ(notATime.substr(0, 4), "\xCA\xC7\xB7\xC7");  // GBK, whatever the language
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {{"20241301", "2024-13-01"},
               {"20230229", "2023-02-29"},
               {"00000101", "0000-01-01"},
               {"16001231", "1600-12-31"},  // before the picker's first day
               {"2024 101", "2024- 1-01"},
               {"20240101240000", "2024-01-01 24:00:00"},
               {"20240101126000", "2024-01-01 12:60:00"},
               {"2024010112345x", "2024-01-01 12:34:5x"}};
  std::unique_ptr<vcl::TForm> form(new vcl::TForm(nullptr));
  form->SetBounds(0, 0, 300, 200);
  auto* picker = new TQVDateTimePicker(form.get());
  picker->SetBounds(10, 10, 120, 22);
  form->Show();
  for (const auto& c : cases) {
    HideBalloon();
    picker->Set("20000102030405");
    EXPECT_EQ(Balloon(), "(none)");
    picker->Set(c.text);
    EXPECT_EQ(Value(*picker), "20240506070809") << c.text;
    EXPECT_EQ(Balloon(), c.shown + notATime) << c.text;
    EXPECT_EQ(BalloonIcon(), platform::TTI_INFO);
  }
  EXPECT_TRUE(picker->Focused());
  HideBalloon();
}

TEST_F(PickerTest, WrongLengthsRaiseAndKeepTheValue) {
  const struct {
    std::string text;
    const char* message;
  } setCases[] = {{"2024010", "datetime must be in format:yyyyMMddhhnnss"},
                  {"202401011", "datetime must be in format:yyyyMMddhhnnss"},
                  {"2024010112000", "datetime must be in format:yyyyMMddhhnnss"}};
  for (const auto& c : setCases) {
    try {
      picker_.Set(c.text);
      ADD_FAILURE() << c.text;
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
  }
  EXPECT_THROW(picker_.SetDate("2024010"), vcl::Exception);  // joined: 13 characters
  EXPECT_THROW(picker_.SetTime("12345"), vcl::Exception);
  EXPECT_EQ(Value(picker_), "20000102030405");

  EXPECT_EQ(picker_.FormatDate("2024050699"), "2024-05-06");
  EXPECT_EQ(picker_.FormatDate("abcdefgh"), "abcd-ef-gh");
  EXPECT_EQ(picker_.FormatTime("093000"), "09:30:00");
  for (const std::string text : {"2024050", ""}) {
    try {
      picker_.FormatDate(text);
      ADD_FAILURE() << text;
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), "date must be in format:yyyyMMdd");
    }
  }
  for (const std::string text : {"09300", "0930000"}) {
    try {
      picker_.FormatTime(text);
      ADD_FAILURE() << text;
    } catch (const vcl::Exception& e) {
      EXPECT_EQ(e.Message(), "time must be in format:hhnnss");
    }
  }
}

TEST_F(PickerTest, RecordExchange) {
  QVProperty record;
  STLUtil::StringMap map;
  picker_.Get(record);  // no DataField
  picker_.Set(record);
  EXPECT_TRUE(record.empty());

  picker_.SetDataField("DAY");
  picker_.Get(record);
  picker_.Get(map);
  EXPECT_EQ(record["DAY"], "20000102");
  EXPECT_EQ(map["DAY"], "20000102");
  picker_.SetKind(vcl::dtkTime);
  picker_.Get(record);
  EXPECT_EQ(record["DAY"], "030405");

  // An empty or absent entry leaves picker and record alone.
  QVProperty empty;
  empty["DAY"] = "";
  QVProperty absent;
  absent["OTHER"] = "x";
  picker_.Set(empty);
  picker_.Set(absent);
  picker_.Set(STLUtil::StringMap{});
  EXPECT_EQ(absent.size(), 1u);
  EXPECT_EQ(Value(picker_), "20000102030405");

  // A time picker pads or cuts the entry to six characters; the date stays.
  const struct {
    std::string entry;
    std::string value;
  } times[] = {{"12", "20000102120000"}, {"0930", "20000102093000"}, {"23595999", "20000102235959"}};
  for (const auto& c : times) {
    picker_.Set(QVProperty(std::string("DAY=") + c.entry));
    EXPECT_EQ(Value(picker_), c.value) << c.entry;
  }

  // A date picker needs eight characters; the time stays.
  picker_.SetKind(vcl::dtkDate);
  picker_.Set(STLUtil::StringMap{{"DAY", "19991231"}});
  EXPECT_EQ(Value(picker_), "19991231235959");
  try {
    picker_.Set(STLUtil::StringMap{{"DAY", "1999123"}});
    ADD_FAILURE();
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message(), "date must be in format:yyyyMMdd");
  }

  // Set looks past visibility, Get does not.
  picker_.SetVisible(false);
  picker_.Set(STLUtil::StringMap{{"DAY", "20010101"}});
  EXPECT_EQ(Value(picker_), "20010101235959");
  QVProperty untouched;
  picker_.Get(untouched);
  EXPECT_TRUE(untouched.empty());
}

}  // namespace
