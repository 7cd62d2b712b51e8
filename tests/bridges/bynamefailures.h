// The failures of a QVBaseV1 wrapper built by application name (crypto and communication
// wrappers), in the order its constructor meets them: the registry key, InstallPath, the library
// file, and binding, after which the library is released again.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/hiddenentrypoint.h"
#include "tests/support/mapped.h"
#include "tests/support/installation.h"
#include "tests/support/thrown.h"

namespace testsupport {

// What the wrapper throws (GBK bytes) at each step.
struct ByNameTexts {
  std::string registry;
  std::string load;
  std::string bind;
};

// build(appName) builds the wrapper; file is the library's place in the installation
// ("bin/QVCom.so"), library a loadable copy, required the ordinal of an entry point it binds.
inline void ExpectByNameFailures(const std::string& appName,
                                 const std::function<void(const std::string&)>& build,
                                 const std::string& file, const char* library, int required,
                                 const ByNameTexts& texts) {
  Installation installation(appName);
  auto thrown = [&](const std::string& name) { return Thrown([&] { build(name); }); };
  // No application key, no InstallPath, an empty one.
  EXPECT_EQ(thrown("NoSuchApplication"), texts.registry);
  installation.SetInstallPath(nullptr);
  EXPECT_EQ(thrown(appName), texts.registry);
  installation.SetInstallPath("");
  EXPECT_EQ(thrown(appName), texts.registry);
  // No library, and a relative installation folder (never searched for).
  installation.SetInstallPath(installation.Folder().c_str());
  EXPECT_EQ(thrown(appName), texts.load);
  installation.PutFile(library, file);
  installation.SetInstallPath("relative/");
  EXPECT_EQ(thrown(appName), texts.load);
  // A library without a required entry point: refused, and released again.
  installation.SetInstallPath(installation.Folder().c_str());
  {
    const HiddenEntryPoint without(file.substr(file.rfind('/') + 1), required);
    EXPECT_EQ(thrown(appName), texts.bind);
  }
  EXPECT_FALSE(Mapped(installation.Folder() + file));
}

}  // namespace testsupport
