// Fixtures of the system information's tests: the application's name, which both editions' tests
// install under; QVBase's a store of the test's own, or a whole installation (store, language
// library with its database, QVCrypt and QVCom) started as the host's initialisation starts it,
// with g_QVCrypt and g_SysInfo built and the application name set.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/installation.h"
#include "tests/support/tessera.h"

namespace sysinfo_test {

inline constexpr char kApp[] = "QVDemo";

// A store of the test's own, loaded through the registry of its installation.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest();
  ~StoreTest() override;

  testsupport::Installation install_;
  testsupport::TesseraControl store_;
};

// The whole installation, started up to the loader (which the test runs).
class InstallationTest : public ::testing::Test {
 protected:
  InstallationTest();
  ~InstallationTest() override;

  // The installation's folder, with a final '/'.
  std::string Root() const { return install_.Folder(); }
  // Makes the folder (relative to the root) and its parents.
  void MakeFolder(const std::string& relative) const;
  // Whether the path names a folder (path texts and native paths).
  static bool IsFolder(const std::string& path);
  // The log's configuration as the loader writes it, with no password: the log file
  // "SysData\log.dat" under the root.
  void UsePlainLog() const;
  // The plain lines of the log file "SysData\log.dat" under the root, decrypted under the
  // password the log's configuration holds; none when there is no file.
  std::vector<std::string> LogLines() const;

  testsupport::Installation install_;
  testsupport::TesseraControl store_;
};

}  // namespace sysinfo_test
