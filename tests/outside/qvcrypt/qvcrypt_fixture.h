// Tests of QVCrypt.so (tests/support/qvcrypt_standin.h), with one soft card per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/qvcrypt_standin.h"
#include "tests/support/tempdir.h"

namespace qvcrypt_test {

// Each test starts from a reset library with a fresh card of Holder() in a folder of its own.
class QVCryptTest : public ::testing::Test {
 protected:
  QVCryptTest();
  ~QVCryptTest() override;

  std::string CardFolder() const { return dir_.File("Card"); }
  void WriteCard(const qvcrypt::softcard::CardOptions& options);
  // Text of a file of the card folder.
  std::string CardFile(const std::string& name) const;

  Library& q = Crypt();
  testsupport::TempDir dir_;
};

}  // namespace qvcrypt_test
