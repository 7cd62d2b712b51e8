/*
 * Implements the general routines: comparison and trimming that step over double-byte characters,
 * conversion between the system code page and UTF-16 through the platform's converter, the OLE
 * error exceptions and their texts, and TDateTime encoding, decoding and pattern formatting. Dates
 * are day counts from 1899-12-30, got by shifting std::chrono's 1970-based day counts by a fixed
 * offset. Times are the day's fraction taken in milliseconds. FormatDateTime decodes the value
 * once, then reads the pattern in runs of one letter in either case, taking separators from the
 * process-wide FormatSettings.
 */
#include "vcl/sysutils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/comtypes.h"
#include "platform/lasterror.h"
#include "platform/localtime.h"
#include "text/mbcs.h"

namespace vcl {

namespace {

// Every byte up to 0x20 counts as blank, so tabs, CR, LF and other control bytes are trimmed too;
// bytes above 0x20 never are.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Folds ASCII a-z only; every other byte is returned as it is.
char FoldUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Days from 1899-12-30 to the first day of 1970.
constexpr int kUnixEpochDays = 25569;
constexpr double kMsPerDay = 86400000.0;

int DaysOf(int year, int month, int day) {
  using namespace std::chrono;
  // sys_days counts from 1970-01-01; adding kUnixEpochDays moves the origin, so 1970-01-01 gives
  // 25569 and 1899-12-30 gives 0. The only caller passes a date already checked with ok().
  const sys_days days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<int>(days.time_since_epoch().count()) + kUnixEpochDays;
}

// Milliseconds of the day in value's fraction (the fraction counts forward from midnight,
// also for dates before 1899-12-30).
int64_t MsOfDay(TDateTime value) {
  double whole;
  // The absolute fraction makes -1.25 read as 0.25, that is 6:00.
  const double fraction = std::fabs(std::modf(value.Val, &whole));
  int64_t ms = std::llround(fraction * kMsPerDay);
  // Rounding can reach a whole day (a fraction of 0.999999999999 gives 86400000); it is held at
  // 23:59:59.999 so the hour never reads 24.
  return ms >= 86400000 ? 86399999 : ms;
}

void AppendNumber(AnsiString& out, int value, int width) {
  char buffer[16];
  // "%0*d" pads with zeros to width: year 5 at width 4 gives "0005", day 7 at width 1 gives "7".
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  out += buffer;
}

}  // namespace

namespace {

// ASCII bytes map one-to-one onto UTF-16 units, which lets both conversions skip the platform
// call.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Converts text between the code page and UTF-16LE bytes, '?' (in the target's form) for what
// does not convert: the whole text at once, else character by character.
template <class Out, class Piece>
Out ConvertByPieces(std::string_view text, unsigned from, unsigned to, Piece nextPiece, Out question,
                    Out (*decode)(const std::string&)) {
  std::string bytes;
  // The whole text is tried in one call; pieces are used only when the platform reports failure.
  if (platform::ConvertCodePage(text, from, to, bytes)) return decode(bytes);
  Out out;
  for (size_t i = 0; i < text.size();) {
    // nextPiece gives the byte length of the character at i, so each failing character becomes one
    // question mark and the rest still converts.
    const size_t length = nextPiece(text, i);
    out += platform::ConvertCodePage(text.substr(i, length), from, to, bytes) ? decode(bytes) : question;
    i += length;
  }
  return out;
}

WideString Utf16FromBytes(const std::string& bytes) {
  // Byte pairs are read low byte first (UTF-16LE); an odd last byte falls away in the division.
  WideString wide(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return wide;
}

// The converter's output is already code-page bytes.
AnsiString AnsiFromBytes(const std::string& bytes) { return bytes; }

}  // namespace

WideString AnsiToWide(std::string_view text) {
  // Each ASCII byte becomes the UTF-16 unit of the same value.
  if (IsAscii(text)) return WideString(text.begin(), text.end());
  // Pieces are as long as platform::SystemCharLength reports at each position.
  const auto character = [](std::string_view all, size_t i) { return platform::SystemCharLength(all, i); };
  return ConvertByPieces<WideString>(text, platform::GetACP(), platform::kCodePageUtf16, character, u"?",
                                     Utf16FromBytes);
}

AnsiString WideToAnsi(std::u16string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
    return AnsiString(text.begin(), text.end());
  }
  // The text is spelled out as UTF-16LE bytes because the converter takes bytes.
  std::string bytes(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  // A surrogate pair is one character; every other unit is one.
  const auto character = [](std::string_view all, size_t i) -> size_t {
    // The high byte of the unit at i sits at i+1; 0xD8 to 0xDB marks a high surrogate, whose pair
    // takes 4 bytes. One in the last unit stays 2, so the piece never runs past the end.
    const unsigned high = static_cast<unsigned char>(all[i + 1]);
    return high >= 0xD8 && high <= 0xDB && i + 4 <= all.size() ? 4 : 2;
  };
  return ConvertByPieces<AnsiString>(bytes, platform::kCodePageUtf16, platform::GetACP(), character, "?",
                                     AnsiFromBytes);
}

// An empty message takes the system's text of the code, so OleCheck can pass "".
EOleSysError::EOleSysError(AnsiString message, platform::HRESULT errorCode)
    : Exception(message.empty() ? OleErrorText(errorCode) : std::move(message)), errorCode_(errorCode) {}

EOleException::EOleException(AnsiString message, platform::HRESULT errorCode, AnsiString source)
    : EOleSysError(std::move(message), errorCode), source_(std::move(source)) {}

AnsiString OleErrorText(platform::HRESULT result) {
  // Trailing CR and LF bytes are removed so the text fits a one-line message.
  AnsiString text = platform::SystemErrorText(static_cast<platform::DWORD>(result));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!text.empty()) return text;
  char code[24];
  // The code is shown as eight hexadecimal digits: 0x12AB gives "OLE error 000012AB".
  std::snprintf(code, sizeof code, "OLE error %08X", static_cast<unsigned>(result));
  return code;
}

void OleCheck(platform::HRESULT result) {
  // Results that platform::FAILED does not flag pass silently.
  if (platform::FAILED(result)) throw EOleSysError("", result);
}

// TrimRight runs first, so TrimLeft scans the shorter text.
AnsiString Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

AnsiString TrimLeft(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return AnsiString(text.substr(start));
}

AnsiString TrimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return AnsiString(text.substr(0, end));
}

int CompareText(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size()) {
    const size_t la = mbcs::CharLength(a, i);
    const size_t lb = mbcs::CharLength(b, i);
    // Single-byte characters on both sides compare folded: "abc" against "ABD" gives 'C' minus
    // 'D', -1.
    if (la == 1 && lb == 1) {
      const int ca = static_cast<unsigned char>(FoldUpper(a[i]));
      const int cb = static_cast<unsigned char>(FoldUpper(b[i]));
      if (ca != cb) return ca - cb;
      ++i;
      continue;
    }
    // A double-byte character on either side: its bytes compare as they are.
    for (size_t k = 0; k < std::max(la, lb); ++k) {
      // Stops where either text ends; these bytes compare unfolded.
      if (i + k >= a.size() || i + k >= b.size()) break;
      const int ca = static_cast<unsigned char>(a[i + k]);
      const int cb = static_cast<unsigned char>(b[i + k]);
      if (ca != cb) return ca - cb;
    }
    // Both sides step by the longer length to stay aligned; this can carry i past an end, hence
    // the >= tests below.
    i += std::max(la, lb);
  }
  if (i >= a.size() && i >= b.size()) return 0;
  // The text that runs out first is the smaller: "ab" against "abc" gives -1.
  return i >= a.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
  // Unequal byte lengths are settled without the character walk.
  return a.size() == b.size() && CompareText(a, b) == 0;
}

TFormatSettings& FormatSettings() {
  // A function-local static, built on the first call; changes made through the returned reference
  // reach every later caller.
  static TFormatSettings settings;
  return settings;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  // The range is checked before building chrono values; ok() then rejects days past the month's
  // end, such as 2023-02-29 or 31 April.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  if (!ymd.ok()) return false;
  date = TDateTime(DaysOf(year, month, day));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime date;
  if (!TryEncodeDate(year, month, day, date)) throw EConvertError("Invalid argument to date encode");
  return date;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw EConvertError("Invalid argument to time encode");
  }
  // Example: 12:00:00.000 gives 43200000 / 86400000 = 0.5.
  return TDateTime((((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMsPerDay);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  using namespace std::chrono;
  // trunc goes toward zero, so -1.25 gives day -1, 1899-12-29, pairing with MsOfDay's forward
  // fraction.
  const int days = static_cast<int>(std::trunc(value.Val)) - kUnixEpochDays;
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  year = static_cast<int>(ymd.year());
  month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  day = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  // Example: 45296789 ms gives 12, 34, 56 and 789.
  const int64_t ms = MsOfDay(value);
  hour = static_cast<int>(ms / 3600000);
  minute = static_cast<int>(ms / 60000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  millisecond = static_cast<int>(ms % 1000);
}

TDateTime Now() {
  platform::SYSTEMTIME now;
  platform::GetLocalTime(&now);
  // One clock reading feeds both parts, so date and time come from the same instant; the parts add
  // as plain doubles.
  return TDateTime(EncodeDate(now.wYear, now.wMonth, now.wDay) +
                   EncodeTime(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds));
}

TDateTime Date() {
  platform::SYSTEMTIME now;
  platform::GetLocalTime(&now);
  return EncodeDate(now.wYear, now.wMonth, now.wDay);
}

AnsiString FormatDateTime(std::string_view format, TDateTime value) {
  int year, month, day, hour, minute, second, ms;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, ms);
  const TFormatSettings& settings = FormatSettings();
  AnsiString out;
  // Set right after an hour field so the next m run means minutes. Separators, quoted text and
  // other characters leave it as it is, so "h:mm" gives minutes.
  bool afterHour = false;
  size_t i = 0;
  while (i < format.size()) {
    const char c = FoldUpper(format[i]);
    // Counts the run of the same letter in either case: "YyYy" is one run of four.
    size_t count = 1;
    while (i + count < format.size() && FoldUpper(format[i + count]) == c) ++count;
    switch (c) {
      case 'Y':
        // Three or more Y give four digits, else the last two: 2024 with "yy" gives "24".
        if (count >= 3) {
          AppendNumber(out, year, 4);
        } else {
          AppendNumber(out, year % 100, 2);
        }
        afterHour = false;
        break;
      case 'M':
        // Runs longer than two are used two letters at a time, so "ddd" gives the two-digit day
        // and then the day again.
        count = std::min<size_t>(count, 2);
        AppendNumber(out, afterHour ? minute : month, static_cast<int>(count));
        afterHour = false;
        break;
      case 'D':
      case 'H':
      case 'N':
      case 'S':
        count = std::min<size_t>(count, 2);
        AppendNumber(out,
                     c == 'D'   ? day
                     : c == 'H' ? hour
                     : c == 'N' ? minute
                                : second,
                     static_cast<int>(count));
        afterHour = c == 'H';
        break;
      case 'Z':
        // Only three or one z are taken, so "zz" reads as two single z.
        count = count >= 3 ? 3 : 1;
        AppendNumber(out, ms, static_cast<int>(count));
        afterHour = false;
        break;
      case '/':
        // Each separator character gives one separator, even when several stand together.
        count = 1;
        out += settings.DateSeparator;
        break;
      case ':':
        count = 1;
        out += settings.TimeSeparator;
        break;
      case '\'':
      case '"': {
        // Looks for the same quote character, so a double quote may stand inside single quotes; an
        // unclosed quote takes the rest of the pattern as text.
        const size_t end = format.find(format[i], i + 1);
        const size_t stop = end == std::string_view::npos ? format.size() : end;
        out.append(format.substr(i + 1, stop - i - 1));
        // Closed text consumes both quotes: 'at' takes four characters and appends "at".
        count = stop == format.size() ? stop - i : stop - i + 1;
        break;
      }
      default:
        // Other characters are copied one character at a time, a double-byte one whole, so its
        // trail byte is never read as a pattern letter.
        count = mbcs::CharLength(format, i);
        out.append(format.substr(i, count));
        break;
    }
    i += count;
  }
  return out;
}

}  // namespace vcl
