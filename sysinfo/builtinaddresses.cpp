#include "sysinfo/builtinaddresses.h"

#ifndef QV_DEVELOPMENT_HOST
#define QV_DEVELOPMENT_HOST ""
#endif
#ifndef QV_TEST_HOST
#define QV_TEST_HOST ""
#endif
// The link addresses come as one text, the six separated by '|' in the order of kLinkNames
// (CMake cache variables QV_LINK_QVHOME ... QV_LINK_HOME, joined by CMakeLists.txt).
#ifndef QV_LINK_ADDRESSES
#define QV_LINK_ADDRESSES "|||||"
#endif

namespace builtinaddresses {

std::string DevelopmentHost() { return QV_DEVELOPMENT_HOST; }

std::string TestHost() { return QV_TEST_HOST; }

std::array<std::string, 6> LinkAddresses() {
  const std::string joined = QV_LINK_ADDRESSES;
  std::array<std::string, 6> addresses;
  size_t start = 0;
  for (std::string& address : addresses) {
    const size_t end = joined.find('|', start);
    address = joined.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return addresses;
}

}  // namespace builtinaddresses
