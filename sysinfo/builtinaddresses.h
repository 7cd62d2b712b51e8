// The hosts and addresses built into the library, in this one place. Empty unless the build
// configuration sets them (CMake cache variables QV_DEVELOPMENT_HOST, QV_TEST_HOST and
// QV_LINK_<name>); an empty one matches nothing.
#pragma once

#include <array>
#include <string>

namespace builtinaddresses {

// The bank's development and test hosts: a lower-case host name followed by ":80". The loader
// compares the installation's first host with them to choose the certificate system.
std::string DevelopmentHost();
std::string TestHost();

// The web addresses on the bank's public site that the reference data's links fall back to
// (TSysProperty::GetLinker), in the order of the link names "QVHOME" (the product's page),
// "DEMO" (the demonstration), "FAQ" (questions and answers), "SERVICE" (the service page),
// "MSGBOARD" (the customers' message board) and "HOME" (the site's front page).
inline constexpr std::array<const char*, 6> kLinkNames = {"QVHOME",  "DEMO",     "FAQ",
                                                          "SERVICE", "MSGBOARD", "HOME"};
std::array<std::string, 6> LinkAddresses();

}  // namespace builtinaddresses
