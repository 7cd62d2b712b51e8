#include "tests/bridges/qvcrypt_fixture.h"
#include "bridges/storeclient.h"
#include "sysinfo/storekeys.h"
#include "tests/support/tessera.h"

namespace qvcrypt_wrapper_test {

struct EditionScope::State {
  testsupport::StoreInstallation installation{kAppName};
};

EditionScope::EditionScope() : state_(std::make_unique<State>()) {
  state_->installation.PutLibrary(QV_TESSERA);
  InitStoreLibrary(kAppName);
  // What the library loader does once it has loaded QVCrypt.
  StoreSetPointer(storekeys::kBaseDllQVCrypt, qvcrypt_test::Crypt().module);
}

EditionScope::~EditionScope() { ResetStoreLibraryForTests(); }

void EditionScope::SetSessionCertificate(TQVCrypt&, const std::string& cert) const {
  StoreSetString(storekeys::kUserCert, cert);
}

}  // namespace qvcrypt_wrapper_test
