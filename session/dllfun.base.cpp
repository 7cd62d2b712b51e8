// What the bodies share: the initialisation check, the result buffers, the process-wide objects
// and their teardown.
#include "session/dllfun.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "session/alivethread.h"
#include "session/loginlock.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"

namespace {

constexpr char kNotInited[] = "BAS0000 System has not been inited.";
constexpr char kStoreNotInited[] = "BAS0000 System TESSERA has not been inited.";

// The library's shares of the two wrappers.
struct Wrappers {
  std::shared_ptr<TQVCrypt> crypt;
  std::shared_ptr<TQVCom> com;
};

// Made when the library loads, so that it is destroyed only after the teardown at unload, which
// empties it (a static made later would be gone before that teardown runs).
constinit Wrappers g_LibraryWrappers;

Wrappers& LibraryWrappers() { return g_LibraryWrappers; }

}  // namespace

int CheckInited(bool needOnline, std::string& err) {
  if (g_QVCom == nullptr || g_QVCrypt == nullptr || g_SysProperty == nullptr || g_SysInfo == nullptr) {
    err = kNotInited;
    return kResultFailed;
  }
  if (!StoreIsReady()) {
    err = kStoreNotInited;
    return kResultFailed;
  }
  if (needOnline && g_SysInfo->UserInfo.GetStatus() != 1) {
    err = FormatCodedMessage("BAS0001");
    return kResultNotOnline;
  }
  err.clear();
  return kResultOk;
}

std::string CodedText(const char* code) {
  try {
    return FormatCodedMessage(code);
  } catch (...) {
    return code;
  }
}

int CheckLoginLock(const LoginLockHold& hold, std::string& err) {
  if (hold.Taken()) return kResultOk;
  err = CodedText("BAS0013");
  return kResultFailed;
}

void AllocOutBuffer(char** out, int* outLen, const std::string& text) {
  char* buffer = nullptr;
  if (out != nullptr && outLen != nullptr && text.size() < static_cast<size_t>(INT_MAX)) {
    buffer = new (std::nothrow) char[text.size() + 1]();
  }
  if (buffer == nullptr) throw TException(FormatCodedMessage("BAS0009"));
  std::memcpy(buffer, text.data(), text.size());
  *out = buffer;
  *outLen = static_cast<int>(text.size());
}

int DoFreeBuffer(void* buf) {
  delete[] static_cast<char*>(buf);
  return kResultOk;
}

void SetWrappers(std::shared_ptr<TQVCrypt> crypt, std::shared_ptr<TQVCom> com) {
  Wrappers& wrappers = LibraryWrappers();
  wrappers.com = std::move(com);
  wrappers.crypt = std::move(crypt);
  g_QVCrypt = wrappers.crypt.get();
  g_QVCom = wrappers.com.get();
}

std::shared_ptr<TQVCom> SharedCom() { return LibraryWrappers().com; }

std::shared_ptr<TQVCrypt> SharedCrypt() { return LibraryWrappers().crypt; }

int ReleaseGlobals(bool unloading) {
  EndAliveThread(unloading);
  SetWrappers(nullptr, nullptr);
  delete std::exchange(g_SysProperty, nullptr);
  // SysInfo destroys its parts in the reverse order of their making: TLocalInfo first,
  // TBaseInfo last.
  delete std::exchange(g_SysInfo, nullptr);
  UnloadWordhoard();
  return 1;
}
