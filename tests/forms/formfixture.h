// A form test's installation, started as the host's initialisation starts it: the store and the
// language library (with the form tests' database, tests/forms/seeds/) loaded from it; the log
// with no password, its file in the installation; the system information with the base forms'
// settings (labels left, Enter off, a help file); the installation's own registry, where sizeable forms keep
// their geometry; the loop clock and the scripted user-interface responder. The log's lines are read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridges/dllwrapper.h"
#include "bridges/logfile.h"
#include "bridges/storeclient.h"
#include "core/base64.h"
#include "bridges/storekeys.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/langfixture.h"
#include "tests/support/loop_clock.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/installation.h"

namespace formtest {

inline constexpr char kApp[] = "QVDemo";
inline constexpr char kHelpFile[] = "C:\\Quorvane\\Help\\QuorvaneCS.hlp";

class FormTest : public ::testing::Test {
 protected:
  FormTest() : install_(kApp) {
    install_.WithStore().WithLanguage(QV_FORMS_TEST_DB);
    InitStoreLibrary(kApp);
    TDLLWrapper::LoadDLLs(kApp);
    StoreSetMap(storekeys::kBaseLogCfg, {{storekeys::kLogCfgId, "NotLogin"},
                                         {storekeys::kLogCfgLogPath, install_.Folder() + "log.dat"},
                                         {storekeys::kLogCfgPassword, ""},
                                         {storekeys::kLogCfgMaxSize, "2000000"}});
    g_SysInfo = new SysInfo();
    g_SysInfo->LocalFile.SetCsHelp(kHelpFile);
    SetAlign(1);
    SetSimulateTab(false);
  }
  ~FormTest() override {
    delete g_SysInfo;
    g_SysInfo = nullptr;
    UnloadWordhoard();
    ResetStoreLibraryForTests();
  }

  static void SetAlign(int32_t align) { g_SysInfo->BaseInfo.SetAlign(align); }
  static void SetSimulateTab(bool on) { g_SysInfo->BaseInfo.SetSimulateTab(on); }

  WordhoardControl Language() const { return WordhoardControl(g_LibraryHandles.at(kWordhoardKey)); }

  // The log's lines without their time and ID ("[ERROR]..."), each decoded.
  std::vector<std::string> LogLines() const {
    std::ifstream in(std::filesystem::path(install_.Folder()) / "log.dat", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      const std::string line = Base64::Decode(text.substr(start, end - start));
      const size_t level = line.find("][", line.find("][") + 2);
      lines.push_back(line.substr(level == std::string::npos ? 0 : level + 1));
    }
    return lines;
  }

  testsupport::Installation install_;
  testsupport::LoopClock clock_;
  testsupport::ScriptedUi ui_;
};

}  // namespace formtest
