#include "bridges/logfile.h"

#include <cstdio>
#include <mutex>
#include <optional>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "core/base64.h"
#include "edition/exception.h"
#include "platform/localtime.h"
#include "platform/paths.h"
#include "bridges/storekeys.h"
#include "util/strutil.h"

namespace {

// Holds the cut and the append of one line together, across the threads of the process.
std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

std::string LogItem(const char* item) { return StoreGetMapItem(storekeys::kBaseLogCfg, item); }

// The line before encryption: "[YYYY:MM:DD: hh:mm:ss][" id "]" text.
std::string LineText(const platform::SYSTEMTIME& time, const std::string& id, const std::string& text) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "[%04d:%02d:%02d: %02d:%02d:%02d]", int{time.wYear}, int{time.wMonth},
                int{time.wDay}, int{time.wHour}, int{time.wMinute}, int{time.wSecond});
  std::string line = stamp;
  line.reserve(line.size() + id.size() + text.size() + 2);
  line += '[';
  line += id;
  line += ']';
  line += text;
  return line;
}

// Writes the level, "[" step "]" when there is one, and the message.
void WriteEntry(const char* level, const std::string* step, const std::string& message) noexcept {
  try {
    std::string text = level;
    if (step != nullptr) text += "[" + *step + "]";
    text += message;
    WriteLogLine(text);
  } catch (...) {
    // No memory for the text: the line is lost.
  }
}

}  // namespace

namespace logfile {

size_t TrimPoint(std::string_view contents, uint32_t maxSize) {
  if (contents.size() <= maxSize) return std::string_view::npos;
  const size_t cr = contents.find("\r\n", maxSize >> 1);
  if (cr == std::string_view::npos || cr + 2 >= contents.size()) return std::string_view::npos;
  return cr + 2;
}

}  // namespace logfile

std::string EncryptLogLine(const std::string& line) {
  const std::string password = LogItem(storekeys::kLogCfgPassword);
  if (password.empty()) return line;
  if (g_QVCrypt == nullptr) throw TException("the log's lines cannot be encrypted: no crypto wrapper");
  return g_QVCrypt->SymkeyEncrypt(line, password);
}

bool TrimLogFile(const std::string& path, uint32_t maxSize) {
  std::string contents;
  if (!platform::ReadWholeFile(path, contents)) return false;
  const size_t keep = logfile::TrimPoint(contents, maxSize);
  if (keep == std::string_view::npos) return false;
  return platform::ReplaceWholeFile(path, std::string_view(contents).substr(keep));
}

void WriteLogLine(const std::string& text) noexcept {
  try {
    const std::string path = LogItem(storekeys::kLogCfgLogPath);
    const auto maxSize = static_cast<uint32_t>(StrUtil::ToInt(LogItem(storekeys::kLogCfgMaxSize)));
    const std::string id = LogItem(storekeys::kLogCfgId);
    platform::SYSTEMTIME now;
    platform::GetLocalTime(&now);
    std::string stored = Base64::Encode(EncryptLogLine(LineText(now, id, text)));
    stored += "\r\n";
    std::lock_guard<std::mutex> hold(LogLock());
    std::optional<platform::AppendFile> file(std::in_place, path);
    if (!file->IsOpen()) return;
    uint64_t size = 0;
    if (file->Size(size) && size > maxSize && TrimLogFile(path, maxSize)) {
      file.reset();  // the cut file replaced the one that was open
      file.emplace(path);
      if (!file->IsOpen()) return;
    }
    file->Append(stored);
  } catch (...) {
    // The line is lost; the caller goes on.
  }
}

void LogInfo(const std::string& message) noexcept { WriteEntry("[INFO]", nullptr, message); }

void LogInfoAt(const std::string& message, const std::string& step) noexcept {
  WriteEntry("[INFO]", &step, message);
}

void LogError(const std::string& message) noexcept { WriteEntry("[ERROR]", nullptr, message); }

void LogErrorAt(const std::string& message, const std::string& step) noexcept {
  WriteEntry("[ERROR]", &step, message);
}
