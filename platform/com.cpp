/*
 * Runs COM inside the process, with state kept per thread and per process. A thread-local count of
 * CoInitialize calls gates every call except RevokeActiveObject. A ProgID is turned into a CLSID
 * through the registry. CoCreateInstance reads the class's InprocServer32 path, asks Servers for
 * that library's DllGetClassObject (cached by path under a mutex), gets the IClassFactory from it
 * and creates the object through it. RunningObjects keeps registered objects in a vector, earliest
 * first, behind its own mutex. Both singletons are allocated once and never freed.
 */
#include "platform/com.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "text/ascii.h"

#include "platform/internal/com.h"
#include "platform/lasterror.h"
#include "platform/module.h"
#include "platform/registry.h"

namespace platform {

namespace detail {

// The 39-character limit and the allowed set (letters, digits, '.', '_') are checked byte by byte,
// so "Viewer.Doc_2" passes while "a-b" or an empty text fails.
bool IsProgId(std::string_view progId) {
  if (progId.empty() || progId.size() > 39) return false;
  for (char c : progId) {
    if (!ascii::IsLetter(c) && !ascii::IsDigit(c) && c != '.' && c != '_') return false;
  }
  return true;
}

std::string ProgIdClassKey(std::string_view progId) { return std::string(progId) + "\\CLSID"; }

// GuidText gives the upper-case braced form, so the key reads like "CLSID\{...}" with the same
// text RegisterInprocServer writes.
std::string ClassKey(REFCLSID clsid) { return "CLSID\\" + GuidText(clsid); }

}  // namespace detail

namespace {

// Each thread has its own count. Every CoInitialize with a null reserved adds one, and
// CoUninitialize takes one back, never going below zero.
thread_local int t_initialised = 0;

bool Initialised() { return t_initialised > 0; }

// The default value of a key below HKEY_CLASSES_ROOT, without the text's final NUL; false when
// the key or the value is missing or not a text.
bool ReadClassesText(const std::string& subKey, std::string& text) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  std::string data;
  const LONG read = RegQueryValueEx(key, nullptr, &type, &data);
  // The key is closed before the result is examined, so it is closed on every path.
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return false;
  while (!data.empty() && data.back() == '\0') data.pop_back();
  text = std::move(data);
  return true;
}

// The ASCII text of a UTF-16 text that holds ASCII only.
bool AsciiText(LPCOLESTR text, std::string& out) {
  out.clear();
  for (; *text != u'\0'; ++text) {
    // A UTF-16 unit of 0x80 or above makes the whole text fail. On false, out may already hold the
    // ASCII prefix read so far.
    if (*text >= 0x80) return false;
    out += static_cast<char>(*text);
  }
  return true;
}

// The in-process servers loaded so far, by path, each with its DllGetClassObject. Never
// destroyed: objects of a server may still be released at the process's end.
class Servers {
 public:
  static Servers& Instance() {
    static Servers* const servers = new Servers;
    return *servers;
  }

  // The lock is held across LoadLibrary, so concurrent first requests for one path load it only
  // once. Entries are keyed by the exact path text.
  HRESULT ClassObjectEntry(const std::string& path, DllGetClassObjectFn*& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = entries_.find(path);
    if (found == entries_.end()) {
      HMODULE module = LoadLibrary(path.c_str());
      if (module == nullptr) return HRESULT_FROM_WIN32(GetLastError());
      auto* function = reinterpret_cast<DllGetClassObjectFn*>(GetProcAddress(module, "DllGetClassObject"));
      if (function == nullptr) {
        // A library without the entry point is freed and not cached, so the next request tries
        // loading it again.
        FreeLibrary(module);
        return CO_E_ERRORINDLL;
      }
      // Entries are never erased, so the module handle stays loaded for the life of the process.
      found = entries_.emplace(path, function).first;
    }
    entry = found->second;
    return S_OK;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, DllGetClassObjectFn*> entries_;
};

struct RunningEntry {
  DWORD registration;
  CLSID clsid;
  IUnknown* object;
  bool strong;
};

// The running-object table. Never destroyed, for the same reason as the servers.
class RunningObjects {
 public:
  static RunningObjects& Instance() {
    static RunningObjects* const table = new RunningObjects;
    return *table;
  }

  DWORD Register(IUnknown* object, REFCLSID clsid, bool strong) {
    // A strong entry takes its own reference before the lock is taken; Revoke gives that reference
    // back.
    if (strong) object->AddRef();
    std::lock_guard<std::mutex> lock(mutex_);
    // The counter is pre-incremented, so the first registration is 1 and 0 is never handed out.
    const DWORD registration = ++last_;
    entries_.push_back({registration, clsid, object, strong});
    return registration;
  }

  IUnknown* Find(REFCLSID clsid) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const RunningEntry& entry : entries_) {
      if (entry.clsid == clsid) {
        // The reference is taken while the lock is held. Revoke releases a strong entry only after
        // erasing it under this lock, so a found strong object is still alive here.
        entry.object->AddRef();
        return entry.object;
      }
    }
    return nullptr;
  }

  bool Revoke(DWORD registration) {
    RunningEntry removed{};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = std::find_if(entries_.begin(), entries_.end(),
                                [&](const RunningEntry& entry) { return entry.registration == registration; });
      if (found == entries_.end()) return false;
      // The entry is copied out before erasing, so its object can still be released after the lock
      // is dropped.
      removed = *found;
      entries_.erase(found);
    }
    // Released outside the lock: the object's end may revoke or register other entries.
    if (removed.strong) removed.object->Release();
    return true;
  }

 private:
  std::mutex mutex_;
  DWORD last_ = 0;
  std::vector<RunningEntry> entries_;
};

}  // namespace

HRESULT CoInitialize(void* reserved) {
  // A non-null reserved is refused before the count moves, so that call adds nothing to the count.
  if (reserved != nullptr) return E_INVALIDARG;
  // Post-increment: a count of 0 becomes 1 and answers S_OK; a count of 1 becomes 2 and answers
  // S_FALSE.
  return t_initialised++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (t_initialised > 0) --t_initialised;
}

std::string GuidText(REFGUID guid) {
  // 38 characters plus the NUL. Data1 to Data3 are printed as numbers, matching ParseGuid, which
  // reads them most significant byte first.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return text;
}

bool ParseGuid(std::string_view text, GUID& guid) {
  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}": sixteen bytes of two hexadecimal digits each, the
  // dashes at 9, 14, 19 and 24.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  uint8_t bytes[16];
  size_t at = 1;
  // at starts after '{'. Bytes 0–3 fill positions 1–8, so a dash is due at 9 before byte 4, and so
  // on. After 16 bytes and 4 dashes at is 1+32+4 = 37, the position of '}'.
  for (int i = 0; i < 16; ++i) {
    if (at == 9 || at == 14 || at == 19 || at == 24) {
      if (text[at] != '-') return false;
      ++at;
    }
    unsigned value = 0;
    const char* digits = text.data() + at;
    const auto [end, status] = std::from_chars(digits, digits + 2, value, 16);
    // The end check rejects a pair like "1g", where only one hexadecimal digit is read. from_chars
    // accepts either letter case.
    if (status != std::errc() || end != digits + 2) return false;
    at += 2;
    bytes[i] = static_cast<uint8_t>(value);
  }
  if (at != 37) return false;
  // "{01020304-0506-0708-...}" yields Data1 0x01020304, Data2 0x0506 and Data3 0x0708; the last
  // eight bytes go into Data4 in text order.
  guid.Data1 = (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3];
  guid.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
  std::copy(bytes + 8, bytes + 16, guid.Data4);
  return true;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (text == nullptr || clsid == nullptr) return E_INVALIDARG;
  std::string ascii;
  if (!AsciiText(text, ascii) || !ParseGuid(ascii, *clsid)) return CO_E_CLASSSTRING;
  return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size) {
  const std::string text = GuidText(guid);
  // size counts OLECHARs including the NUL, so it must be at least 39; 38 or less answers 0 and
  // writes nothing.
  if (buffer == nullptr || size <= static_cast<int>(text.size())) return 0;
  for (size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<OLECHAR>(text[i]);
  buffer[text.size()] = u'\0';
  return static_cast<int>(text.size()) + 1;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
  if (progId == nullptr || clsid == nullptr) return E_INVALIDARG;
  // The argument checks come first, so null pointers answer E_INVALIDARG even on a thread that has
  // not initialised.
  if (!Initialised()) return CO_E_NOTINITIALIZED;
  std::string name;
  std::string text;
  if (!AsciiText(progId, name) || !detail::IsProgId(name)) return CO_E_CLASSSTRING;
  // A ProgID that is not registered and a registered value that does not parse both answer
  // CO_E_CLASSSTRING.
  if (!ReadClassesText(detail::ProgIdClassKey(name), text) || !ParseGuid(text, *clsid)) return CO_E_CLASSSTRING;
  return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  // Checked first, so *object can be cleared before any later failure returns.
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!Initialised()) return CO_E_NOTINITIALIZED;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  std::string path;
  // Only the CLSCTX_INPROC_SERVER bit matters: CLSCTX_ALL (0x17) and CLSCTX_SERVER (0x15) pass,
  // CLSCTX_LOCAL_SERVER (0x4) alone answers REGDB_E_CLASSNOTREG.
  if ((context & CLSCTX_INPROC_SERVER) == 0 || !ReadClassesText(detail::ClassKey(clsid) + "\\InprocServer32", path)) {
    return REGDB_E_CLASSNOTREG;
  }
  DllGetClassObjectFn* entry = nullptr;
  const HRESULT loaded = Servers::Instance().ClassObjectEntry(path, entry);
  if (FAILED(loaded)) return loaded;
  ComPtr<IClassFactory> factory;
  const HRESULT got = entry(clsid, IID_IClassFactory, factory.PutVoid());
  if (FAILED(got)) return got;
  // A server that answers success without handing out a factory gets E_UNEXPECTED.
  if (!factory) return E_UNEXPECTED;
  return factory->CreateInstance(nullptr, iid, object);
}

HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* registration) {
  // flags of 0 (strong) and 1 (weak) are the only accepted values.
  if (object == nullptr || registration == nullptr || flags > ACTIVEOBJECT_WEAK) return E_INVALIDARG;
  if (!Initialised()) return CO_E_NOTINITIALIZED;
  *registration = RunningObjects::Instance().Register(object, clsid, flags == ACTIVEOBJECT_STRONG);
  return S_OK;
}

HRESULT GetActiveObject(REFCLSID clsid, void* reserved, IUnknown** object) {
  if (object == nullptr || reserved != nullptr) return E_INVALIDARG;
  *object = nullptr;
  if (!Initialised()) return CO_E_NOTINITIALIZED;
  *object = RunningObjects::Instance().Find(clsid);
  return *object == nullptr ? MK_E_UNAVAILABLE : S_OK;
}

HRESULT RevokeActiveObject(DWORD registration, void* reserved) {
  if (reserved != nullptr) return E_INVALIDARG;
  // No initialisation check is made, and a number already revoked answers E_INVALIDARG, as a
  // second revoke of one number does.
  return RunningObjects::Instance().Revoke(registration) ? S_OK : E_INVALIDARG;
}

}  // namespace platform
