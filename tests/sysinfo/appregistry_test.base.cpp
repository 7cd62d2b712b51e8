// The application's registry keys under the name the store holds.

#include "sysinfo/appregistry.h"

#include <gtest/gtest.h>

#include "bridges/storeclient.h"
#include "platform/registry.h"
#include "tests/support/thrown.h"
#include "tests/sysinfo/sysinfo_fixture.h"
#include "util/registryutil.h"

namespace sysinfo_test {
namespace {

using AppRegistryTest = StoreTest;

TEST_F(AppRegistryTest, TheKeyIsComposedOfTheStoredApplicationNameAndTheSubKey) {
  // Writes the key under the stored name directly, so the read below shows the path is composed as
  // SOFTWARE\XQB\<name>\<subkey>.
  ASSERT_TRUE(WriteReg(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB\\Main\\Comm", {{"XQBHost0", "bank:80"}}));
  StoreSetString("SYS:BASE:APPNAM", "Main");
  // The stale entry is gone after a successful read, so the read replaces the map's contents
  // rather than adding to them.
  STLUtil::StringMap values = {{"stale", "1"}};
  ASSERT_TRUE(ReadAppRegistry("Comm", values));
  EXPECT_EQ(values, (STLUtil::StringMap{{"XQBHost0", "bank:80"}}));

  ASSERT_TRUE(WriteAppRegistry("Other", {{"Align", "2"}, {"Debug", "Y"}}));
  STLUtil::StringMap written;
  ASSERT_TRUE(ReadReg(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB\\Main\\Other", written));
  EXPECT_EQ(written, (STLUtil::StringMap{{"Align", "2"}, {"Debug", "Y"}}));
  platform::HKEY key = nullptr;
  // Opens the written key itself to check that the value went in as REG_SZ text.
  ASSERT_EQ(platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB\\Main\\Other", 0,
                                   platform::KEY_READ, &key),
            platform::ERROR_SUCCESS);
  platform::DWORD type = 0;
  EXPECT_EQ(platform::RegQueryValueEx(key, "Debug", nullptr, &type, nullptr, nullptr),
            platform::ERROR_SUCCESS);
  EXPECT_EQ(type, platform::REG_SZ);
  platform::RegCloseKey(key);
}

TEST_F(AppRegistryTest, AMissingKeyLeavesTheMapAsItWas) {
  StoreSetString("SYS:BASE:APPNAM", "Nobody");
  STLUtil::StringMap values = {{"kept", "1"}};
  EXPECT_FALSE(ReadAppRegistry("Comm", values));
  // The form taking an explicit name fails the same way and also leaves the map untouched.
  EXPECT_FALSE(ReadAppRegistryOf("Nobody", "Application", values));
  EXPECT_EQ(values, (STLUtil::StringMap{{"kept", "1"}}));
}

TEST_F(AppRegistryTest, WithoutAnApplicationNameTheStoreSaysSo) {
  STLUtil::StringMap values;
  // With no application name stored, the store's own error text comes through as the thrown
  // TException's message.
  EXPECT_EQ(testsupport::Thrown([&] { ReadAppRegistry("Comm", values); }), "no such key");
}

}  // namespace
}  // namespace sysinfo_test
