#include "components/qvdatetimepicker.h"

#include <optional>
#include <string_view>

#include "components/componentsbase.h"
#include "components/internal/family.h"
#include "platform/codepage.h"
#include "text/ascii.h"
#include "util/strutil.h"
#include "vcl/sysutils.h"

namespace {

constexpr const char* kDateFormatError = "date must be in format:yyyyMMdd";
constexpr const char* kTimeFormatError = "time must be in format:hhnnss";
constexpr const char* kDateTimeFormatError = "datetime must be in format:yyyyMMddhhnnss";
// Follows the conversion text of a date the picker did not take ("is no valid time; set to
// today's time here"), in GBK bytes whatever the language.
constexpr const char* kNotATime = "是非法时间，此处已自动设为今日时间";

// The number of the decimal digits text[at, at + count), or nothing when one is not a digit.
std::optional<int> DigitsAt(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!ascii::IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The date and time of an 8- or 14-digit text by its fixed positions, or nothing when it is none.
std::optional<vcl::TDateTime> FixedDateTime(std::string_view text) {
  const auto year = DigitsAt(text, 0, 4);
  const auto month = DigitsAt(text, 4, 2);
  const auto day = DigitsAt(text, 6, 2);
  vcl::TDateTime date;
  if (!year || !month || !day || !vcl::TryEncodeDate(*year, *month, *day, date)) return std::nullopt;
  if (text.size() == 8) return date;
  const auto hour = DigitsAt(text, 8, 2);
  const auto minute = DigitsAt(text, 10, 2);
  const auto second = DigitsAt(text, 12, 2);
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const double time = vcl::EncodeTime(*hour, *minute, *second, 0);
  // Before 1899-12-30 the time of day counts back from the day.
  return vcl::TDateTime(date.Val < 0 ? date.Val - time : date.Val + time);
}

template <class Record>
void GetInto(const TQVDateTimePicker& picker, Record& record) {
  if (picker.DataField().empty() || !picker.Visible()) return;
  record[picker.DataField()] = picker.Kind() == vcl::dtkTime ? picker.GetTime() : picker.GetDate();
}

// Set (record) of an entry that is present and not empty.
void SetFromEntry(TQVDateTimePicker& picker, const std::string& value) {
  if (picker.Kind() == vcl::dtkTime) {
    picker.SetTime(StrUtil::FillChar(value, 6, '0', true));
    return;
  }
  if (value.size() != 8) throw vcl::Exception(kDateFormatError);
  picker.SetDate(value);
}

}  // namespace

TQVDateTimePicker::TQVDateTimePicker(vcl::TComponent* owner) : vcl::TDateTimePicker(owner) {
  SetParent(dynamic_cast<vcl::TWinControl*>(owner));
  SetFormat("yyyy-MM-dd");
}

std::string TQVDateTimePicker::GetDate() const { return vcl::FormatDateTime("yyyymmdd", DateTime()); }

std::string TQVDateTimePicker::GetTime() const { return vcl::FormatDateTime("hhnnss", DateTime()); }

void TQVDateTimePicker::SetDate(const std::string& date) { Set(date + GetTime()); }

void TQVDateTimePicker::SetTime(const std::string& time) { Set(GetDate() + time); }

std::string TQVDateTimePicker::FormatDate(const std::string& text) const {
  if (text.size() < 8) throw vcl::Exception(kDateFormatError);
  return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
}

std::string TQVDateTimePicker::FormatTime(const std::string& text) const {
  if (text.size() != 6) throw vcl::Exception(kTimeFormatError);
  return text.substr(0, 2) + ":" + text.substr(2, 2) + ":" + text.substr(4, 2);
}

void TQVDateTimePicker::Set(const std::string& text) {
  if (text.empty()) return;
  if (text.size() != 8 && text.size() != 14) throw vcl::Exception(kDateTimeFormatError);
  std::string shown = FormatDate(text);
  if (text.size() == 14) shown += " " + FormatTime(text.substr(8));
  if (const auto value = FixedDateTime(text)) {
    try {
      SetDateTime(*value);
      return;
    } catch (const vcl::EDateTimeError&) {
      // Refused: as a text that is no date.
    }
  }
  SetDateTime(vcl::Now());
  Componentsbase::ShowBalloonInfo(this, shown + platform::GbkText(kNotATime));
}

void TQVDateTimePicker::Get(STLUtil::StringMap& map) const { GetInto(*this, map); }

void TQVDateTimePicker::Get(QVProperty& record) const { GetInto(*this, record); }

void TQVDateTimePicker::Set(const STLUtil::StringMap& map) {
  if (dataField_.empty()) return;
  const auto entry = map.find(dataField_);
  if (entry != map.end() && !entry->second.empty()) SetFromEntry(*this, entry->second);
}

void TQVDateTimePicker::Set(const QVProperty& record) {
  if (dataField_.empty()) return;
  const auto entry = record.find(dataField_);
  if (entry != record.end() && !entry->second.empty()) SetFromEntry(*this, entry->second);
}

void Qvdatetimepicker::Register() { family::RegisterOn<TQVDateTimePicker>(family::kPageWin32); }
