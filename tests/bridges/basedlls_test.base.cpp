#include "bridges/basedlls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bridges/storekeys.h"
#include "tests/bridges/storefixture.h"
#include "tests/support/thrown.h"

namespace {

using testsupport::Thrown;

// An installation holding the store, QVCrypt and QVCom (links to the built libraries: they are
// never released, so every test may share one load of each).
class BaseDllsTest : public StoreClientTest {
 protected:
  BaseDllsTest() {
    install_.WithStore().WithCrypt().WithComm();
  }

  // The handle stored under the key, or null when the key was never written.
  static void* Published(const char* key) {
    const testsupport::TesseraControl store(InitStoreLibrary(kApp)->Module());
    void* handle = nullptr;
    char err[256] = {};
    store.Entry<int32_t (*)(const char*, void**, char*)>(170)(key, &handle, err);
    return handle;
  }
};

TEST_F(BaseDllsTest, LoadsTheStoreThenBothLibrariesAndPublishesTheirHandles) {
  EXPECT_TRUE(LoadBaseDlls(kApp));
  ASSERT_NE(g_hQVCrypt, nullptr);
  ASSERT_NE(g_hQVCom, nullptr);
  EXPECT_NE(g_hQVCrypt, g_hQVCom);
  EXPECT_EQ(Published(storekeys::kBaseDllQVCrypt), g_hQVCrypt);
  EXPECT_EQ(Published(storekeys::kBaseDllQVCom), g_hQVCom);
  EXPECT_EQ(Published(storekeys::kBaseDllTessera), InitStoreLibrary(kApp)->Module());

  // Each call loads both again over the old handles.
  EXPECT_TRUE(LoadBaseDlls(kApp));
  EXPECT_EQ(Published(storekeys::kBaseDllQVCom), g_hQVCom);
}

TEST_F(BaseDllsTest, AMissingQVCryptStopsBeforeQVComAndPublishesNothing) {
  std::filesystem::remove(install_.Folder() + "bin/QVCrypt.so");
  const platform::HMODULE qvcomBefore = g_hQVCom;
  EXPECT_EQ(Thrown([] { LoadBaseDlls(kApp); }), "Load QVCrypt.dll failed!");
  EXPECT_EQ(g_hQVCrypt, nullptr);
  EXPECT_EQ(g_hQVCom, qvcomBefore);
  EXPECT_EQ(Published(storekeys::kBaseDllQVCrypt), nullptr);
  EXPECT_EQ(Published(storekeys::kBaseDllQVCom), nullptr);
}

TEST_F(BaseDllsTest, AMissingQVComLeavesQVCryptLoadedAndPublished) {
  std::filesystem::remove(install_.Folder() + "bin/QVCom.so");
  EXPECT_EQ(Thrown([] { LoadBaseDlls(kApp); }), "Load QVCom.dll failed!");
  ASSERT_NE(g_hQVCrypt, nullptr);
  EXPECT_EQ(g_hQVCom, nullptr);
  EXPECT_EQ(Published(storekeys::kBaseDllQVCrypt), g_hQVCrypt);
  EXPECT_EQ(Published(storekeys::kBaseDllQVCom), nullptr);
}

// With the store already loaded, an InstallPath that names no absolute folder loads nothing: the
// paths it gives are relative, and no library is looked for in the working folder.
TEST_F(BaseDllsTest, NoAbsoluteInstallPathLoadsNothing) {
  Load();
  const std::string relative = std::filesystem::relative(install_.Folder()).string() + "/";
  for (const char* installPath : {static_cast<const char*>(nullptr), "", relative.c_str()}) {
    install_.SetInstallPath(installPath);
    EXPECT_EQ(Thrown([] { LoadBaseDlls(kApp); }), "Load QVCrypt.dll failed!");
    EXPECT_EQ(Published(storekeys::kBaseDllQVCrypt), nullptr);
  }
}

}  // namespace
