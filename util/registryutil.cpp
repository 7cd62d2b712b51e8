#include "util/registryutil.h"

#include <cstdint>

#include "platform/registry.h"

namespace {

// Closes an open key when it goes.
class OpenedKey {
 public:
  OpenedKey() = default;
  ~OpenedKey() {
    if (key_ != nullptr) platform::RegCloseKey(key_);
  }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;

  platform::HKEY* out() { return &key_; }
  platform::HKEY get() const { return key_; }

 private:
  platform::HKEY key_ = nullptr;
};

}  // namespace

bool ReadReg(platform::HKEY root, const std::string& subKey, std::map<std::string, std::string>& values) {
  OpenedKey key;
  if (platform::RegOpenKeyEx(root, subKey.c_str(), 0, platform::KEY_READ, key.out()) !=
      platform::ERROR_SUCCESS) {
    return false;
  }
  values.clear();
  std::string name;
  std::string data;
  for (platform::DWORD index = 0;; ++index) {
    const platform::LONG result = platform::RegEnumValue(key.get(), index, name, nullptr, &data);
    if (result == platform::ERROR_NO_MORE_ITEMS) return true;
    if (result != platform::ERROR_SUCCESS) return false;
    values[name] = data.substr(0, data.find('\0'));
  }
}

bool WriteReg(platform::HKEY root, const std::string& subKey,
              const std::map<std::string, std::string>& values) {
  OpenedKey key;
  if (platform::RegCreateKeyEx(root, subKey.c_str(), 0, nullptr, platform::REG_OPTION_NON_VOLATILE,
                               platform::KEY_WRITE, nullptr, key.out(), nullptr) != platform::ERROR_SUCCESS) {
    return false;
  }
  for (const auto& [name, text] : values) {
    if (text.size() >= UINT32_MAX) return false;  // beyond what a value's length can hold
    if (platform::RegSetValueEx(key.get(), name.c_str(), 0, platform::REG_SZ,
                                reinterpret_cast<const platform::BYTE*>(text.c_str()),
                                static_cast<platform::DWORD>(text.size() + 1)) != platform::ERROR_SUCCESS) {
      return false;
    }
  }
  return true;
}
