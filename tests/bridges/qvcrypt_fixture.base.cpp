/*
 * QVBase edition of EditionScope: it keeps a BaseDllsScope for kAppName loaded for its whole life,
 * hands back the loader's g_hQVCrypt as the module, and writes session certificates into the
 * store.
 */
#include "tests/bridges/qvcrypt_fixture.h"
#include "bridges/basedlls.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "tests/bridges/basedllsscope.h"

namespace qvcrypt_wrapper_test {

struct EditionScope::State {
  testsupport::BaseDllsScope libraries{kAppName};
};

EditionScope::EditionScope() : state_(std::make_unique<State>()) {}

EditionScope::~EditionScope() = default;

void* EditionScope::Module() const { return g_hQVCrypt; }

void EditionScope::SetSessionCertificate(TQVCrypt&, const std::string& cert) const {
  StoreSetString(storekeys::kUserCert, cert);
}

}  // namespace qvcrypt_wrapper_test
