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
// fork count of the time and the second (platform::Now) in which the path was last looked up.
struct OpenLog {
  std::string path;
  unsigned forks = 0;
  int64_t pathLookedUp = -1;
  std::unique_ptr<platform::AppendFile> file;
};

OpenLog& TheOpenLog() {
  static OpenLog log;
  return log;
}

// The log file of the path, locked, and its size, with the lock held: the file opened again
// when the path changed, the process forked, or the file was renamed over (another process
// cut it) or removed since the last line, or renamed away (seen from the first line of the
// next second on: the path is looked up once a second). Null when it cannot be opened or
// locked.
platform::AppendFile* LockedLog(const std::string& path, uint64_t& size) {
  static const bool watchingForks = pthread_atfork(nullptr, nullptr, [] { ++g_forks; }) == 0;
  static_cast<void>(watchingForks);
  OpenLog& log = TheOpenLog();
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
    if (!log.file->Lock()) break;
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

// Where the part of a log of size bytes that its cut keeps begins (see logfile::TrimPoint), with
// that part in kept; none when the log stays as it is. Reads the tail from the first place a
// line may start and still fit in half the limit; only when no line there fits does it go back
// from that place, a piece twice as long each time, to the start of the last line, but no
// further than logfile::kLastLineReach: a last line longer than that (or a file without line
// ends, such as one of zeros) is no line the log keeps, and the whole file goes. It reads no more
// than the tail and the reach.
std::optional<uint64_t> FindCut(uint64_t size, uint32_t maxSize, const ReadLogPart& read, std::string& kept) {
  constexpr size_t kFirstPiece = 64 * 1024;
  if (size <= maxSize) return std::nullopt;
  const uint64_t half = maxSize >> 1;
  // A line after a CR at or after fit ends no more than half the limit before the end.
  const uint64_t fit = size >= half + 2 ? size - half - 2 : 0;
  uint64_t start = std::max(half, fit);
  std::string tail;
  if (!read(start, static_cast<size_t>(size - start), tail)) return std::nullopt;
  const size_t first = tail.find("\r\n");
  if (first != std::string::npos && start + first + 2 < size) {
    kept = tail.substr(first + 2);
    return start + first + 2;
  }
  // No line fits: the last line alone, when a CR LF at or after the middle of the limit ends the
  // line before it and lies within the reach.
  const uint64_t before = start;  // every CR LF from here on ends the last line
  const uint64_t reach = std::max<uint64_t>(half, logfile::kLastLineReach);
  const uint64_t earliest = std::max(half, before > reach ? before - reach : 0);
  for (size_t piece = kFirstPiece; start > earliest; piece *= 2) {
    const uint64_t from = start - std::min<uint64_t>(piece, start - earliest);
    std::string more;
    if (!read(from, static_cast<size_t>(start - from), more)) return std::nullopt;
    tail.insert(0, more);
    start = from;
    const size_t cr = tail.rfind("\r\n", static_cast<size_t>(before - start - 1));
    if (cr != std::string::npos && start + cr + 2 < size) {
      kept = tail.substr(cr + 2);
      return start + cr + 2;
    }
  }
  if (earliest == half) return std::nullopt;
  kept.clear();
  return size;
}

}  // namespace

namespace logfile {

size_t TrimPoint(std::string_view contents, uint32_t maxSize) {
  std::string kept;
  const std::optional<uint64_t> cut = FindCut(
      contents.size(), maxSize,
      [contents](uint64_t offset, size_t length, std::string& out) {
        out.assign(contents.substr(static_cast<size_t>(offset), length));
        return true;
      },
      kept);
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
  std::string kept;
  const ReadLogPart read = [&file](uint64_t offset, size_t length, std::string& out) {
    return file.ReadAt(offset, length, out);
  };
  if (!FindCut(file.Size(), maxSize, read, kept)) return false;
  return platform::ReplaceWholeFile(path, kept, platform::AtLink::kRefuse);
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
    if (size > maxSize && TrimLogFile(path, maxSize)) {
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
