/*
 * Edition without a library loader: the wrapper runs directly over the loaded bank's own module.
 */
#include "tests/support/qvcom_fixture.h"

namespace qvcom_wrapper_test {

struct EditionScope::State {};

EditionScope::EditionScope() = default;
EditionScope::~EditionScope() = default;

void* EditionScope::Module() const { return Bank().Module(); }

}  // namespace qvcom_wrapper_test
