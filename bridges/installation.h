// The application's installation as the library loaders find it: the folder that InstallPath
// names (HKEY_LOCAL_MACHINE "SOFTWARE\XQB\<application>\Application", util/appregistry.h) and
// the outside libraries in its bin folder. Read afresh at each call, so that a changed registry
// takes effect at the next InitModule.
//
// Outside libraries are loaded from an absolute folder only: an InstallPath that is missing,
// empty or relative is refused, never looked up from the working folder.
#pragma once

#include <string>
#include <string_view>

#include "platform/wintypes.h"

namespace installation {

// The outside libraries' files, as the loaders name them after InstallPath.
inline constexpr char kTesseraFile[] = "bin\\tessera.dll";
inline constexpr char kWordhoardFile[] = "Bin\\wordhoard.dll";
inline constexpr char kQVCryptFile[] = "bin\\QVCrypt.dll";
inline constexpr char kQVComFile[] = "bin\\QVCom.dll";

// The application's InstallPath as the registry holds it; empty when the key does not open or
// holds no InstallPath.
std::string InstallPath(const std::string& appName);

// What a loader throws (TException) when the installation names no folder to load from.
struct Refusals {
  std::string noKey;          // the application's key does not open
  std::string noInstallPath;  // InstallPath is absent or empty
  std::string relative;       // InstallPath does not start at the file system's root
};

// The path text of a file of the installation: InstallPath, a '\' when it lacks its final
// separator, then relative ("bin\QVCom.dll"). Throws the refusal that applies, the last error
// then ERROR_BAD_PATHNAME naming the application.
std::string InstalledFile(const std::string& appName, std::string_view relative, const Refusals& refusals);

// Loads the installation's library file (InstalledFile) with LoadLibraryEx and flags. Throws the
// refusal that applies, or loadFailed when the library does not load.
platform::HMODULE LoadInstalledLibrary(const std::string& appName, const char* file, platform::DWORD flags,
                                       const Refusals& refusals, const std::string& loadFailed);

}  // namespace installation
