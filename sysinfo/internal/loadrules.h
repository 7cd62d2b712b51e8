// Internal to the system-information loader: the two registry rules that compute a value, for
// its tests.
#pragma once

#include <cstdint>
#include <string>

namespace loadrules {

// IDLETIME of the registry value IdleTime: seconds (StrUtil::ToInt: decimal, or hexadecimal
// after "0x"; anything else 0), 1 to 59 raised to 180, times 1000 in 64 bits and clamped to the
// int range.
int32_t IdleTimeMs(const std::string& idleTime);

// CERTSYSTEM of the registry value XQBHost0: 1 when its lower-case form is the development host,
// else 2 when it is the test host, else 0. An empty built-in host matches nothing.
int32_t CertSystemOf(const std::string& xqbHost0, const std::string& developmentHost,
                     const std::string& testHost);

}  // namespace loadrules
