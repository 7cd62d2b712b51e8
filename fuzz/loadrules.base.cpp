// The loader's computed registry rules over any registry text: IdleTime (seconds to milliseconds,
// in 64 bits and clamped; UBSan stops on an overflow) against a plain reading of the same
// number, and the first host's certificate system. Input: the IdleTime text, a NUL, the host.
#include <cstdint>
#include <limits>
#include <string>

#include "sysinfo/internal/loadrules.h"
#include "util/strutil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  const std::string idleTime = input.substr(0, cut);
  const std::string host = cut == std::string::npos ? std::string() : input.substr(cut + 1);

  const int64_t seconds = StrUtil::ToInt(idleTime);
  const int64_t expected = seconds > 0 && seconds < 60 ? 180000 : seconds * 1000;
  const int64_t clamped = expected > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                          : expected < std::numeric_limits<int32_t>::min()
                              ? std::numeric_limits<int32_t>::min()
                              : expected;
  if (loadrules::IdleTimeMs(idleTime) != clamped) __builtin_trap();

  const int32_t system = loadrules::CertSystemOf(host, "dev.bank.test:80", "uat.bank.test:80");
  const std::string lower = StrUtil::LowerCase(host);
  if (system != (lower == "dev.bank.test:80" ? 1 : lower == "uat.bank.test:80" ? 2 : 0)) __builtin_trap();
  if (loadrules::CertSystemOf(host, "", "") != 0) __builtin_trap();
  return 0;
}
