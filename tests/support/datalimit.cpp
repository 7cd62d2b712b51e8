/*
 * Reads this process's VmData from /proc/self/status and sets both the soft and hard RLIMIT_DATA
 * to it plus extra.
 */
#include "tests/support/datalimit.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace testsupport {

bool LimitDataGrowth(size_t extra) {
  std::ifstream status("/proc/self/status");
  std::string word;
  size_t kilobytes = 0;
  while (status >> word && word != "VmData:") {
  }
  status >> kilobytes;
  const rlim_t limit = static_cast<rlim_t>(kilobytes) * 1024 + extra;
  const struct rlimit data = {limit, limit};
  // A missing VmData line leaves kilobytes at 0, which returns false before setrlimit is called.
  return kilobytes != 0 && setrlimit(RLIMIT_DATA, &data) == 0;
}

}  // namespace testsupport
