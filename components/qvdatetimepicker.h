// TQVDateTimePicker (unit Qvdatetimepicker): the class library's TDateTimePicker bound to a data field,
// on palette page "QVComponents Win32". It shows dates as "yyyy-MM-dd" and exchanges its value with
// records as fixed-width digit texts: dates "yyyyMMdd", times "hhnnss" (24-hour), Kind deciding
// which.
//
// Set (text) reads an 8-digit date (midnight) or a 14-digit date and time, "yyyyMMddhhnnss", by
// fixed positions, whatever the system's short-date settings. A text of the right length that is
// no date and time the picker takes (month 13, hour 24, letters, a day before 1601-01-01) is not
// an error: the picker takes the current date and time (vcl::Now) and shows, in the information
// balloon of the input components, the conversion text ("yyyy-MM-dd" or "yyyy-MM-dd hh:nn:ss")
// followed by "是非法时间，此处已自动设为今日时间" (GBK bytes).
//
// Wrong lengths raise vcl::Exception with these messages, the value unchanged:
//   "date must be in format:yyyyMMdd"              FormatDate of fewer than 8 characters; Set
//                                                  (record) of a date entry that is not 8
//   "time must be in format:hhnnss"                FormatTime of other than 6 characters
//   "datetime must be in format:yyyyMMddhhnnss"    Set (text) of other than 0, 8 or 14
// SetDate and SetTime join their text with the other half before Set (text), so that rule
// applies to the joined text.
//
// QVBase only; used on the thread that runs the windows.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVDateTimePicker belongs to QVBase only"
#endif

#include <string>

#include "core/qvproperty.h"
#include "util/stlutil.h"
#include "vcl/comctrls.h"

class QV_API TQVDateTimePicker : public vcl::TDateTimePicker {
  VCL_CLASS(TQVDateTimePicker, vcl::TDateTimePicker)
  // Parent: the owner when it is a windowed control, else none; display format "yyyy-MM-dd".
  explicit TQVDateTimePicker(vcl::TComponent* owner);

  // Published; the setter stores.
  const vcl::AnsiString& DataField() const { return dataField_; }
  void SetDataField(const vcl::AnsiString& dataField) { dataField_ = dataField; }

  // The value as "yyyymmdd" and as "hhnnss".
  std::string GetDate() const;
  std::string GetTime() const;
  // Set (date + GetTime ()): the time of day stays.
  void SetDate(const std::string& date);
  // Set (GetDate () + time): the date stays; an empty time gives midnight.
  void SetTime(const std::string& time);
  // "yyyy-MM-dd" of the first 8 characters of text.
  std::string FormatDate(const std::string& text) const;
  // "hh:nn:ss" of a text of exactly 6 characters.
  std::string FormatTime(const std::string& text) const;
  // The value from an 8- or 14-character text; an empty text changes nothing.
  void Set(const std::string& text);

  // Get: when DataField is not empty and the picker is visible, the entry under DataField
  // (created when absent) receives GetTime (Kind time) or GetDate. Else nothing.
  void Get(STLUtil::StringMap& map) const;
  void Get(QVProperty& record) const;
  // Set (visible or not): when DataField is not empty and the entry under it is present and not
  // empty (the record is never changed): a time picker pads it with '0' on the right or cuts it
  // to 6 characters for SetTime ("0930" is 09:30:00); a date picker needs exactly 8 characters
  // for SetDate.
  void Set(const STLUtil::StringMap& map);
  void Set(const QVProperty& record);

 private:
  vcl::AnsiString dataField_;
};

namespace Qvdatetimepicker {

// Registers TQVDateTimePicker on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvdatetimepicker
