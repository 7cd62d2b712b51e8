/*
 * Checks that a thrown TException is caught with its text intact and that a copy keeps the text
 * after the original is freed; the V1 build also checks the empty default.
 */
#include "edition/exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TExceptionTest, CarriesItsTextThroughThrowAndCopy) {
  try {
    throw TException("QVFR036");
  } catch (TException& e) {
    EXPECT_EQ(e.message, "QVFR036");
  }
  auto first = std::make_unique<TException>(std::string("QVMF101  ;20240230"));
  TException copy(*first);
  first.reset();
  EXPECT_EQ(copy.message, "QVMF101  ;20240230");
}

#if QV_EDITION_V1
TEST(TExceptionTest, DefaultConstructedIsEmpty) { EXPECT_EQ(TException().message, ""); }
#endif

}  // namespace
