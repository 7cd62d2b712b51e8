// Internal to the system-information loaders (sysinfo/loader.h): the registry rules that
// compute a value, for the loaders and their tests, and one sub-key of the application's
// registry key as both editions read it.
#pragma once

#include <cstdint>
#include <string>

#include "util/stlutil.h"

namespace loadrules {

// IDLETIME of the registry value IdleTime: seconds (StrUtil::ToInt: decimal, or hexadecimal
// after "0x"; anything else 0), 1 to 59 raised to 180, times 1000 in 64 bits and clamped to the
// int range.
int32_t IdleTimeMs(const std::string& idleTime);

// CERTSYSTEM of the registry value XQBHost0: 1 when its lower-case form is the development host,
// else 2 when it is the test host, else 0. An empty built-in host matches nothing.
int32_t CertSystemOf(const std::string& xqbHost0, const std::string& developmentHost,
                     const std::string& testHost);

// The values of one sub-key of the application's registry key ("SOFTWARE\XQB\<app>\<sub-key>"),
// read once, found by name as the registry finds names; none when the key does not open.
class AppSettings {
 public:
  AppSettings(const std::string& appName, const char* subKey);

  // Whether the key opened.
  bool Opened() const { return opened_; }
  // The value, empty when absent.
  std::string operator[](const char* name) const;
  // Whether the value is the text, byte for byte.
  bool Is(const char* name, const char* text) const { return (*this)[name] == text; }

 private:
  STLUtil::StringMap values_;
  bool opened_;
};

}  // namespace loadrules
