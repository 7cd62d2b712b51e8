#include "tests/bridges/qvcrypt_fixture.h"
#include "bridges/basedlls.h"
#include "bridges/storeclient.h"
#include "sysinfo/storekeys.h"
#include "tests/support/tessera.h"

namespace qvcrypt_wrapper_test {

struct EditionScope::State {
  testsupport::StoreInstallation installation{kAppName};
};

EditionScope::EditionScope() : state_(std::make_unique<State>()) {
  state_->installation.PutLibrary(QV_TESSERA);
  state_->installation.LinkFile(QVCRYPT_LIBRARY, "bin/QVCrypt.so");
  state_->installation.LinkFile(QV_QVCOM, "bin/QVCom.so");
  LoadBaseDlls(kAppName);
}

EditionScope::~EditionScope() { ResetStoreLibraryForTests(); }

void* EditionScope::Module() const { return g_hQVCrypt; }

void EditionScope::SetSessionCertificate(TQVCrypt&, const std::string& cert) const {
  StoreSetString(storekeys::kUserCert, cert);
}

}  // namespace qvcrypt_wrapper_test
