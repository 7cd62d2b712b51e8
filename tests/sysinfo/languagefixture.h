// The language library loaded from the test's own installation for the tests of the routines
// over it; the current language set by the test, every buffer given back by its end.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bridges/langclient.h"
#include "platform/codepage.h"
#include "tests/bridges/langfixture.h"

namespace sysinfo_test {

// GBK or Big5 bytes of a UTF-8 text.
inline std::string Bytes(int codePage, std::string_view utf8) {
  return platform::CodePageText(static_cast<unsigned>(codePage), utf8);
}

class LanguageTest : public LanguageLibraryTest {
 protected:
  LanguageTest() : lib_(Load()) {}
  void TearDown() override { EXPECT_EQ(lib_.Outstanding(), 0) << "a buffer was not given back"; }

  WordhoardControl lib_;
};

}  // namespace sysinfo_test
