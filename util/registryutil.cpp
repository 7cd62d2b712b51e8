/*
 * Moves one registry key's values to and from a map of texts: reading is handed to regvalues,
 * lookups fold names the way the registry compares them, and writing stores each pair as a string
 * value.
 */
#include "util/registryutil.h"

#include <cstdint>
#include <memory>

#include "platform/regfile.h"
#include "platform/registry.h"
#include "util/internal/regvalues.h"

bool ReadReg(platform::HKEY root, const std::string& subKey, std::map<std::string, std::string>& values) {
  return regvalues::ReadValues(root, subKey, values);
}

// A linear scan is needed because the map is ordered by stored names rather than folded ones, so a
// plain find could miss a differently cased name; the size check spares folding names that cannot
// match.
const std::string* FindRegValue(const std::map<std::string, std::string>& values, std::string_view name) {
  const std::string folded = platform::FoldRegName(name);
  for (const auto& [stored, text] : values) {
    if (stored.size() == folded.size() && platform::FoldRegName(stored) == folded) return &text;
  }
  return nullptr;
}

std::string RegValueText(const std::map<std::string, std::string>& values, std::string_view name) {
  const std::string* text = FindRegValue(values, name);
  return text != nullptr ? *text : std::string();
}

bool WriteReg(platform::HKEY root, const std::string& subKey,
              const std::map<std::string, std::string>& values) {
  platform::HKEY opened = nullptr;
  if (platform::RegCreateKeyEx(root, subKey.c_str(), 0, nullptr, platform::REG_OPTION_NON_VOLATILE,
                               platform::KEY_WRITE, nullptr, &opened, nullptr) != platform::ERROR_SUCCESS) {
    return false;
  }
  // Closes the key on every return below, the early failures included.
  const std::unique_ptr<platform::HKEY__, platform::LONG (*)(platform::HKEY)> key(opened,
                                                                                  platform::RegCloseKey);
  for (const auto& [name, text] : values) {
    if (text.size() >= UINT32_MAX) return false;  // beyond what a value's length can hold
    // The length counts the closing NUL, which REG_SZ data includes.
    if (platform::RegSetValueEx(key.get(), name.c_str(), 0, platform::REG_SZ,
                                reinterpret_cast<const platform::BYTE*>(text.c_str()),
                                static_cast<platform::DWORD>(text.size() + 1)) != platform::ERROR_SUCCESS) {
      return false;
    }
  }
  return true;
}
