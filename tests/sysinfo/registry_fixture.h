// The application's registry keys in the system information's tests, both editions: the
// application's name and the values of one of its sub-keys, written into the registry file in
// use (a test installation's).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace sysinfo_test {

inline constexpr char kApp[] = "QVDemo";

// The values of the application's registry sub-key, the key made when missing: each pair
// written, a null value removed.
void WriteRegistry(const std::string& subKey,
                   const std::map<std::string, std::optional<std::string>>& values);

// Removes the application's registry sub-key with its values.
void DeleteRegistry(const std::string& subKey);

}  // namespace sysinfo_test
