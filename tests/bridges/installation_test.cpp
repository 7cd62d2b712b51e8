// The installation reader: InstallPath from the application's key, refused when it names no
// absolute folder, joined with the installation's file.
#include "bridges/installation.h"

#include <gtest/gtest.h>

#include <string>

#include "edition/exception.h"
#include "platform/lasterror.h"
#include "tests/support/installation.h"
#include "tests/support/thrown.h"

namespace {

using testsupport::Thrown;

constexpr char kApp[] = "QVInstallation";
// The three refusal texts, in the order the tests expect them: no key, InstallPath missing or
// empty, and InstallPath not absolute.
const installation::Refusals kRefusals{"no key", "no InstallPath", "relative"};

TEST(InstallationTest, AFileIsJoinedToTheAbsoluteInstallPath) {
  testsupport::Installation install(kApp);
  std::string folder = install.Folder();
  EXPECT_EQ(installation::InstalledFile(kApp, installation::kQVComFile, kRefusals), folder + "bin\\QVCom.dll");
  EXPECT_EQ(installation::InstallPath(kApp), folder);
  // Without the final separator, a backslash is inserted before the file's relative path.
  folder.pop_back();
  install.SetInstallPath(folder.c_str());
  EXPECT_EQ(installation::InstalledFile(kApp, installation::kWordhoardFile, kRefusals),
            folder + "\\Bin\\wordhoard.dll");
}

TEST(InstallationTest, NoAbsoluteFolderIsRefusedWithTheCallersText) {
  testsupport::Installation install(kApp);
  const auto refusal = [](const char* app) {
    return Thrown([app] { installation::InstalledFile(app, installation::kTesseraFile, kRefusals); });
  };
  EXPECT_EQ(refusal("QVNone"), "no key");
  // InstallPath answers an empty string for a missing key instead of throwing.
  EXPECT_EQ(installation::InstallPath("QVNone"), "");
  install.SetInstallPath(nullptr);
  EXPECT_EQ(refusal(kApp), "no InstallPath");
  install.SetInstallPath("");
  EXPECT_EQ(refusal(kApp), "no InstallPath");
  // A drive-letter path and "./" both count as relative here, just as a bare folder name does.
  for (const char* relative : {"App\\", "C:\\App\\", "./"}) {
    install.SetInstallPath(relative);
    EXPECT_EQ(refusal(kApp), "relative") << relative;
    // Besides throwing, the refusal sets the last error and puts the offending path into its
    // detail.
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_BAD_PATHNAME);
    EXPECT_NE(platform::GetLastErrorDetail().find(relative), std::string::npos) << platform::GetLastErrorDetail();
    // The layout takes it as it stands.
    EXPECT_EQ(installation::InstallPath(kApp), relative);
  }
}

}  // namespace
