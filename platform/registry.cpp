#include "platform/registry.h"

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

#include "platform/filelock.h"
#include "platform/internal/nativepaths.h"
#include "platform/lasterror.h"
#include "platform/paths.h"

namespace platform {

namespace {

// Identity of the file as last read, to notice a change made by another writer.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder whose lock guards the file a path names: the real folder of the file a link leads
// to, else the path's own folder. Opening a folder follows the links in its path and the lock
// belongs to the folder itself, so every path to one file locks one folder; only a path that is
// itself a link needs resolving.
std::string LockFolder(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return FolderOf(path);
  using RealPath = std::unique_ptr<char, void (*)(void*)>;
  if (RealPath real(realpath(path.c_str(), nullptr), std::free); real) return FolderOf(real.get());
  return FolderOf(path);  // a link that leads nowhere: its own folder
}

// A key opened by a handle (or a root key): the root (an index into kRegRootNames), the path
// below it and the access granted; and the key in the tree that the path led to, kept while
// the tree is the one of that generation, so that a call on a handle walks no path.
struct OpenKey {
  size_t root = 0;
  std::vector<std::string> path;
  REGSAM access = 0;
  RegKey* found = nullptr;
  uint64_t generation = 0;
  // The index that would go on with the handle's enumeration of sub-keys or values (0: none).
  DWORD nextSubkey = 0;
  DWORD nextValue = 0;
};

std::optional<size_t> RootIndex(HKEY key) {
  switch (reinterpret_cast<uintptr_t>(key)) {
    case 0x80000000:
      return 0;
    case 0x80000001:
      return 1;
    case 0x80000002:
      return 2;
    case 0x80000003:
      return 3;
    case 0x80000005:
      return 4;
    default:
      return std::nullopt;
  }
}

class Registry {
 public:
  static Registry& Instance() {
    static Registry registry;
    return registry;
  }

  std::mutex mutex;

  void SetOverride(std::string path) {
    std::lock_guard<std::mutex> lock(mutex);
    override_ = std::move(path);
  }

  std::string Path() const {
    if (!override_.empty()) return override_;
    return EnvironmentPath();
  }

  std::string EnvironmentPath() const {
    const char* configured = std::getenv("QV_REGISTRY");
    if (configured != nullptr && *configured != '\0') return configured;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/quorvane/registry.reg";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::string(home) + "/.config/quorvane/registry.reg";
    return {};
  }

  // Brings the tree up to date with the file. Call with the mutex held. A read trusts the
  // file's stamp; a change (reread, under the folder lock) reads the file again whatever its
  // stamp, since another writer's file can show the same inode, size and time stamp (a freed
  // inode reused within the file system's time granularity) and its changes must not be lost.
  // Only the text is parsed again, and only when it differs from the one the tree holds.
  LONG Sync(bool reread = false) {
    // The file set for the process is used as it stands, without a copy.
    std::string fromEnvironment;
    if (override_.empty()) fromEnvironment = EnvironmentPath();
    const std::string& path = override_.empty() ? fromEnvironment : override_;
    if (path.empty()) {
      return Refuse<LONG>(ERROR_PATH_NOT_FOUND, "no registry file: set QV_REGISTRY, XDG_CONFIG_HOME or HOME",
                          ERROR_PATH_NOT_FOUND);
    }
    const FileStamp stamp = StampOf(path);
    if (!reread && path == path_ && stamp == stamp_ && state_ != State::kNone) {
      if (state_ == State::kGood) return ERROR_SUCCESS;
      SetLastError(error_, detail_);
      return error_;
    }
    std::string text;
    if (stamp.exists) {
      auto tooLarge = [&] {
        return Bad(ERROR_BADDB,
                   "registry file " + ShownPath(path) + " is larger than " + std::to_string(kRegMaxFileSize) +
                       " bytes; it is not read",
                   path, stamp);
      };
      if (static_cast<uintmax_t>(stamp.size) > kRegMaxFileSize) return tooLarge();
      if (!ReadNativeFile(path, text, kRegMaxFileSize)) {
        if (GetLastError() == static_cast<DWORD>(ERROR_FILE_TOO_LARGE))
          return tooLarge();  // it grew meanwhile
        return Bad(static_cast<LONG>(GetLastError()), GetLastErrorDetail(), path, stamp);
      }
    }
    if (state_ == State::kGood && path == path_ && text == text_) {
      stamp_ = stamp;
      return ERROR_SUCCESS;
    }
    RegKey top;
    RegParseError parseError;
    if (!ParseRegText(text, top, parseError)) {
      return Bad(ERROR_BADDB,
                 "registry file " + ShownPath(path) + ", line " + std::to_string(parseError.line) + ": " +
                     parseError.message,
                 path, stamp);
    }
    for (std::string_view root : kRegRootNames) top.Add(root);
    top_ = std::move(top);
    ++generation_;
    text_ = std::move(text);
    path_ = path;
    stamp_ = stamp;
    state_ = State::kGood;
    return ERROR_SUCCESS;
  }

  // True when the tree holds the file that calls use now, as last read or written.
  bool Current() const { return state_ == State::kGood && path_ == (override_.empty() ? EnvironmentPath() : override_); }

  // Writes the tree, changed in place since Sync, to the file. Call with the mutex held. When it
  // cannot be written the tree is dropped, so that the next call reads the file, still whole.
  LONG Commit() {
    std::string text = WriteRegText(top_);
    if (text.size() > kRegMaxFileSize) {
      Forget();
      return Refuse<LONG>(ERROR_FILE_TOO_LARGE,
                          "registry file " + ShownPath(path_) + " would grow past " +
                              std::to_string(kRegMaxFileSize) + " bytes; nothing was written",
                          ERROR_FILE_TOO_LARGE);
    }
    if (!ReplaceNativeFile(path_, text)) {
      Forget();
      return static_cast<LONG>(GetLastError());
    }
    text_ = std::move(text);
    stamp_ = StampOf(path_);
    return ERROR_SUCCESS;
  }

  // Drops the tree: the next call reads the file again. For a change that was not written or
  // stopped half-way.
  void Forget() {
    state_ = State::kNone;
    text_.clear();
    top_ = RegKey();
    ++generation_;
  }

  // The tree was changed in place: keys found before may be gone.
  void Changed() { ++generation_; }

  const std::string& path() const { return path_; }
  RegKey& top() { return top_; }

  HKEY AddHandle(OpenKey key) {
    const uintptr_t value = next_handle_;
    next_handle_ += 4;
    handles_.emplace_hint(handles_.end(), value, std::move(key));
    return reinterpret_cast<HKEY>(value);
  }
  bool CloseHandle(HKEY key) { return handles_.erase(reinterpret_cast<uintptr_t>(key)) > 0; }

  // The root or open key behind a handle, or null; valid while the mutex is held.
  OpenKey* Resolve(HKEY key) {
    if (const std::optional<size_t> root = RootIndex(key)) return &roots_[*root];
    auto it = handles_.find(reinterpret_cast<uintptr_t>(key));
    return it == handles_.end() ? nullptr : &it->second;
  }

  // The key of the tree that an open key's path leads to, or null when it is gone.
  RegKey* KeyOf(OpenKey& open) {
    if (open.found != nullptr && open.generation == generation_) return open.found;
    RegKey* key = top_.Find(kRegRootNames[open.root]);
    for (const std::string& part : open.path) {
      if (key == nullptr) break;
      key = key->Find(part);
    }
    open.found = key;
    open.generation = generation_;
    return key;
  }

 private:
  enum class State { kNone, kGood, kBad };

  LONG Bad(LONG error, std::string detail, const std::string& path, const FileStamp& stamp) {
    Forget();
    state_ = State::kBad;
    path_ = path;
    stamp_ = stamp;
    error_ = error;
    detail_ = std::move(detail);
    SetLastError(error_, detail_);
    return error_;
  }

  std::string override_;
  std::string path_;
  FileStamp stamp_;
  State state_ = State::kNone;
  LONG error_ = ERROR_SUCCESS;
  std::string detail_;
  std::string text_;  // the file's text that top_ was read from or written as
  RegKey top_;
  std::map<uintptr_t, OpenKey> handles_;
  uintptr_t next_handle_ = 0x51000;
  std::array<OpenKey, std::size(kRegRootNames)> roots_ = MakeRoots();
  uint64_t generation_ = 1;  // counts the trees and their changes

  static std::array<OpenKey, std::size(kRegRootNames)> MakeRoots() {
    std::array<OpenKey, std::size(kRegRootNames)> roots;
    for (size_t i = 0; i < roots.size(); ++i) {
      roots[i].root = i;
      roots[i].access = KEY_ALL_ACCESS;
    }
    return roots;
  }
};

// Cuts a sub-key text into checked components and appends them to path.
LONG AppendSubKey(std::vector<std::string>& path, const char* subKey) {
  if (subKey == nullptr || *subKey == '\0') return ERROR_SUCCESS;
  if (std::strchr(subKey, '\\') == nullptr) {  // one component, the usual case
    if (!IsValidRegKeyName(subKey)) return ERROR_BAD_PATHNAME;
    path.emplace_back(subKey);
    return ERROR_SUCCESS;
  }
  std::optional<std::vector<std::string>> parts = SplitRegPath(subKey, kRegMaxDepth);
  if (!parts) return ERROR_BAD_PATHNAME;
  for (std::string& part : *parts) {
    if (!IsValidRegKeyName(part)) return ERROR_BAD_PATHNAME;
    path.push_back(std::move(part));
  }
  return ERROR_SUCCESS;
}

// Runs a read on the key behind a handle, with the tree up to date.
template <class Read>
LONG ReadKey(HKEY handle, REGSAM needed, Read read) {
  Registry& registry = Registry::Instance();
  std::lock_guard<std::mutex> lock(registry.mutex);
  OpenKey* open = registry.Resolve(handle);
  if (open == nullptr) return ERROR_INVALID_HANDLE;
  if ((open->access & needed) != needed) return ERROR_ACCESS_DENIED;
  if (LONG rc = registry.Sync(); rc != ERROR_SUCCESS) return rc;
  const RegKey* key = registry.KeyOf(*open);
  if (key == nullptr) return ERROR_KEY_DELETED;
  return read(*key, *open);
}

// Runs an enumeration step (index of the handle's sub-keys or values, next naming which) like
// ReadKey, except that the step right after the one before on the same handle goes on from the
// tree as it stands, without a look at the file: a key must not change while it is enumerated
// (the system's own rule), and a call in between that looks at the file still brings the tree
// up to date. The root keys, which every thread shares, always look.
template <class Read>
LONG EnumerateKey(HKEY handle, REGSAM needed, DWORD OpenKey::*next, DWORD index, Read read) {
  Registry& registry = Registry::Instance();
  std::lock_guard<std::mutex> lock(registry.mutex);
  OpenKey* open = registry.Resolve(handle);
  if (open == nullptr) return ERROR_INVALID_HANDLE;
  if ((open->access & needed) != needed) return ERROR_ACCESS_DENIED;
  const bool goesOn = index > 0 && open->*next == index && !RootIndex(handle) && registry.Current();
  if (!goesOn) {
    if (LONG rc = registry.Sync(); rc != ERROR_SUCCESS) return rc;
  }
  const RegKey* key = registry.KeyOf(*open);
  if (key == nullptr) return ERROR_KEY_DELETED;
  const LONG rc = read(*key, *open);
  open->*next = rc == ERROR_SUCCESS ? index + 1 : 0;
  return rc;
}

// Runs a change on the tree, up to date under the folder lock, and writes it when the change
// reports one.
template <class Change>
LONG ChangeKey(HKEY handle, REGSAM needed, Change change) {
  Registry& registry = Registry::Instance();
  std::lock_guard<std::mutex> lock(registry.mutex);
  OpenKey* open = registry.Resolve(handle);
  if (open == nullptr) return ERROR_INVALID_HANDLE;
  if ((open->access & needed) != needed) return ERROR_ACCESS_DENIED;
  const std::string path = registry.Path();
  // The folder, not the file, is locked: the file itself is replaced by every write. A lock that
  // another process holds past the wait, or that cannot be taken, leaves the file unchanged.
  std::optional<FolderLock> folderLock;
  if (!path.empty()) {
    const std::string folder = LockFolder(path);
    folderLock.emplace(folder);
    if (!folderLock->Held() && (folderLock->Error() == static_cast<DWORD>(ERROR_FILE_NOT_FOUND) ||
                                folderLock->Error() == static_cast<DWORD>(ERROR_PATH_NOT_FOUND))) {
      std::error_code ignored;  // a folder that cannot be made shows as the lock's failure
      std::filesystem::create_directories(folder, ignored);
      folderLock.emplace(folder);
    }
    if (!folderLock->Held()) return static_cast<LONG>(folderLock->Error());
  }
  if (LONG rc = registry.Sync(/*reread=*/true); rc != ERROR_SUCCESS) return rc;
  RegKey* key = registry.KeyOf(*open);
  if (key == nullptr) return ERROR_KEY_DELETED;
  bool changed = false;
  const LONG rc = change(*key, *open, changed);
  if (!changed) return rc;
  registry.Changed();
  if (rc != ERROR_SUCCESS) {
    registry.Forget();
    return rc;
  }
  return registry.Commit();
}

// The last error and the result of a call that an exception stopped. The tree is dropped, since
// a change may have stopped half-way; the file is never written then.
LONG Stopped(LONG code, const char* what) noexcept {
  try {
    Registry& registry = Registry::Instance();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.Forget();
    SetLastError(static_cast<DWORD>(code), std::string("registry call stopped: ") + what);
  } catch (...) {
    SetLastError(static_cast<DWORD>(code));
  }
  return code;
}

// Runs a registry call so that no exception leaves it: running out of memory (a huge value, a
// damaged file) answers ERROR_NOT_ENOUGH_MEMORY, anything else ERROR_GEN_FAILURE.
template <class Call>
LONG Guarded(Call call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return Stopped(ERROR_NOT_ENOUGH_MEMORY, "not enough memory");
  } catch (const std::exception& e) {
    return Stopped(ERROR_GEN_FAILURE, e.what());
  } catch (...) {
    return Stopped(ERROR_GEN_FAILURE, "unknown failure");
  }
}

LONG CopyName(const std::string& text, char* name, DWORD* nameSize) {
  if (name == nullptr || nameSize == nullptr) return ERROR_INVALID_PARAMETER;
  if (text.size() + 1 > *nameSize) return ERROR_MORE_DATA;
  std::memcpy(name, text.c_str(), text.size() + 1);
  *nameSize = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

LONG CopyData(const RegValue& value, DWORD* type, BYTE* data, DWORD* dataSize) {
  if (type != nullptr) *type = value.type;
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  if (dataSize == nullptr) return ERROR_SUCCESS;
  const auto size = static_cast<DWORD>(value.data.size());
  if (data != nullptr && *dataSize < size) {
    *dataSize = size;
    return ERROR_MORE_DATA;
  }
  if (data != nullptr) std::memcpy(data, value.data.data(), size);
  *dataSize = size;
  return ERROR_SUCCESS;
}

// Opens or creates the key below handle; shared by RegOpenKeyEx and RegCreateKeyEx.
LONG OpenOrCreate(HKEY handle, const char* subKey, REGSAM access, bool create, HKEY* result,
                  DWORD* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  std::vector<std::string> relative;
  if (LONG rc = AppendSubKey(relative, subKey); rc != ERROR_SUCCESS) return rc;
  Registry& registry = Registry::Instance();
  OpenKey opened;
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    const OpenKey* target = registry.Resolve(handle);
    if (target == nullptr) return ERROR_INVALID_HANDLE;
    if (target->path.size() + relative.size() > kRegMaxDepth) return ERROR_BAD_PATHNAME;
    opened.root = target->root;
    opened.path.reserve(target->path.size() + relative.size());
    opened.path = target->path;
    opened.access = access;
  }
  const size_t below = opened.path.size();  // where the relative path starts
  opened.path.insert(opened.path.end(), std::make_move_iterator(relative.begin()),
                     std::make_move_iterator(relative.end()));

  {
    // One look at the file and one walk from the handle's key, under one hold of the mutex. A
    // create that finds its key changes nothing and opens it the same way; only a key to make
    // takes the change's lock and fresh read of the file.
    std::lock_guard<std::mutex> lock(registry.mutex);
    OpenKey* target = registry.Resolve(handle);
    if (target == nullptr) return ERROR_INVALID_HANDLE;
    if (create && (target->access & KEY_CREATE_SUB_KEY) != KEY_CREATE_SUB_KEY) return ERROR_ACCESS_DENIED;
    if (LONG rc = registry.Sync(); rc != ERROR_SUCCESS) return rc;
    RegKey* at = registry.KeyOf(*target);
    if (at == nullptr) return ERROR_KEY_DELETED;
    for (size_t i = below; at != nullptr && i < opened.path.size(); ++i) at = at->Find(opened.path[i]);
    if (at == nullptr && !create) return ERROR_FILE_NOT_FOUND;
    if (at != nullptr) {
      opened.found = at;
      opened.generation = target->generation;
      *result = registry.AddHandle(std::move(opened));
      if (disposition != nullptr) *disposition = REG_OPENED_EXISTING_KEY;
      return ERROR_SUCCESS;
    }
  }

  bool created = false;
  const LONG rc = ChangeKey(handle, KEY_CREATE_SUB_KEY, [&](RegKey& key, const OpenKey&, bool& changed) {
    RegKey* at = &key;
    for (size_t i = below; i < opened.path.size(); ++i) {
      RegKey* next = at->Find(opened.path[i]);
      if (next == nullptr) {
        next = &at->Add(opened.path[i]);
        created = true;
      }
      at = next;
    }
    changed = created;
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return rc;
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    *result = registry.AddHandle(std::move(opened));
  }
  if (disposition != nullptr) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result) {
  return Guarded([&]() -> LONG {
    if (options != 0) return ERROR_INVALID_PARAMETER;
    return OpenOrCreate(key, subKey, access, false, result, nullptr);
  });
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD /*reserved*/, char* /*keyClass*/, DWORD options,
                    REGSAM access, void* /*security*/, HKEY* result, DWORD* disposition) {
  return Guarded([&]() -> LONG {
    if (options != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
    return OpenOrCreate(key, subKey, access, true, result, disposition);
  });
}

LONG RegCloseKey(HKEY key) {
  return Guarded([&]() -> LONG {
    if (RootIndex(key)) return ERROR_SUCCESS;
    Registry& registry = Registry::Instance();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
  });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/, char* keyClass,
                  DWORD* classSize, void* /*lastWriteTime*/) {
  return Guarded([&]() -> LONG {
    return EnumerateKey(key, KEY_ENUMERATE_SUB_KEYS, &OpenKey::nextSubkey, index, [&](const RegKey& k, const OpenKey&) {
      if (index >= k.SubkeyCount()) return ERROR_NO_MORE_ITEMS;
      if (LONG rc = CopyName(k.SubkeyAt(index).name(), name, nameSize); rc != ERROR_SUCCESS) return rc;
      if (keyClass != nullptr && classSize != nullptr && *classSize > 0) *keyClass = '\0';
      if (classSize != nullptr) *classSize = 0;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* /*reserved*/, DWORD* type,
                  BYTE* data, DWORD* dataSize) {
  return Guarded([&]() -> LONG {
    return EnumerateKey(key, KEY_QUERY_VALUE, &OpenKey::nextValue, index, [&](const RegKey& k, const OpenKey&) {
      if (index >= k.values().size()) return ERROR_NO_MORE_ITEMS;
      const RegValue& value = k.values()[index];
      if (LONG rc = CopyName(value.name, name, nameSize); rc != ERROR_SUCCESS) return rc;
      return CopyData(value, type, data, dataSize);
    });
  });
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                     DWORD* dataSize) {
  return Guarded([&]() -> LONG {
    return ReadKey(key, KEY_QUERY_VALUE, [&](const RegKey& k, const OpenKey&) {
      const RegValue* value = k.FindValue(name == nullptr ? "" : name);
      if (value == nullptr) return ERROR_FILE_NOT_FOUND;
      return CopyData(*value, type, data, dataSize);
    });
  });
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD /*reserved*/, DWORD type, const BYTE* data,
                   DWORD dataSize) {
  return Guarded([&]() -> LONG {
    const std::string valueName = name == nullptr ? "" : name;
    if (!IsValidRegValueName(valueName) || (data == nullptr && dataSize > 0)) return ERROR_INVALID_PARAMETER;
    RegValue value{valueName, type,
                   std::string(reinterpret_cast<const char*>(data), data == nullptr ? 0 : dataSize)};
    return ChangeKey(key, KEY_SET_VALUE, [&](RegKey& k, const OpenKey&, bool& changed) {
      const RegValue* old = k.FindValue(value.name);
      changed = old == nullptr || old->type != value.type || old->data != value.data;
      if (changed) k.SetValue(std::move(value));
      return ERROR_SUCCESS;
    });
  });
}

LONG RegDeleteValue(HKEY key, const char* name) {
  return Guarded([&]() -> LONG {
    return ChangeKey(key, KEY_SET_VALUE, [&](RegKey& k, const OpenKey&, bool& changed) {
      changed = k.RemoveValue(name == nullptr ? "" : name);
      return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
  });
}

LONG RegDeleteKey(HKEY key, const char* subKey) {
  return Guarded([&]() -> LONG {
    std::vector<std::string> path;
    if (subKey == nullptr || *subKey == '\0') return ERROR_BAD_PATHNAME;
    if (LONG rc = AppendSubKey(path, subKey); rc != ERROR_SUCCESS) return rc;
    return ChangeKey(key, 0, [&](RegKey& k, const OpenKey&, bool& changed) {
      RegKey* parent = &k;
      for (size_t i = 0; i + 1 < path.size() && parent != nullptr; ++i) parent = parent->Find(path[i]);
      const RegKey* victim = parent == nullptr ? nullptr : parent->Find(path.back());
      if (victim == nullptr) return ERROR_FILE_NOT_FOUND;
      if (victim->SubkeyCount() != 0) return ERROR_ACCESS_DENIED;
      changed = parent->Remove(path.back());
      return ERROR_SUCCESS;
    });
  });
}

LONG RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* /*reserved*/, DWORD* subKeys,
                     DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength,
                     DWORD* maxValueLength, DWORD* /*securityDescriptor*/, void* /*lastWriteTime*/) {
  return Guarded([&]() -> LONG {
    return ReadKey(key, KEY_QUERY_VALUE, [&](const RegKey& k, const OpenKey&) {
      DWORD longestKey = 0;
      DWORD longestName = 0;
      DWORD longestData = 0;
      for (size_t i = 0; i < k.SubkeyCount(); ++i)
        longestKey = std::max(longestKey, static_cast<DWORD>(k.SubkeyAt(i).name().size()));
      for (const RegValue& value : k.values()) {
        longestName = std::max(longestName, static_cast<DWORD>(value.name.size()));
        longestData = std::max(longestData, static_cast<DWORD>(value.data.size()));
      }
      if (keyClass != nullptr && classSize != nullptr && *classSize > 0) *keyClass = '\0';
      if (classSize != nullptr) *classSize = 0;
      if (subKeys != nullptr) *subKeys = static_cast<DWORD>(k.SubkeyCount());
      if (maxSubKeyLength != nullptr) *maxSubKeyLength = longestKey;
      if (maxClassLength != nullptr) *maxClassLength = 0;
      if (values != nullptr) *values = static_cast<DWORD>(k.values().size());
      if (maxValueNameLength != nullptr) *maxValueNameLength = longestName;
      if (maxValueLength != nullptr) *maxValueLength = longestData;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, std::string& name) {
  return Guarded([&]() -> LONG {
    return EnumerateKey(key, KEY_ENUMERATE_SUB_KEYS, &OpenKey::nextSubkey, index, [&](const RegKey& k, const OpenKey&) {
      if (index >= k.SubkeyCount()) return ERROR_NO_MORE_ITEMS;
      name = k.SubkeyAt(index).name();
      return ERROR_SUCCESS;
    });
  });
}

LONG RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type, std::string* data) {
  return Guarded([&]() -> LONG {
    return EnumerateKey(key, KEY_QUERY_VALUE, &OpenKey::nextValue, index, [&](const RegKey& k, const OpenKey&) {
      if (index >= k.values().size()) return ERROR_NO_MORE_ITEMS;
      const RegValue& value = k.values()[index];
      name = value.name;
      if (type != nullptr) *type = value.type;
      if (data != nullptr) *data = value.data;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD* type, std::string* data) {
  return Guarded([&]() -> LONG {
    return ReadKey(key, KEY_QUERY_VALUE, [&](const RegKey& k, const OpenKey&) {
      const RegValue* value = k.FindValue(name == nullptr ? "" : name);
      if (value == nullptr) return ERROR_FILE_NOT_FOUND;
      if (type != nullptr) *type = value->type;
      if (data != nullptr) *data = value->data;
      return ERROR_SUCCESS;
    });
  });
}

std::string RegistryFile() {
  Registry& registry = Registry::Instance();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.Path();
}

void SetRegistryFile(std::string path) { Registry::Instance().SetOverride(std::move(path)); }

}  // namespace platform
