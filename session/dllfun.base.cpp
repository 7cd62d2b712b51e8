// QVBase's initialisation check, coded texts, process-wide objects and their teardown.
#include "session/dllfun.h"

#include <utility>

#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "session/alivethread.h"
#include "session/hosttexts.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"

namespace {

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
    err = globals::kNotInited;
    return kResultFailed;
  }
  if (!StoreIsReady()) {
    err = kStoreNotInited;
    return kResultFailed;
  }
  if (needOnline && g_SysInfo->UserInfo.GetStatus() != userstatus::kOnline) {
    err = CodedText("BAS0001");
    return kResultNotOnline;
  }
  err.clear();
  return kResultOk;
}

std::string CodedText(const char* code) {
  try {
    std::string text = FormatCodedMessage(code);
    if (text != code) return text;
  } catch (...) {
    // The language library cannot answer (it is being rebuilt, or none is loaded).
  }
  return hosttexts::Of(code);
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
