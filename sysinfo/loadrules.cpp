/*
 * The rules both loaders share: the idle time, the certificate system and the reading of one
 * application sub-key.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "sysinfo/internal/loadrules.h"
#include "util/appregistry.h"
#include "util/registryutil.h"
#include "util/strutil.h"

namespace loadrules {

int32_t IdleTimeMs(const std::string& idleTime) {
  // Held in 64 bits so that the product by 1000 is clamped, not wrapped: 30 gives 180000, 0 stays
  // 0, and 3000000 gives 2147483647.
  int64_t seconds = StrUtil::ToInt(idleTime);
  if (seconds > 0 && seconds < 60) seconds = 180;
  return static_cast<int32_t>(std::clamp<int64_t>(seconds * 1000, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t CertSystemOf(const std::string& xqbHost0, const std::string& developmentHost,
                     const std::string& testHost) {
  // Only the registry's host is lower-cased, so a built-in host matches only as stored; an empty
  // built-in host never matches.
  const std::string host = StrUtil::LowerCase(xqbHost0);
  if (!developmentHost.empty() && host == developmentHost) return 1;
  if (!testHost.empty() && host == testHost) return 2;
  return 0;
}

AppSettings::AppSettings(const std::string& appName, const char* subKey)
    : opened_(ReadAppRegistryOf(appName, subKey, values_)) {}

std::string AppSettings::operator[](const char* name) const { return RegValueText(values_, name); }

}  // namespace loadrules
