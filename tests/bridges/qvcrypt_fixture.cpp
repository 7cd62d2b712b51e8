/*
 * Builds each test's wrapper in a fixed order. The constructor checks that the library is loaded,
 * resets its counts and state, writes a fresh card, points the library at that card's folder, and
 * only then builds TQVCrypt over the edition's module. The destructor frees the wrapper before it
 * resets the library.
 */
#include "tests/bridges/qvcrypt_fixture.h"

#include <stdexcept>

#include "platform/codepage.h"

namespace qvcrypt_wrapper_test {

QVCryptWrapperTest::QVCryptWrapperTest() {
  if (q.module == nullptr) throw std::runtime_error("QVCrypt.so cannot be loaded");
  q.reset();
  WriteCard({.number = qvcrypt_test::kCardNumber, .pin = qvcrypt_test::kPin});
  q.setCardFolder(CardFolder().c_str());
  crypt = std::make_unique<TQVCrypt>(edition_.Module(), kAppName);
}

QVCryptWrapperTest::~QVCryptWrapperTest() {
  crypt.reset();
  q.reset();
}

void QVCryptWrapperTest::WriteCard(const qvcrypt::softcard::CardOptions& options) {
  qvcrypt_test::WriteCard(CardFolder(), options, qvcrypt_test::Holder());
}

std::string QVCryptWrapperTest::WriteStreamFile(const std::string& name, const std::string& content) const {
  const std::string path = dir_.File(name);
  // saveStream signals failure by returning false; the size is cast to int, so the content must
  // fit in an int.
  if (!q.saveStream(path.c_str(), content.data(), static_cast<int>(content.size())))
    throw std::runtime_error("cannot write " + path);
  return path;
}

}  // namespace qvcrypt_wrapper_test
