// Tests of the communication wrapper TQVCom over the scripted bank (outside/qvcom/README.md,
// tests/support/scripted_bank.h): a bank of the tests' own per test, and a wrapper built
// as each edition builds it. Every test ends with no buffer of the bank left outstanding.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridges/qvcom.h"
#include "tests/support/scripted_bank.h"
#include "tests/support/tempdir.h"
#include "tests/support/thrown.h"

namespace qvcom_wrapper_test {

inline constexpr char kAppName[] = "QVTest";

// The bank's certificate of CARD01 (with a NUL inside) and its offered file with a NUL.
inline const std::string kCard01Cert("CERT-CARD01\0binary", 18);
inline const std::string kNotes("note\0with a NUL", 15);

using testsupport::Thrown;

// The loaded bank, as the tests control it (one copy per test program).
const testsupport::BankLibrary& Bank();

// The edition's steps around the wrapper (qvcom_fixture.v1.cpp, qvcom_fixture.base.cpp). QVBase:
// an installation with the store, QVCrypt and QVCom, loaded by the library loader, which
// publishes QVCom's handle (g_hQVCom, "SYS:BASEDLL:QVCOM"); its QVCom is the tests' loaded copy.
// QVBaseV1: the tests' loaded copy itself.
class EditionScope {
 public:
  EditionScope();
  ~EditionScope();
  EditionScope(const EditionScope&) = delete;
  EditionScope& operator=(const EditionScope&) = delete;

  // The module the wrapper is built over.
  void* Module() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Each test starts from the tests' bank (read afresh) and a wrapper built over the edition's
// module; it ends by checking that every buffer the bank handed out came back.
class QVComWrapperTest : public ::testing::Test {
 protected:
  QVComWrapperTest();
  ~QVComWrapperTest() override;
  void TearDown() override;

  // Opens the session (ordinal 1, called directly as the login steps do) and logs alice in.
  void OpenAndLogIn();
  // A request of one record in section code + "X".
  static TIniPlus Request(const std::string& code, const TIniPlus::Record& record);

  // The ordinals of the calls the bank received from call index start on.
  std::vector<int> OrdinalsSince(int start) const;
  // Field of the first call of the ordinal from call index start on ("<none>" when absent).
  std::string FieldOf(int ordinal, int start, const std::string& field) const;
  int Calls() const { return bank_.CallCount(); }

  const testsupport::BankLibrary& bank_ = Bank();
  testsupport::TempDir dir_;
  EditionScope edition_;
  std::unique_ptr<TQVCom> com;
};

}  // namespace qvcom_wrapper_test
