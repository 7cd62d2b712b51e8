// Internal, not part of the API: how QVBaseV1's wrappers built by application name (crypto and
// communication wrappers, bridges/qvcrypt.v1.cpp and bridges/qvcom.v1.cpp) load their outside
// library from the application's installation themselves.
#pragma once

#include <string>
#include <string_view>

#include "edition/export.h"
#if !QV_EDITION_V1
#error "the wrappers' own library loading belongs to QVBaseV1 only"
#endif

#include "bridges/installation.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/wintypes.h"

namespace installedlibrary {

// What the wrapper says when the installation cannot be found or its library not be loaded
// (UTF-8 here, thrown as GBK bytes).
struct Failures {
  std::string_view registry;
  std::string_view load;
};

// Loads the library file of the application's installation (installation::LoadInstalledLibrary:
// file after InstallPath, with LoadLibraryEx and flags). Throws failures.registry when the key
// cannot be read or holds no InstallPath, failures.load when InstallPath is relative or the
// library cannot be loaded.
inline platform::HMODULE Load(const std::string& appName, const char* file, platform::DWORD flags,
                              const Failures& failures) {
  const std::string registry = platform::GbkText(failures.registry);
  const std::string load = platform::GbkText(failures.load);
  return installation::LoadInstalledLibrary(appName, file, flags, {registry, registry, load}, load);
}

// Load, then bind(module); a library whose binding throws is released again before the
// exception goes on.
template <class Bind>
platform::HMODULE LoadBound(const std::string& appName, const char* file, platform::DWORD flags,
                            const Failures& failures, Bind&& bind) {
  platform::HMODULE module = Load(appName, file, flags, failures);
  try {
    bind(module);
  } catch (...) {
    platform::FreeLibrary(module);
    throw;
  }
  return module;
}

}  // namespace installedlibrary
