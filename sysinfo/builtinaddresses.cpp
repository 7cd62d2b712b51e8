#include "sysinfo/builtinaddresses.h"

#ifndef QV_DEVELOPMENT_HOST
#define QV_DEVELOPMENT_HOST ""
#endif
#ifndef QV_TEST_HOST
#define QV_TEST_HOST ""
#endif

namespace builtinaddresses {

std::string DevelopmentHost() { return QV_DEVELOPMENT_HOST; }

std::string TestHost() { return QV_TEST_HOST; }

}  // namespace builtinaddresses
