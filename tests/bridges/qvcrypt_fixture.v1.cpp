/*
 * QVBaseV1 EditionScope: it holds no state, builds over the loaded library's own handle, and only
 * asserts that the card's certificate already is the one wanted.
 */
#include "tests/bridges/qvcrypt_fixture.h"

namespace qvcrypt_wrapper_test {

struct EditionScope::State {};

EditionScope::EditionScope() = default;
EditionScope::~EditionScope() = default;

void* EditionScope::Module() const { return qvcrypt_test::Crypt().module; }

void EditionScope::SetSessionCertificate(TQVCrypt& crypt, const std::string& cert) const {
  ASSERT_EQ(crypt.ReadCert(), cert) << "the session's certificate is the card's in QVBaseV1";
}

}  // namespace qvcrypt_wrapper_test
