// A test's own log: the store loaded from a test installation, "SYS:BASE:LOGCFG" filled as the
// system-information loader fills it (ID "NotLogin", no password, a limit far away) with the
// log file in the installation's SysData/, the clock fixed at 2009-03-15 14:07:09 in zone UTC+8;
// and the log file read back. StoredLines and Stored read and write a log's stored lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridges/logfile.h"
#include "bridges/storeclient.h"
#include "core/base64.h"
#include "bridges/storekeys.h"
#include "tests/support/fakeclock.h"
#include "tests/support/installation.h"

namespace logtest {

inline constexpr char kId[] = "NotLogin";
inline constexpr char kStamp[] = "[2009:03:15: 14:07:09]";

// The parts of a file's bytes between CR LF; a last part without CR LF is kept too, so that a
// half-written line shows.
inline std::vector<std::string> StoredLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// The stored line of a plain line, as the log writes it without a password.
inline std::string Stored(const std::string& line) { return Base64::Encode(line) + "\r\n"; }

class LogTest : public ::testing::Test {
 protected:
  static constexpr char kApp[] = "QVDemo";

  LogTest()
      : install_(kApp),
        clock_(testsupport::LocalMs(testsupport::kFixedZones[0], 2009, 3, 15, 14, 7, 9)),
        zone_(testsupport::kFixedZones[0].tz) {
    install_.WithStore().WithFolder("SysData");
    InitStoreLibrary(kApp);
    StoreSetMap(storekeys::kBaseLogCfg, {{storekeys::kLogCfgId, kId},
                                         {storekeys::kLogCfgLogPath, LogPath()},
                                         {storekeys::kLogCfgPassword, ""},
                                         {storekeys::kLogCfgMaxSize, "2000000"},
                                         {storekeys::kLogCfgToKeep, "0.5"}});
  }
  ~LogTest() override { ResetStoreLibraryForTests(); }

  static void SetItem(const char* item, const std::string& value) {
    StoreSetMapItem(storekeys::kBaseLogCfg, item, value);
  }

  // The log file as the configuration names it (a path text) and on disk.
  std::string LogPath() const { return install_.Folder() + "SysData\\log.dat"; }
  std::filesystem::path LogFile() const { return install_.Path("SysData/log.dat"); }

  // The bytes and plain lines (written without a password) of the log file or another file.
  std::string FileBytes() const { return FileBytes(LogFile()); }
  static std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void PutFile(const std::string& bytes) const { std::ofstream(LogFile(), std::ios::binary) << bytes; }

  std::vector<std::string> Lines() const { return Lines(LogFile()); }
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (const std::string& stored : StoredLines(FileBytes(file))) lines.push_back(Base64::Decode(stored));
    return lines;
  }

  testsupport::Installation install_;
  testsupport::FixedClock clock_;
  testsupport::TimeZone zone_;
};

}  // namespace logtest
