// The hosts and addresses built into the library, in this one place. Empty unless the build
// configuration sets them (CMake cache variables QV_DEVELOPMENT_HOST and QV_TEST_HOST); an empty
// one matches nothing.
#pragma once

#include <string>

namespace builtinaddresses {

// The bank's development and test hosts: a lower-case host name followed by ":80". The loader
// compares the installation's first host with them to choose the certificate system.
std::string DevelopmentHost();
std::string TestHost();

}  // namespace builtinaddresses
