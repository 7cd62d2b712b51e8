#include "bridges/dllwrapper.h"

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

}  // namespace

const LibraryHandleMap& g_LibraryHandles = libraryHandles;
const LibraryEntryMap& g_LibraryEntries = libraryEntries;

int TDLLWrapper::LoadDLLs(const char* appName) {
  if (appName == nullptr) throw TException(kNullAppName);
  libraryHandles.clear();
  libraryEntries.clear();
  const std::string path = installation::InstalledFile(
      appName, installation::kWordhoardFile, {kNoRegistry + std::string(appName), kInvalidRegistry, kInvalidRegistry});
  return ResolveWordhoardFunctions(path.c_str());
}

int ResolveWordhoardFunctions(const char* path) {
  const platform::HMODULE module = platform::LoadLibrary(path);
  if (module == nullptr) throw TException(kLoadFailed);
  for (const char* name : kWordhoardEntryNames) {
    const platform::FARPROC entry = platform::GetProcAddress(module, name);
    if (entry == nullptr) {
      UnloadWordhoard();
      platform::FreeLibrary(module);
      throw TException(std::string("Get procaddress failed for: ") + name + " in " + kWordhoardKey + ".");
    }
    libraryEntries[kWordhoardKey + std::string(name)] = entry;
  }
  libraryHandles[kWordhoardKey] = module;
  return 0;
}

int UnloadWordhoard() {
  for (const auto& [key, module] : libraryHandles) platform::FreeLibrary(module);
  libraryHandles.clear();
  libraryEntries.clear();
  return 0;
}
