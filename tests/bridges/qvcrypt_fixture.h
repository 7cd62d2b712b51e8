// Tests of the crypto wrapper TQVCrypt over the QVCrypt stand-in
// (tests/support/qvcrypt_standin.h): one soft card per test, and a wrapper built as each edition builds it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "bridges/qvcrypt.h"
#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/tempdir.h"
#include "tests/support/thrown.h"

namespace qvcrypt_wrapper_test {

inline constexpr char kAppName[] = "QVTest";

using testsupport::Thrown;

// The edition's steps around the wrapper (qvcrypt_fixture.v1.cpp, qvcrypt_fixture.base.cpp).
// Sets up what the edition's wrapper needs for the life of the object. QVBase: an installation
// with the store, QVCrypt and QVCom, loaded by the library loader, which publishes QVCrypt's
// handle under "SYS:BASEDLL:QVCRYPT"; its QVCrypt is the tests' loaded copy (a link to it).
class EditionScope {
 public:
  EditionScope();
  ~EditionScope();
  EditionScope(const EditionScope&) = delete;
  EditionScope& operator=(const EditionScope&) = delete;

  // The module the wrapper is built over (QVBase: the loader's g_hQVCrypt).
  void* Module() const;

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

  // The card's texts as the stand-in writes them in English, under code page 437.
  const testsupport::CodePageScope english_{platform::kCodePageUs};
  qvcrypt_test::Library& q = qvcrypt_test::Crypt();
  testsupport::TempDir dir_;
  EditionScope edition_;
  std::unique_ptr<TQVCrypt> crypt;
};

}  // namespace qvcrypt_wrapper_test
