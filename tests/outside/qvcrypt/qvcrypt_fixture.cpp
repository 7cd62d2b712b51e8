/*
 * The card is written before setCardFolder, so the library is pointed at a folder that already
 * holds it; reset runs first and again in the destructor, so no library state carries from one
 * test to the next.
 */
#include "tests/outside/qvcrypt/qvcrypt_fixture.h"

#include <fstream>
#include <sstream>

namespace qvcrypt_test {

namespace softcard = qvcrypt::softcard;

QVCryptTest::QVCryptTest() {
  if (q.module == nullptr) throw std::runtime_error("QVCrypt.so cannot be loaded");
  q.reset();
  WriteCard({.number = kCardNumber, .pin = kPin});
  q.setCardFolder(CardFolder().c_str());
}

QVCryptTest::~QVCryptTest() { q.reset(); }

void QVCryptTest::WriteCard(const softcard::CardOptions& options) {
  qvcrypt_test::WriteCard(CardFolder(), options, Holder());
}

// A missing or unreadable file gives an empty text.
std::string QVCryptTest::CardFile(const std::string& name) const {
  std::ifstream in(CardFolder() + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace qvcrypt_test
