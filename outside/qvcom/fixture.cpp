/*
 * Loads a test bank from a folder. It reads bank.txt, converts it from UTF-8 to GBK and checks
 * each line's shape. It then splits the text into sections with TIniPlus and parses the sections
 * in a fixed order into a Fixture. Only after the whole parse does it check that referenced files
 * exist, then reads URL reply files and the optional replies folder. Each step stops at the first
 * problem and fills error with the file, section or record at fault. The shared checks at the end
 * (paths, card numbers, times, integers) are also used by the record parsers here.
 */
#include "outside/qvcom/fixture.h"

#include <dirent.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <string_view>
#include <vector>

#include "core/iniplus.h"
#include "outside/qvcom/errortexts.h"
#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "platform/paths.h"
#include "text/ascii.h"
#include "text/textsplit.h"

namespace qvcom {

namespace fs = std::filesystem;

namespace {

// Where a fault was found: "bank.txt: [USERS] record 2: ".
std::string Where(const std::string& section, size_t index) {
  // The index is zero-based but shown one-based: index 1 gives "record 2".
  return std::string(kBankFile) + ": [" + section + "] record " + std::to_string(index + 1) + ": ";
}

// Null means the key is absent, which differs from a key present with an empty value. The pointer
// lives as long as the record.
const std::string* Field(const Record& record, const std::string& key) {
  auto it = record.find(key);
  return it == record.end() ? nullptr : &it->second;
}

// Every key of the record is one of the allowed ones.
bool OnlyKeys(const Record& record, std::initializer_list<const char*> allowed, std::string& unknown) {
  // The first unknown key in the record's key order is the one reported.
  for (const auto& [key, value] : record) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) {
      unknown = key;
      return false;
    }
  }
  return true;
}

// The whole record is kept in out.bank, extra keys included; BANK has no OnlyKeys check. TIME,
// SPEED and CERTSYS are optional, and when absent they keep the defaults set by LoadFixture's
// reset.
bool ParseBankRecord(const Record& record, Fixture& out, std::string& error) {
  out.bank = record;
  if (const std::string* time = Field(record, "TIME")) {
    int64_t ms = 0;
    if (!ParseTimeText(*time, ms)) {
      error = "TIME is not a time yyyymmddhhmmss: " + *time;
      return false;
    }
    out.serverTimeMs = ms;
  }
  if (const std::string* speed = Field(record, "SPEED"); speed && !ParseInt(*speed, out.speed)) {
    error = "SPEED is not a number: " + *speed;
    return false;
  }
  if (const std::string* system = Field(record, "CERTSYS"); system && !ParseInt(*system, out.certSystem)) {
    error = "CERTSYS is not a number: " + *system;
    return false;
  }
  return true;
}

// The record is taken by value so a default AUTSTS can be added before it is stored. The names set
// spans all USERS records, so a name repeated in a later record is refused. LGNPWD must be present
// but may be empty, and an empty ICCNBR is allowed.
bool ParseUser(Record user, Fixture& out, std::set<std::string>& names, std::string& error) {
  const std::string* name = Field(user, "LGNNAM");
  if (name == nullptr || name->empty()) {
    error = "no LGNNAM";
    return false;
  }
  if (!names.insert(*name).second) {
    error = "LGNNAM given twice: " + *name;
    return false;
  }
  if (Field(user, "LGNPWD") == nullptr) {
    error = "no LGNPWD";
    return false;
  }
  if (const std::string* card = Field(user, "ICCNBR"); card && !card->empty() && !IsCardNumber(*card)) {
    error = "ICCNBR holds more than letters and digits: " + *card;
    return false;
  }
  // An AUTSTS given in the file is kept; only an absent one becomes "F".
  user.try_emplace("AUTSTS", "F");
  out.users.push_back(std::move(user));
  return true;
}

// CERTSYS is parsed only to validate it, and the stored text keeps the record's own value. An
// absent CERTSYS takes the bank's certSystem, which is why BANK is parsed before CARDS.
bool ParseCard(Record card, Fixture& out, std::set<std::string>& numbers, std::string& error) {
  const std::string* number = Field(card, "ICCNBR");
  if (number == nullptr || !IsCardNumber(*number)) {
    error = "ICCNBR missing or not letters and digits";
    return false;
  }
  if (!numbers.insert(*number).second) {
    error = "ICCNBR given twice: " + *number;
    return false;
  }
  int system = 0;
  if (const std::string* text = Field(card, "CERTSYS"); text && !ParseInt(*text, system)) {
    error = "CERTSYS is not a number: " + *text;
    return false;
  }
  card.try_emplace("CERTSYS", std::to_string(out.certSystem));
  // Only the shape of these paths is checked here; LoadFixture checks that the files exist after
  // the whole parse.
  for (const char* key : {"CERT", "CERT1", "CERT2", "CERT3"}) {
    const std::string* path = Field(card, key);
    if (path && !IsFixturePath(*path)) {
      error = std::string(key) + " is not a path inside the fixture folder: " + *path;
      return false;
    }
  }
  out.cards.push_back(std::move(card));
  return true;
}

bool ParseFile(const Record& record, Fixture& out, std::set<std::string>& names, std::string& error) {
  std::string unknown;
  if (!OnlyKeys(record, {"NAME", "PATH", "PROP"}, unknown)) {
    error = "unknown field " + unknown;
    return false;
  }
  OfferedFile file;
  const std::string* name = Field(record, "NAME");
  const std::string* path = Field(record, "PATH");
  if (name == nullptr || !IsPlainFileName(*name)) {
    error = "NAME missing or not a plain file name";
    return false;
  }
  if (!names.insert(*name).second) {
    error = "NAME given twice: " + *name;
    return false;
  }
  if (path == nullptr || !IsFixturePath(*path)) {
    error = "PATH missing or not inside the fixture folder";
    return false;
  }
  const std::string* prop = Field(record, "PROP");
  if (prop && *prop != "Y" && *prop != "N") {
    error = "PROP is not Y or N: " + *prop;
    return false;
  }
  file.name = *name;
  file.path = *path;
  // An absent PROP counts as N.
  file.prop = prop && *prop == "Y";
  out.files.push_back(std::move(file));
  return true;
}

// A URL answer holds either inline TEXT or a REPLY file, never both. With neither, the reply stays
// empty. The REPLY file's content is read into reply later, by LoadFixture.
bool ParseUrl(const Record& record, Fixture& out, std::string& error) {
  std::string unknown;
  if (!OnlyKeys(record, {"URL", "STATUS", "TEXT", "REPLY"}, unknown)) {
    error = "unknown field " + unknown;
    return false;
  }
  UrlAnswer answer;
  const std::string* url = Field(record, "URL");
  if (url == nullptr || url->empty()) {
    error = "no URL";
    return false;
  }
  answer.url = *url;
  // An absent STATUS keeps the UrlAnswer default.
  if (const std::string* status = Field(record, "STATUS"); status && !ParseInt(*status, answer.status)) {
    error = "STATUS is not a number: " + *status;
    return false;
  }
  const std::string* text = Field(record, "TEXT");
  const std::string* reply = Field(record, "REPLY");
  if (text && reply) {
    error = "both TEXT and REPLY";
    return false;
  }
  if (reply && !IsFixturePath(*reply)) {
    error = "REPLY is not a path inside the fixture folder: " + *reply;
    return false;
  }
  if (text) answer.reply = *text;
  if (reply) answer.replyPath = *reply;
  out.urls.push_back(std::move(answer));
  return true;
}

// CASE must name a built-in case, while TEXT may be empty. A later record for the same CASE
// overwrites an earlier one.
bool ParseError(const Record& record, Fixture& out, std::string& error) {
  std::string unknown;
  if (!OnlyKeys(record, {"CASE", "TEXT"}, unknown)) {
    error = "unknown field " + unknown;
    return false;
  }
  const std::string* name = Field(record, "CASE");
  const std::string* text = Field(record, "TEXT");
  if (name == nullptr || DefaultErrorText(*name) == nullptr) {
    error = "CASE missing or not an error case";
    return false;
  }
  if (text == nullptr) {
    error = "no TEXT";
    return false;
  }
  out.errors[*name] = *text;
  return true;
}

// Every line of bank.txt is blank, a comment ('#' or ';'), a [SECTION] header, or under a header
// a record whose fields (separated by " ;") are each KEY=value. The record reader skips anything
// else without a word, so a damaged or foreign file would read as an empty bank: it is refused
// here, naming its first bad line.
bool CheckLines(std::string_view text, std::string& error) {
  size_t number = 0;
  bool underHeader = false;
  textsplit::ForEachLine(text, true, [&](std::string_view raw) {
    ++number;
    // Lines after the first error are still counted but ignored, so the message names the first
    // bad line.
    if (!error.empty()) return;
    const std::string_view line = textsplit::TrimSpaces(raw);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    const std::string where = std::string(kBankFile) + ": line " + std::to_string(number) + ": ";
    if (line.front() == '[') {
      // "[]" fails the size check. A malformed header still sets underHeader, but error is already
      // set by then.
      if (line.size() < 3 || line.back() != ']') error = where + "not a [SECTION] header";
      underHeader = true;
      return;
    }
    if (!underHeader) {
      error = where + "a record before the first [SECTION]";
      return;
    }
    textsplit::ForEachSeparated(line, " ;", [&](std::string_view field) {
      // Empty fields, such as one after a trailing " ;", are skipped. A field starting with '='
      // has no key and is refused.
      if (!error.empty() || textsplit::TrimSpaces(field).empty()) return;
      const size_t equals = field.find('=');
      if (equals == std::string_view::npos || equals == 0) error = where + "a field that is not KEY=value";
    });
  });
  return error.empty();
}

bool ReadText(const std::string& path, const std::string& shown, std::string& out, std::string& error) {
  std::string bytes;
  // Reading is capped at the installation file size limit.
  if (!platform::ReadNativeFile(path, bytes, platform::kMaxInstallationFileSize)) {
    error = shown + ": cannot be read";
    return false;
  }
  // The converted text lands in out; a failed conversion that is not out-of-memory means bytes GBK
  // cannot hold or text that is not UTF-8.
  if (!FixtureText(bytes, out)) {
    error = shown + ": not UTF-8 text that GBK can hold";
    return false;
  }
  return true;
}

// The names in a folder (not "." and ".."). False when it cannot be listed; std::bad_alloc when
// memory runs out. (The standard library's folder iterator ends the process when memory runs out
// while it steps.)
bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
  // The deleter closes the folder on every return, including when emplace_back throws.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) {
    if (errno == ENOMEM) throw std::bad_alloc();
    return false;
  }
  // readdir returns null both at the end and on failure, so errno is zeroed before each call, and
  // only a nonzero errno afterwards means a failure.
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  return errno == 0;
}

bool CheckFile(const std::string& folder, const std::string& path, std::string& error) {
  std::error_code ec;
  // The error_code overload turns an unreadable path into false instead of an exception.
  // LoadFixture guarantees folder ends with '/'.
  if (fs::is_regular_file(folder + path, ec)) return true;
  error = std::string(kBankFile) + ": no such file in the fixture folder: " + path;
  return false;
}

}  // namespace

// Only text that passes CheckLines reaches TIniPlus. All section names are checked before any
// record is parsed, so a misspelled section is refused rather than dropped. Sections are then
// parsed in the order below, whatever their order in the file.
bool ParseBank(const std::string& text, Fixture& out, std::string& error) {
  error.clear();
  if (!CheckLines(text, error)) return false;
  TIniPlus ini;
  ini.LoadStream(text, false);
  std::set<std::string> userNames, cardNumbers, fileNames;
  // BANK first: the cards take the bank's certificate system as their default.
  const std::vector<std::string> order = {"BANK", "USERS", "CARDS", "FILES", "URLS", "FAULTS", "ERRORS"};
  for (const std::string& section : ini.ListSectionName()) {
    bool known = false;
    for (const std::string& name : order) known = known || section == name;
    if (!known) {
      error = std::string(kBankFile) + ": unknown section [" + section + "]";
      return false;
    }
  }
  for (const std::string& section : order) {
    if (!ini.IsSectionExist(section)) continue;
    const TIniPlus::RecordList& records = ini[section];
    // A second BANK record is reported as record 2.
    if (section == "BANK" && records.size() > 1) {
      error = Where(section, 1) + "one BANK record only";
      return false;
    }
    for (size_t i = 0; i < records.size(); ++i) {
      const Record& record = records[i];
      std::string reason;
      bool ok = true;
      if (section == "BANK") {
        ok = ParseBankRecord(record, out, reason);
      } else if (section == "USERS") {
        ok = ParseUser(record, out, userNames, reason);
      } else if (section == "CARDS") {
        ok = ParseCard(record, out, cardNumbers, reason);
      } else if (section == "FILES") {
        ok = ParseFile(record, out, fileNames, reason);
      } else if (section == "URLS") {
        ok = ParseUrl(record, out, reason);
      } else if (section == "FAULTS") {
        Fault fault;
        ok = ParseFault(record, fault, reason);
        // Faults keep their file order, which is the order a FaultList tries them in.
        if (ok) out.faults.push_back(std::move(fault));
      } else {
        ok = ParseError(record, out, reason);
      }
      // The load stops at the first bad record, and out keeps whatever was parsed before it.
      if (!ok) {
        error = Where(section, i) + reason;
        return false;
      }
    }
  }
  return true;
}

bool LoadFixture(const std::string& folder, Fixture& out, std::string& error) {
  // Starting from a fresh Fixture keeps data from an earlier load out of this one.
  out = Fixture();
  out.folder = folder;
  // The trailing slash lets names be appended directly: "fix" plus "bank.txt" becomes
  // "fix/bank.txt".
  if (out.folder.empty() || out.folder.back() != '/') out.folder += '/';
  std::error_code ec;
  if (!fs::is_directory(out.folder, ec)) {
    // What a person does about it, short enough for a caller's error buffer beside the folder.
    error = "no folder " + folder + ": build the sample (tools/run.sh) or set QV_BANK";
    return false;
  }
  std::string text;
  // Messages show the name relative to the folder, not the full path.
  if (!ReadText(out.folder + kBankFile, kBankFile, text, error)) return false;
  if (!ParseBank(text, out, error)) return false;

  for (const OfferedFile& file : out.files) {
    if (!CheckFile(out.folder, file.path, error)) return false;
  }
  for (const Record& card : out.cards) {
    for (const char* key : {"CERT", "CERT1", "CERT2", "CERT3"}) {
      auto it = card.find(key);
      if (it != card.end() && !CheckFile(out.folder, it->second, error)) return false;
    }
  }
  for (UrlAnswer& url : out.urls) {
    if (url.replyPath.empty()) continue;
    if (!CheckFile(out.folder, url.replyPath, error)) return false;
    // The file's content replaces reply and is converted to GBK like bank.txt.
    if (!ReadText(out.folder + url.replyPath, url.replyPath, url.reply, error)) return false;
  }

  const std::string replies = out.folder + kRepliesFolder;
  // The replies folder is optional; without it, the load succeeds with no replies.
  if (!fs::is_directory(replies, ec)) return true;
  std::vector<std::string> names;
  if (!ListFolder(replies, names)) {
    error = std::string(kRepliesFolder) + ": cannot be listed";
    return false;
  }
  constexpr std::string_view kReplyExtension = ".txt";
  for (const std::string& name : names) {
    const std::string path = replies + name;
    // A name must be longer than the extension, so ".txt" alone is skipped. Folders and other
    // entries that are not regular files are skipped too.
    if (name.size() <= kReplyExtension.size() || !name.ends_with(kReplyExtension) ||
        !fs::is_regular_file(path, ec)) {
      continue;
    }
    std::string reply;
    if (!ReadText(path, kRepliesFolder + name, reply, error)) return false;
    // "abc.txt" is stored under the key "abc".
    out.replies[name.substr(0, name.size() - kReplyExtension.size())] = std::move(reply);
  }
  return true;
}

bool FixtureText(const std::string& utf8, std::string& gbk) {
  std::string_view text = utf8;
  // This three-byte prefix, when present, is skipped and not passed to the conversion.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (platform::ConvertCodePage(text, platform::kCodePageUtf8, platform::kCodePageGbk, gbk)) return true;
  // Running out of memory becomes std::bad_alloc, so callers can tell it apart from text that will
  // not convert.
  if (platform::GetLastError() == platform::ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
  return false;
}

// Refuses absolute paths, backslashes, NUL bytes and any empty, "." or ".." component. So
// "sub/a.txt" passes, but "../a", "a//b" and "a/" fail.
bool IsFixturePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos) {
    return false;
  }
  size_t start = 0;
  // The "<=" also runs the part after the last '/'. A trailing '/' makes that part empty, and
  // start = size + 1 ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsCardNumber(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    // Only ASCII letters and digits are accepted.
    if (!ascii::IsDigit(c) && !ascii::IsLetter(c)) return false;
  }
  return true;
}

bool IsPlainFileName(const std::string& name) {
  // The length 3 keeps the NUL byte in the set of searched characters; a plain literal would stop
  // before it.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool ParseTimeText(const std::string& text, int64_t& ms) {
  // The text must be exactly 14 ASCII digits, so std::stoi below cannot throw.
  if (text.size() != 14) return false;
  for (char c : text) {
    if (!ascii::IsDigit(c)) return false;
  }
  auto number = [&](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
  using namespace std::chrono;
  const year_month_day date{year(number(0, 4)), month(static_cast<unsigned>(number(4, 2))),
                            day(static_cast<unsigned>(number(6, 2)))};
  const int hour = number(8, 2), minute = number(10, 2), second = number(12, 2);
  // date.ok() refuses impossible dates such as month 13 or a day past the month's end. Hours,
  // minutes and seconds are range-checked here.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return false;
  // sys_days counts days from the Unix epoch, so the result is UTC milliseconds.
  const seconds total = sys_days(date).time_since_epoch() + hours(hour) + minutes(minute) + seconds(second);
  ms = duration_cast<milliseconds>(total).count();
  return true;
}

// Produces the same 14-digit form ParseTimeText reads. floor drops the milliseconds and rounds
// times before the epoch toward the earlier second.
std::string TimeText(int64_t ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> moment{milliseconds(ms)};
  const sys_days day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss clock{floor<seconds>(moment - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u%02d%02d%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  // from_chars accepts a leading '-' but no '+' or spaces, and out-of-range values fail. Requiring
  // ptr == end refuses trailing text: "12x" fails, "-1" passes.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace qvcom
