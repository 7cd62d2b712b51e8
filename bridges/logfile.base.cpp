#include "bridges/logfile.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "core/base64.h"
#include "edition/exception.h"
#include "platform/clock.h"
#include "platform/filelock.h"
#include "platform/localtime.h"
#include "platform/paths.h"
#include "util/strutil.h"

namespace {

// Holds the cut and the append of one line together, across the threads of the process.
std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

// The log's items of one read of the configuration map, each empty when the map has none.
struct LogConfig {
  std::string id;
  std::string path;
  std::string password;
  std::string maxSize;
};

// The four items in one read of the store, picked from the map's text as it is read: the map
// itself (a node and texts for every item) is not built.
LogConfig ReadConfig() {
  LogConfig items;
  StoreForEachMapItem(storekeys::kBaseLogCfg, [&items](std::string_view name, std::string_view value) {
    if (name == storekeys::kLogCfgId) {
      items.id.assign(value);
    } else if (name == storekeys::kLogCfgLogPath) {
      items.path.assign(value);
    } else if (name == storekeys::kLogCfgPassword) {
      items.password.assign(value);
    } else if (name == storekeys::kLogCfgMaxSize) {
      items.maxSize.assign(value);
    }
  });
  return items;
}

// Counts the forks of the process: a child shares its parent's open log, and with it the
// lock on the file, so it opens the log again for itself.
std::atomic<unsigned> g_forks{0};

// The log file kept open between lines, under LogLock(): the path text it was opened by, the
// fork count of the time and the second (platform::Now) in which the path was last looked up;
// and whether another process kept the file's lock through a whole wait, since when each line
// tries the lock once, without waiting, until one gets it (a process stopped while it holds the
// lock costs one wait, not one a line).
struct OpenLog {
  std::string path;
  unsigned forks = 0;
  int64_t pathLookedUp = -1;
  bool lockGivenUp = false;
  std::unique_ptr<platform::AppendFile> file;
};

OpenLog& TheOpenLog() {
  static OpenLog log;
  return log;
}

// The log file of the path, locked, and its size, with the lock held: the file opened again
// when the path changed, the process forked, or the file was renamed over (another process
// cut it) or removed since the last line, or renamed away (seen from the first line of the
// next second on: the path is looked up once a second). Null when it cannot be opened, or
// locked within the wait for another process's lock (platform/filelock.h).
platform::AppendFile* LockedLog(const std::string& path, uint64_t& size) {
  static const bool watchingForks = pthread_atfork(nullptr, nullptr, [] { ++g_forks; }) == 0;
  static_cast<void>(watchingForks);
  OpenLog& log = TheOpenLog();
  if (log.path != path) log.lockGivenUp = false;
  if (log.file && (log.path != path || log.forks != g_forks.load())) log.file.reset();
  // A file replaced while this process waited for its lock: open the new one, a few times at
  // most (each time another process cut the log meanwhile).
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (!log.file) {
      log.path = path;
      log.forks = g_forks.load();
      log.file = std::make_unique<platform::AppendFile>(path);
      if (!log.file->IsOpen()) {
        log.file.reset();
        return nullptr;
      }
    }
    if (!log.file->Lock(log.lockGivenUp ? 0 : platform::FileLockWait())) {
      log.lockGivenUp = true;
      break;
    }
    log.lockGivenUp = false;
    const int64_t second = platform::Now();
    if (log.file->StillNamed(size, second != log.pathLookedUp)) {
      log.pathLookedUp = second;
      return log.file.get();
    }
    log.file.reset();
  }
  log.file.reset();
  return nullptr;
}

// Two decimal digits of value at to.
char* TwoDigits(char* to, int value) {
  to[0] = static_cast<char>('0' + value / 10 % 10);
  to[1] = static_cast<char>('0' + value % 10);
  return to + 2;
}

// The line before encryption: "[YYYY:MM:DD: hh:mm:ss][" id "]" and the pieces of the text,
// made in one string of the right size.
std::string LineText(const platform::SYSTEMTIME& time, const std::string& id,
                     std::initializer_list<std::string_view> text) {
  char stamp[] = "[0000:00:00: 00:00:00][";
  const int year = time.wYear;
  TwoDigits(TwoDigits(stamp + 1, year / 100), year % 100);
  // A year past 9999 keeps all its digits.
  const std::string longYear = year > 9999 ? std::to_string(year) : std::string();
  TwoDigits(stamp + 6, time.wMonth);
  TwoDigits(stamp + 9, time.wDay);
  TwoDigits(stamp + 13, time.wHour);
  TwoDigits(stamp + 16, time.wMinute);
  TwoDigits(stamp + 19, time.wSecond);
  size_t size = sizeof stamp + longYear.size() + id.size() + 1;
  for (const std::string_view piece : text) size += piece.size();
  std::string line;
  line.reserve(size);
  if (longYear.empty()) {
    line.append(stamp, sizeof stamp - 1);
  } else {
    line.append("[").append(longYear).append(stamp + 5, sizeof stamp - 6);
  }
  line += id;
  line += ']';
  for (const std::string_view piece : text) line += piece;
  return line;
}

// The stored line: the Base64 text of the line, then CR LF, in one string.
std::string StoredLine(const std::string& line) {
  const size_t digits = (line.size() + 2) / 3 * 4;
  std::string stored(digits + 2, '\0');
  const int32_t written = Base64::base64_Encoding(reinterpret_cast<const unsigned char*>(line.data()),
                                                  static_cast<int32_t>(line.size()), stored.data(),
                                                  static_cast<int32_t>(stored.size()));
  stored.resize(static_cast<size_t>(written));
  stored += "\r\n";
  return stored;
}

void WriteLine(std::initializer_list<std::string_view> text) noexcept;

// Writes the level, "[" step "]" when there is one, and the message.
void WriteEntry(const char* level, const std::string* step, const std::string& message) noexcept {
  if (step == nullptr) {
    WriteLine({level, message});
  } else {
    WriteLine({level, "[", *step, "]", message});
  }
}

// Reads the log's bytes from offset on, length of them or fewer where it ends, into out; false
// when they cannot be read.
using ReadLogPart = std::function<bool(uint64_t offset, size_t length, std::string& out)>;

// Looks for the first CR LF whose CR lies in [from, until), reading from `from` on a piece at a
// time and no further than that CR LF (and one byte past until): its offset goes to found, none
// when there is no such CR LF. False when the log cannot be read.
bool FirstLineEnd(const ReadLogPart& read, uint64_t from, uint64_t until, std::optional<uint64_t>& found) {
  constexpr uint64_t kPiece = 64 * 1024;
  found.reset();
  std::string piece;
  for (uint64_t at = from; at < until; at += kPiece) {
    const uint64_t crs = std::min(kPiece, until - at);  // where a CR may lie in this piece
    if (!read(at, static_cast<size_t>(crs + 1), piece)) return false;
    const size_t cr = piece.find("\r\n");
    if (cr != std::string::npos && cr < crs) {
      found = at + cr;
      return true;
    }
  }
  return true;
}

// Where the part of a log of size bytes that its cut keeps begins (see logfile::TrimPoint); none
// when the log stays as it is or cannot be read. Reads the tail that may be kept from its first
// place on, up to its first line end, and only when there is none there that reach before it.
std::optional<uint64_t> FindCut(uint64_t size, uint32_t maxSize, const ReadLogPart& read) {
  if (maxSize == logfile::kNoLimit || size <= maxSize) return std::nullopt;
  const uint64_t half = maxSize >> 1;
  // A cut at a CR LF at or after fits keeps no more than the limit.
  const uint64_t fits = size > uint64_t{maxSize} + 2 ? size - maxSize - 2 : 0;
  const uint64_t start = std::max(half, fits);
  std::optional<uint64_t> end;
  if (!FirstLineEnd(read, start, size - 1, end)) return std::nullopt;
  if (end && *end + 2 < size) return *end + 2;
  // Past the middle of the limit the only CR LF, if any, ends the last line: no place to cut.
  if (start == half) return std::nullopt;
  // Far over the limit and no line fits in it: the first CR LF in the reach before the tail, or,
  // when the middle of the limit lies beyond the reach, nothing.
  const uint64_t reach = std::max<uint64_t>(half, logfile::kCutReach);
  const uint64_t earlier = std::max(half, start > reach ? start - reach : 0);
  if (!FirstLineEnd(read, earlier, start, end)) return std::nullopt;
  if (end) return *end + 2;  // it lies before start, so something follows it
  if (earlier == half) return std::nullopt;
  return size;
}

}  // namespace

namespace logfile {

size_t TrimPoint(std::string_view contents, uint32_t maxSize) {
  const std::optional<uint64_t> cut =
      FindCut(contents.size(), maxSize, [contents](uint64_t offset, size_t length, std::string& out) {
        out.assign(contents.substr(static_cast<size_t>(offset), length));
        return true;
      });
  return cut ? static_cast<size_t>(*cut) : std::string_view::npos;
}

}  // namespace logfile

std::string EncryptLogLine(const std::string& line, const std::string& password) {
  if (password.empty()) return line;
  // Read once: a teardown on another thread may clear it meanwhile.
  TQVCrypt* const crypt = g_QVCrypt;
  if (crypt == nullptr) throw TException("the log's lines cannot be encrypted: no crypto wrapper");
  return crypt->SymkeyEncrypt(line, password);
}

bool TrimLogFile(const std::string& path, uint32_t maxSize) {
  const platform::PartReader file(path);
  if (!file.IsOpen()) return false;
  const ReadLogPart read = [&file](uint64_t offset, size_t length, std::string& out) {
    return file.ReadAt(offset, length, out);
  };
  const std::optional<uint64_t> cut = FindCut(file.Size(), maxSize, read);
  if (!cut) return false;
  return platform::ReplaceWholeFileWithPart(path, file, *cut, platform::AtLink::kRefuse);
}

namespace {

// Writes the stored line of the text given in pieces (see WriteLogLine).
void WriteLine(std::initializer_list<std::string_view> text) noexcept {
  try {
    // The whole configuration in one read of the store: the items of one moment.
    const LogConfig items = ReadConfig();
    const std::string& path = items.path;
    const auto maxSize = static_cast<uint32_t>(StrUtil::ToInt(items.maxSize));
    platform::SYSTEMTIME now;
    platform::GetLocalTime(&now);
    std::string line = LineText(now, items.id, text);
    const std::string& password = items.password;
    if (!password.empty()) line = EncryptLogLine(line, password);
    const std::string stored = StoredLine(line);
    std::lock_guard<std::mutex> hold(LogLock());
    // However the line ends, the file's lock is given back before the process's.
    struct GiveBack {
      ~GiveBack() {
        if (TheOpenLog().file) TheOpenLog().file->Unlock();
      }
    } giveBack;
    uint64_t size = 0;
    platform::AppendFile* file = LockedLog(path, size);
    if (file == nullptr) return;
    // The cut renames a new file over the one that is open and locked: the line goes to the
    // new one, opened and locked as any other.
    if (size > maxSize && maxSize != logfile::kNoLimit && TrimLogFile(path, maxSize)) {
      TheOpenLog().file.reset();
      file = LockedLog(path, size);
      if (file == nullptr) return;
    }
    file->AppendLocked(stored, size);
  } catch (...) {
    // The line is lost; the caller goes on.
  }
}

}  // namespace

void WriteLogLine(const std::string& text) noexcept { WriteLine({text}); }

void LogInfo(const std::string& message) noexcept { WriteEntry("[INFO]", nullptr, message); }

void LogInfoAt(const std::string& message, const std::string& step) noexcept {
  WriteEntry("[INFO]", &step, message);
}

void LogError(const std::string& message) noexcept { WriteEntry("[ERROR]", nullptr, message); }

void LogErrorAt(const std::string& message, const std::string& step) noexcept {
  WriteEntry("[ERROR]", &step, message);
}
