/*
 * Checks that each built-in key accessor returns its environment setting when that setting is
 * non-empty, and its built-in value otherwise.
 */
#include "bridges/builtinkeys.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/envscope.h"

namespace {

TEST(BuiltInKeysTest, EachKeyIsItsSettingOrTheBuiltInValue) {
  struct Case {
    const char* setting;
    std::string (*key)();
    const char* builtIn;
  };
  const Case cases[] = {
      {"QV_CONFIG_VALUE_KEY", builtinkeys::ConfigValueKey, "vtk417"},
      {"QV_SETTINGS_FILE_KEY", builtinkeys::SettingsFileKey, "ktvhorul2716054"},
      {"QV_INSTALLATION_KEY", builtinkeys::InstallationKey, "52837160"},
      {"QV_LOG_PASSWORD", builtinkeys::LogPassword, "Gm6RsT9lUlD0lAg5SaAd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // A null setting and an empty setting must both fall back to the built-in value.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
      testsupport::EnvScope env(c.setting, unset);
      EXPECT_EQ(c.key(), c.builtIn);
    }
    testsupport::EnvScope env(c.setting, "another key");
    EXPECT_EQ(c.key(), "another key");
  }
}

}  // namespace
