/*
 * EditionScope keeps a BaseDllsScope built with kAppName alive for its own lifetime; Module
 * returns the global g_hQVCom, not anything the scope stores.
 */
#include "tests/bridges/qvcom_fixture.h"
#include "bridges/basedlls.h"
#include "tests/bridges/basedllsscope.h"

namespace qvcom_wrapper_test {

struct EditionScope::State {
  testsupport::BaseDllsScope libraries{kAppName};
};

EditionScope::EditionScope() : state_(std::make_unique<State>()) {}

EditionScope::~EditionScope() = default;

void* EditionScope::Module() const { return g_hQVCom; }

}  // namespace qvcom_wrapper_test
