/*
 * Each key getter returns its environment variable when that is set and non-empty, and otherwise
 * the built-in default it passes to Setting.
 */
#include "bridges/builtinkeys.h"

#include <cstdlib>

namespace builtinkeys {

namespace {

// An unset variable (getenv gives null) and an empty one both fall back to builtIn.
std::string Setting(const char* name, const char* builtIn) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : builtIn;
}

}  // namespace

std::string ConfigValueKey() { return Setting("QV_CONFIG_VALUE_KEY", "vtk417"); }

std::string SettingsFileKey() { return Setting("QV_SETTINGS_FILE_KEY", "ktvhorul2716054"); }

std::string InstallationKey() { return Setting("QV_INSTALLATION_KEY", "52837160"); }

std::string LogPassword() { return Setting("QV_LOG_PASSWORD", "Gm6RsT9lUlD0lAg5SaAd"); }

}  // namespace builtinkeys
