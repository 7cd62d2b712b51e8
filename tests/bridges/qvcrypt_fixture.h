// Tests of the crypto wrapper TQVCrypt over the QVCrypt stand-in (tests/outside/qvcrypt/
// standin.h): one soft card per test, and a wrapper built as each edition builds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "bridges/qvcrypt.h"
#include "core/exception.h"
#include "tests/outside/qvcrypt/standin.h"
#include "tests/support/tempdir.h"

namespace qvcrypt_wrapper_test {

inline constexpr char kAppName[] = "QVTest";

// The GBK bytes of a text written here in UTF-8.
std::string Gbk(std::string_view utf8);

// The text a call throws as TException, or "(none)".
template <class Call>
std::string Thrown(Call&& call) {
  try {
    call();
  } catch (const TException& e) {
    return e.message;
  }
  return "(none)";
}

// The edition's steps around the wrapper (qvcrypt_fixture.v1.cpp, qvcrypt_fixture.base.cpp).
// Sets up what the edition's wrapper needs besides QVCrypt (QVBase: the store, with the
// module published under "SYS:BASEDLL:QVCRYPT" as the loader does) for the life of the object.
class EditionScope {
 public:
  EditionScope();
  ~EditionScope();
  EditionScope(const EditionScope&) = delete;
  EditionScope& operator=(const EditionScope&) = delete;

  // Makes the certificate the session's, where GetCertField reads it (QVBase: "SYS:USER:CERT";
  // QVBaseV1: the wrapper's card certificate, read from the card).
  void SetSessionCertificate(TQVCrypt& crypt, const std::string& cert) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Each test starts from a reset stand-in with a fresh card of the holder in a folder of its own
// and a wrapper built over the stand-in by handle and application name.
class QVCryptWrapperTest : public ::testing::Test {
 protected:
  QVCryptWrapperTest();
  ~QVCryptWrapperTest() override;

  void WriteCard(const qvcrypt::softcard::CardOptions& options);
  std::string CardFolder() const { return dir_.File("Card"); }
  // A file of the stand-in's own encrypted format, under its stream key (ordinal 30).
  std::string WriteStreamFile(const std::string& name, const std::string& content) const;
  // Calls of each ordinal of QVCrypt so far.
  int Calls(int ordinal) const { return q.callCount(ordinal); }

  qvcrypt_test::Library& q = qvcrypt_test::Crypt();
  testsupport::TempDir dir_;
  EditionScope edition_;
  std::unique_ptr<TQVCrypt> crypt;
};

}  // namespace qvcrypt_wrapper_test
