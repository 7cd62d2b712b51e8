// The outside libraries loaded as QVBase loads them, for the wrappers' tests: a temporary
// installation holding the store (tessera), QVCrypt and QVCom, the libraries loaded by the
// library loader (LoadBaseDlls), which publishes g_hQVCrypt and g_hQVCom and their store keys.
// QVCrypt and QVCom are links to the tests' own loaded copies, so the loader's handles are those
// copies. QVBase only.
#pragma once

#include <string>

#include "bridges/basedlls.h"
#include "bridges/storeclient.h"
#include "tests/support/installation.h"

namespace testsupport {

class BaseDllsScope {
 public:
  explicit BaseDllsScope(const std::string& appName) : installation_(appName) {
    installation_.WithStore().WithCrypt().WithComm();
    LoadBaseDlls(appName);
  }
  ~BaseDllsScope() { ResetStoreLibraryForTests(); }
  BaseDllsScope(const BaseDllsScope&) = delete;
  BaseDllsScope& operator=(const BaseDllsScope&) = delete;

 private:
  Installation installation_;
};

}  // namespace testsupport
