#include "bridges/dllwrapper.h"

#include <mutex>

#include "bridges/installation.h"
#include "edition/exception.h"
#include "platform/module.h"

namespace {

constexpr char kNullAppName[] = "appName is NULL at TDLLWrapper::LoadDLLs.";
constexpr char kNoRegistry[] = "can't read registry at TDLLWrapper::LoadDLLs.app:";
constexpr char kInvalidRegistry[] = "registry is not valid at TDLLWrapper::LoadDLLs.";
constexpr char kLoadFailed[] = "Load library for WORDHOARD failed.";

LibraryHandleMap libraryHandles;
LibraryEntryMap libraryEntries;
// Held shared by each use of the library, alone while the maps change. Constant-initialised and
// trivially destroyed: usable by the teardown at the library's own unload.
constinit std::shared_mutex g_WordhoardLock;

// Releases the library and empties the maps, with the lock held alone.
void UnloadLocked() {
  for (const auto& [key, module] : libraryHandles) platform::FreeLibrary(module);
  libraryHandles.clear();
  libraryEntries.clear();
}

// Loads the library and stores its entry points, with the lock held alone.
int ResolveLocked(const char* path) {
  const platform::HMODULE module = platform::LoadLibrary(path);
  if (module == nullptr) throw TException(kLoadFailed);
  for (const char* name : kWordhoardEntryNames) {
    const platform::FARPROC entry = platform::GetProcAddress(module, name);
    if (entry == nullptr) {
      UnloadLocked();
      platform::FreeLibrary(module);
      throw TException(std::string("Get procaddress failed for: ") + name + " in " + kWordhoardKey + ".");
    }
    libraryEntries[kWordhoardKey + std::string(name)] = entry;
  }
  libraryHandles[kWordhoardKey] = module;
  return 0;
}

}  // namespace

const LibraryHandleMap& g_LibraryHandles = libraryHandles;
const LibraryEntryMap& g_LibraryEntries = libraryEntries;

WordhoardUse::WordhoardUse() : lock_(g_WordhoardLock) {}

platform::FARPROC WordhoardUse::Entry(const std::string& name) const {
  const auto entry = libraryEntries.find(kWordhoardKey + name);
  return entry == libraryEntries.end() ? nullptr : entry->second;
}

int TDLLWrapper::LoadDLLs(const char* appName) {
  if (appName == nullptr) throw TException(kNullAppName);
  {
    const std::unique_lock lock(g_WordhoardLock);
    libraryHandles.clear();
    libraryEntries.clear();
  }
  const std::string path =
      installation::InstalledFile(appName, installation::kWordhoardFile,
                                  {kNoRegistry + std::string(appName), kInvalidRegistry, kInvalidRegistry});
  return ResolveWordhoardFunctions(path.c_str());
}

int ResolveWordhoardFunctions(const char* path) {
  const std::unique_lock lock(g_WordhoardLock);
  return ResolveLocked(path);
}

int UnloadWordhoard() {
  const std::unique_lock lock(g_WordhoardLock);
  UnloadLocked();
  return 0;
}
