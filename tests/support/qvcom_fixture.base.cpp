/*
 * Builds the wrapper through the library loader: the base-library scope for kAppName lives as long
 * as the EditionScope, and Module returns the QVCom handle it publishes.
 */
#include "bridges/basedlls.h"
#include "tests/bridges/basedllsscope.h"
#include "tests/support/qvcom_fixture.h"

namespace qvcom_wrapper_test {

struct EditionScope::State {
  testsupport::BaseDllsScope libraries{kAppName};
};

EditionScope::EditionScope() : state_(std::make_unique<State>()) {}

EditionScope::~EditionScope() = default;

void* EditionScope::Module() const { return g_hQVCom; }

}  // namespace qvcom_wrapper_test
