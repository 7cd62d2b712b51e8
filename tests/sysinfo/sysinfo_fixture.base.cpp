/*
 * Builds the two system-information fixtures on a test installation of the application. Both load
 * the store library from the installation and wrap its module as a store control. The full fixture
 * also adds the language, crypt and comm parts and then starts the library globals. The
 * destructors undo the store library or release the globals. Helpers make folders, test whether a
 * path is a folder, write a log configuration with no password, and read the log file back as
 * plain lines.
 */
#include "tests/sysinfo/sysinfo_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bridges/globals.h"
#include "bridges/storeclient.h"
#include "core/base64.h"
#include "platform/files.h"
#include "bridges/storekeys.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/logfixture.h"
#include "tests/support/libraryglobals.h"

namespace sysinfo_test {

namespace {

// WithStore must run before InitStoreLibrary so that the library loads from the installation just
// prepared. Both fixtures declare install_ before store_, so install_ is already built when this
// runs from the initializer list.
testsupport::TesseraControl LoadStore(testsupport::Installation& install) {
  install.WithStore();
  return testsupport::TesseraControl(InitStoreLibrary(kApp)->Module());
}

}  // namespace

StoreTest::StoreTest() : install_(kApp), store_(LoadStore(install_)) {}

StoreTest::~StoreTest() { ResetStoreLibraryForTests(); }

InstallationTest::InstallationTest() : install_(kApp), store_(LoadStore(install_)) {
  // The remaining parts are added after the store is loaded, and StartLibraryGlobals runs only
  // once every part is in place.
  install_.WithLanguage().WithCrypt().WithComm();
  testsupport::StartLibraryGlobals(kApp);
}

InstallationTest::~InstallationTest() { testsupport::ReleaseLibraryGlobals(); }

void InstallationTest::MakeFolder(const std::string& relative) const {
  std::filesystem::create_directories(Root() + relative);
}

bool InstallationTest::IsFolder(const std::string& path) {
  // A missing path gives INVALID_FILE_ATTRIBUTES, which is checked first so that its set bits are
  // not read as the directory flag.
  const platform::DWORD attributes = platform::GetFileAttributes(path.c_str());
  return attributes != platform::INVALID_FILE_ATTRIBUTES &&
         (attributes & platform::FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void InstallationTest::UsePlainLog() const {
  // The configuration has id NotLogin, an empty password and a 2000000 size limit, so LogLines
  // only base64-decodes each stored line.
  StoreSetMap(storekeys::kBaseLogCfg, {{storekeys::kLogCfgId, "NotLogin"},
                                       {storekeys::kLogCfgLogPath, Root() + "SysData\\log.dat"},
                                       {storekeys::kLogCfgPassword, ""},
                                       {storekeys::kLogCfgMaxSize, "2000000"}});
}

std::vector<std::string> InstallationTest::LogLines() const {
  // When there is no file the stream has failed to open, nothing is copied, and the byte text
  // stays empty.
  std::ifstream in(Root() + "SysData/log.dat", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // The password is read from the store on every call, so lines are decrypted under whatever
  // configuration is current; an empty password skips g_QVCrypt.
  const std::string password = StoreGetMapItem(storekeys::kBaseLogCfg, storekeys::kLogCfgPassword);
  std::vector<std::string> lines;
  for (const std::string& stored : logtest::StoredLines(bytes.str())) {
    const std::string line = Base64::Decode(stored);
    lines.push_back(password.empty() ? line : g_QVCrypt->SymkeyDecrypt(line, password));
  }
  return lines;
}

}  // namespace sysinfo_test
