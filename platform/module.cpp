#include "platform/module.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/internal/nativepaths.h"
#include "platform/lasterror.h"
#include "platform/ordinal.h"
#include "platform/paths.h"

namespace platform {

namespace {

struct Loaded {
  std::string path;
  int loads = 0;
};

// The libraries loaded through LoadLibrary, so that a stale or foreign handle is refused
// instead of reaching dlsym or dlclose.
class Modules {
 public:
  // Never destroyed: a library's teardown run at the process's end (QVBase unloading the
  // language library) may still release modules after the static objects are gone.
  static Modules& Instance() {
    static Modules* const modules = new Modules;
    return *modules;
  }

  void Add(void* handle, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    Loaded& loaded = loaded_[handle];
    loaded.path = path;
    ++loaded.loads;
  }

  // The library's path, or false when the handle is not loaded.
  bool Find(void* handle, std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = loaded_.find(handle);
    if (it == loaded_.end()) return false;
    path = it->second.path;
    return true;
  }

  // Counts one release down; false when the handle is not loaded.
  bool Release(void* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = loaded_.find(handle);
    if (it == loaded_.end()) return false;
    if (--it->second.loads == 0) loaded_.erase(it);
    return true;
  }

 private:
  std::mutex mutex_;
  std::map<void*, Loaded> loaded_;
};

// The entry points that GetProcAddress answers as missing: file name and symbol.
class HiddenEntryPoints {
 public:
  static HiddenEntryPoints& Instance() {
    static HiddenEntryPoints* const hidden = new HiddenEntryPoints;
    return *hidden;
  }

  void Hide(std::string fileName, std::string symbol) {
    std::lock_guard<std::mutex> lock(mutex_);
    hidden_.emplace(std::move(fileName), std::move(symbol));
    any_.store(true, std::memory_order_release);
  }
  void Show(const std::string& fileName, const std::string& symbol) {
    std::lock_guard<std::mutex> lock(mutex_);
    hidden_.erase({fileName, symbol});
    any_.store(!hidden_.empty(), std::memory_order_release);
  }
  bool Hidden(const std::string& path, const std::string& symbol) {
    if (!any_.load(std::memory_order_acquire)) return false;
    const std::string fileName = path.substr(path.rfind('/') + 1);
    std::lock_guard<std::mutex> lock(mutex_);
    return hidden_.count({fileName, symbol}) != 0;
  }

 private:
  std::mutex mutex_;
  std::set<std::pair<std::string, std::string>> hidden_;
  std::atomic<bool> any_{false};
};

// The exported symbol of an entry point: its name, or "qv_ordinal_<n>" for MAKEINTRESOURCE(n).
std::string SymbolOf(const char* name) {
  if (!IS_INTRESOURCE(name)) return name;
  return QV_ORDINAL_PREFIX + std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
}

// True when the symbol's address lies in the library itself, not in one it depends on.
bool BelongsTo(void* handle, void* symbol) {
  link_map* map = nullptr;
  Dl_info info;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return false;
  if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return false;
  return std::string(info.dli_fname) == map->l_name;
}

}  // namespace

HMODULE LoadLibrary(const char* path) { return LoadLibraryEx(path, nullptr, 0); }

HMODULE LoadLibraryEx(const char* path, HANDLE file, DWORD flags) {
  if (path == nullptr || *path == '\0') return Refuse<HMODULE>(ERROR_INVALID_PARAMETER, "no library path");
  if (file != nullptr || (flags & ~LOAD_WITH_ALTERED_SEARCH_PATH) != 0) {
    return Refuse<HMODULE>(ERROR_INVALID_PARAMETER, std::string("unsupported arguments loading ") + path);
  }
  std::string native;
  if (!NativePath(path, native)) return nullptr;
  if (native.front() != '/') {
    return Refuse<HMODULE>(ERROR_BAD_PATHNAME,
                           std::string("a library is loaded from an absolute path only, not ") + path);
  }
  struct stat st;
  if (stat(native.c_str(), &st) != 0)
    return Refuse<HMODULE>(ERROR_MOD_NOT_FOUND, "no library file " + ShownPath(native));
  if (!S_ISREG(st.st_mode))
    return Refuse<HMODULE>(ERROR_BAD_EXE_FORMAT, ShownPath(native) + " is not a library file");

  dlerror();
  void* handle = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    const std::string reason = error != nullptr ? error : "unknown reason";
    DWORD code = ERROR_BAD_EXE_FORMAT;
    if (reason.find("undefined symbol") != std::string::npos) {
      code = ERROR_PROC_NOT_FOUND;
    } else if (reason.find("cannot open shared object file") != std::string::npos) {
      code = ERROR_MOD_NOT_FOUND;  // a library it needs is missing
    }
    return Refuse<HMODULE>(code, "cannot load " + ShownPath(native) + ": " + reason);
  }
  Modules::Instance().Add(handle, ShownPath(native));
  SetLastError(ERROR_SUCCESS);
  return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  void* handle = module;
  std::string path;
  if (!Modules::Instance().Find(handle, path)) {
    return Refuse<FARPROC>(ERROR_INVALID_HANDLE, "the module is not loaded");
  }
  std::string what;
  if (IS_INTRESOURCE(name)) {
    const auto ordinal = static_cast<unsigned>(reinterpret_cast<uintptr_t>(name));
    if (ordinal == 0) {
      return Refuse<FARPROC>(ERROR_INVALID_PARAMETER, "ordinal 0 does not exist");
    }
    what = "ordinal " + std::to_string(ordinal);
  } else {
    what = "entry point " + std::string(name);
  }
  const std::string symbol = SymbolOf(name);
  dlerror();
  void* address = HiddenEntryPoints::Instance().Hidden(path, symbol) ? nullptr : dlsym(handle, symbol.c_str());
  if (address == nullptr || !BelongsTo(handle, address)) {
    return Refuse<FARPROC>(ERROR_PROC_NOT_FOUND, what + " is not exported by " + path);
  }
  return reinterpret_cast<FARPROC>(address);
}

std::string LibraryFileOf(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  std::string text;
  if (!PathText(info.dli_fname, text)) return {};
  return text;
}

BOOL PinLibraryOf(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return Refuse<BOOL>(ERROR_MOD_NOT_FOUND, "no loaded library holds the address");
  }
  // By the name the loader knows it, asking for no new load: the library loaded already, marked
  // never to be unloaded.
  void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  if (handle == nullptr) return Refuse<BOOL>(ERROR_MOD_NOT_FOUND, "the address is in no loaded library");
  dlclose(handle);  // the count this dlopen added; the mark stays
  return TRUE;
}

void HideEntryPoint(const char* fileName, const char* name) {
  if (fileName == nullptr || name == nullptr) return;
  HiddenEntryPoints::Instance().Hide(fileName, SymbolOf(name));
}

void ShowEntryPoint(const char* fileName, const char* name) {
  if (fileName == nullptr || name == nullptr) return;
  HiddenEntryPoints::Instance().Show(fileName, SymbolOf(name));
}

BOOL FreeLibrary(HMODULE module) {
  void* handle = module;
  if (!Modules::Instance().Release(handle)) {
    return Refuse<BOOL>(ERROR_INVALID_HANDLE, "the module is not loaded");
  }
  dlclose(handle);
  return TRUE;
}

}  // namespace platform
