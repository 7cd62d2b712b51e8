/*
 * Fills the Windows-style SYSTEMTIME record from the process clock through localclock, and renders
 * dates and times from a picture. PictureElements splits a picture into runs of field letters and
 * merged literal text. GetDateFormat and GetTimeFormat first check flags, buffer size and the
 * record, then render each element with Number. Deliver hands the text out, answering a size of 0
 * with the bytes needed.
 */
#include "platform/localtime.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "platform/localclock.h"

namespace platform {

namespace {

// The years a SYSTEMTIME may hold; a moment outside them reads as 1601-01-01.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

void ReadClock(SYSTEMTIME* time, bool local) {
  const int64_t ms = NowMs();
  // Rounds toward the earlier second so the remainder below stays 0 to 999: ms -1500 gives seconds
  // -2 and milliseconds 500.
  const int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  localclock::Fields f{};
  int weekday = 0;
  // When the break-down fails or the year falls out of range, the record becomes 1601-01-01
  // 00:00:00 with day of week 1.
  if (localclock::BreakDown(seconds, local, f, weekday) && f.year >= kFirstYear && f.year <= kLastYear) {
    *time = SYSTEMTIME{static_cast<WORD>(f.year),   static_cast<WORD>(f.month),
                       static_cast<WORD>(weekday),  static_cast<WORD>(f.day),
                       static_cast<WORD>(f.hour),   static_cast<WORD>(f.minute),
                       static_cast<WORD>(f.second), 0};
  } else {
    *time = SYSTEMTIME{kFirstYear, 1, 1, 1, 0, 0, 0, 0};
  }
  // Set after either branch, so the fallback record also carries the clock's milliseconds.
  time->wMilliseconds = static_cast<WORD>(ms - seconds * 1000);
}

// The day is checked against the month's real length, so 2023-02-29 is refused and 2024-02-29
// accepted.
bool ValidDate(const SYSTEMTIME& t) {
  return t.wYear >= kFirstYear && t.wYear <= kLastYear && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
         t.wDay <= localclock::DaysInMonth(t.wYear, t.wMonth);
}

// A leap second (60) is refused; milliseconds and the date fields are not checked.
bool ValidTime(const SYSTEMTIME& t) { return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60; }

// One element of a picture: a run of one field letter, or literal text.
struct Element {
  char field = 0;  // 0 for literal text
  int count = 0;
  std::string text;
};

// Only the letters in fields form runs, and adjacent literal text merges into one element:
// "yyyy-M-d" gives y×4, "-", M×1, "-", d×1.
std::vector<Element> PictureElements(std::string_view picture, std::string_view fields) {
  std::vector<Element> elements;
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (SystemCharLength(picture, i) == 2) {
      // A double-byte character stands for itself: its trail byte may be a field letter.
      if (elements.empty() || elements.back().field != 0) elements.push_back({});
      elements.back().text.append(picture, i, 2);
      i += 2;
      continue;
    }
    if (fields.find(c) != std::string_view::npos) {
      size_t end = i;
      while (end < picture.size() && picture[end] == c) ++end;
      elements.push_back({c, static_cast<int>(end - i), {}});
      i = end;
      continue;
    }
    if (elements.empty() || elements.back().field != 0) elements.push_back({});
    if (c == '\'') {
      // 'text' stands for text; '' inside or outside quotes for one quote.
      size_t end = i + 1;
      while (end < picture.size()) {
        if (picture[end] == '\'' && end + 1 < picture.size() && picture[end + 1] == '\'') {
          elements.back().text += '\'';
          end += 2;
        } else if (picture[end] == '\'') {
          break;
        } else {
          elements.back().text += picture[end++];
        }
      }
      // A "''" pair with no quote after it leaves the loop at once; this adds its single quote.
      if (end == i + 1 && end < picture.size() && picture[end] == '\'') elements.back().text += '\'';
      // Steps past the closing quote; an unclosed quote has consumed the rest, and i past the end
      // stops the outer loop.
      i = end + 1;
      continue;
    }
    elements.back().text += c;
    ++i;
  }
  return elements;
}

std::string Number(int value, int width) {
  std::string text = std::to_string(value);
  // Pads with zeros and never cuts: (7, 2) gives "07", (2024, 1) gives "2024".
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

int Deliver(const std::string& text, char* out, int size) {
  const int needed = static_cast<int>(text.size()) + 1;
  // A size of 0 is a query and writes nothing: "2024-5-9" answers 9, counting the NUL.
  if (size == 0) return needed;
  if (out == nullptr || size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, text.c_str(), static_cast<size_t>(needed));
  return needed;
}

}  // namespace

void GetLocalTime(SYSTEMTIME* time) { ReadClock(time, true); }

void GetSystemTime(SYSTEMTIME* time) { ReadClock(time, false); }

int GetDateFormat(LCID /*locale*/, DWORD flags, const SYSTEMTIME* time, const char* format, char* out,
                  int size) {
  if (size < 0) return Refuse<int>(ERROR_INVALID_PARAMETER, "negative buffer size");
  // A picture may only come with flags 0, and DATE_SHORTDATE is the one flag taken without one.
  if ((flags & ~DATE_SHORTDATE) != 0 || (format != nullptr && flags != 0)) {
    return Refuse<int>(ERROR_INVALID_FLAGS, "only the short date is formatted");
  }
  SYSTEMTIME t;
  if (time != nullptr) {
    t = *time;
  } else {
    GetLocalTime(&t);
  }
  // The weekday field is not checked, so a record with any wDayOfWeek formats.
  if (!ValidDate(t)) return Refuse<int>(ERROR_INVALID_PARAMETER, "the date does not exist");
  std::string text;
  for (const Element& e : PictureElements(format != nullptr ? format : "yyyy-M-d", "yMd")) {
    switch (e.field) {
      case 0:
        text += e.text;
        break;
      case 'y':
        // y and yy give the year within its century, padded to the count (2005 with y gives "5").
        // yyy or more give at least four digits.
        if (e.count <= 2) {
          text += Number(t.wYear % 100, e.count);
        } else {
          text += Number(t.wYear, 4);
        }
        break;
      case 'M':
        // A refusal here discards the text built so far.
        if (e.count > 2) return Refuse<int>(ERROR_INVALID_PARAMETER, "month names have no form here");
        text += Number(t.wMonth, e.count);
        break;
      case 'd':
        if (e.count > 2) return Refuse<int>(ERROR_INVALID_PARAMETER, "day names have no form here");
        text += Number(t.wDay, e.count);
        break;
    }
  }
  return Deliver(text, out, size);
}

int GetTimeFormat(LCID /*locale*/, DWORD flags, const SYSTEMTIME* time, const char* format, char* out,
                  int size) {
  if (size < 0) return Refuse<int>(ERROR_INVALID_PARAMETER, "negative buffer size");
  const DWORD known = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT;
  if ((flags & ~known) != 0) return Refuse<int>(ERROR_INVALID_FLAGS, "unknown time flags");
  SYSTEMTIME t;
  if (time != nullptr) {
    t = *time;
  } else {
    GetLocalTime(&t);
  }
  if (!ValidTime(t)) return Refuse<int>(ERROR_INVALID_PARAMETER, "the time does not exist");

  std::vector<Element> elements = PictureElements(format != nullptr ? format : "H:mm:ss", "hHmst");
  const auto dropped = [flags](const Element& e) {
    return (e.field == 's' && (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) != 0) ||
           (e.field == 'm' && (flags & TIME_NOMINUTESORSECONDS) != 0) ||
           (e.field == 't' && (flags & TIME_NOTIMEMARKER) != 0);
  };
  std::string text;
  for (size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    // Text that stands before a dropped element goes with it.
    if (e.field == 0 && i + 1 < elements.size() && dropped(elements[i + 1])) continue;
    if (dropped(e)) continue;
    // Hour 0 reads as 12 and hour 13 as 1.
    const int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    switch (e.field) {
      case 0:
        text += e.text;
        break;
      case 'h':
        // Runs longer than two letters still pad to two digits only.
        text += Number((flags & TIME_FORCE24HOURFORMAT) != 0 ? t.wHour : hour12, std::min(e.count, 2));
        break;
      case 'H':
        text += Number(t.wHour, std::min(e.count, 2));
        break;
      case 'm':
        text += Number(t.wMinute, std::min(e.count, 2));
        break;
      case 's':
        text += Number(t.wSecond, std::min(e.count, 2));
        break;
      case 't':
        // One t gives "A" or "P"; two or more give "AM" or "PM".
        text += std::string(t.wHour < 12 ? "AM" : "PM").substr(0, e.count == 1 ? 1 : 2);
        break;
    }
  }
  return Deliver(text, out, size);
}

}  // namespace platform
