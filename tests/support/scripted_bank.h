// The scripted bank as tests reach it (outside/qvcom/README.md): QVCom.so loaded as the
// communication wrapper loads it, with its entry points by ordinal (one member per row of QVCom's
// table, outside/qvcom/ordinals.h) and its test control by name.
//
// BankLibrary is one loaded copy (the stand-in's tests and the wrapper's load the build's file
// themselves, or a copy of it elsewhere). ScriptedBank is the test control of the one the
// process's installations load: the build's file, which every test installation links
// (tests/support/installation.h). Once loaded it stays for the process, so one bank serves a
// process's installations in turn and keeps its fixture, sessions, faults and call record from one
// test to the next. Left to itself it reads bank/ beside the installation it was first loaded
// from, a folder that is gone once that test ends: a test that talks to the bank points it at its
// fixture first (Reset) and leaves it reset when it ends.
#pragma once

#include <optional>
#include <string>

#include "outside/qvcom/ordinals.h"
#include "platform/wintypes.h"
#include "tests/support/installation.h"

namespace qvcomtest {

// The entry points' types, one per row of QVCom's table (InitCom, Comm, ...).
#define QVCOMTEST_TYPE(n, name, use, result, params) using name = result(*) params;
QVCOM_ENTRY_POINTS(QVCOMTEST_TYPE)
#undef QVCOMTEST_TYPE

// The ordinals the wrapper binds.
#define QVCOMTEST_ORDINAL(n, name, use, result, params) n,
inline constexpr int kOrdinals[] = {QVCOM_ENTRY_POINTS(QVCOMTEST_ORDINAL)};
#undef QVCOMTEST_ORDINAL

// The entry points' ordinals by their names in the table (ordinal::Comm, ...).
namespace ordinal {
#define QVCOMTEST_NAMED_ORDINAL(n, name, use, result, params) inline constexpr int name = n;
QVCOM_ENTRY_POINTS(QVCOMTEST_NAMED_ORDINAL)
#undef QVCOMTEST_NAMED_ORDINAL
}  // namespace ordinal

}  // namespace qvcomtest

namespace testsupport {

class BankLibrary {
 public:
  // Loads the library at path (absolute); throws std::runtime_error when it cannot be loaded.
  explicit BankLibrary(const std::string& path);
  ~BankLibrary();
  BankLibrary(const BankLibrary&) = delete;
  BankLibrary& operator=(const BankLibrary&) = delete;

  // The loaded library.
  platform::HMODULE Module() const { return module_; }
  // Entry point n, or null when the library lacks it.
  void* Ordinal(int n) const;

  // The entry points, each p + its name in the table (pInitCom, pComm, ...); null when the
  // library lacks one.
#define QVCOMTEST_MEMBER(n, name, use, result, params) qvcomtest::name p##name = nullptr;
  QVCOM_ENTRY_POINTS(QVCOMTEST_MEMBER)
#undef QVCOMTEST_MEMBER

  // Test control.
  void Reset() const;
  // The fixture folder (empty: the default); the reason of a failure as the error.
  bool SetFixture(const std::string& folder, std::string* error = nullptr) const;
  // The installation whose SysProp/ the property download fills (null: beside the library).
  void SetInstallation(const char* folder) const;
  // Adds a fault record ("ORD=7 ;FAULT=HOLD ;").
  bool FailNext(const std::string& record, std::string* error = nullptr) const;
  // The transaction answers these bytes as they stand until the next reset.
  void SetReply(const std::string& code, const std::string& bytes) const;
  void Release() const;
  int HeldCalls() const;
  int CallCount() const;
  std::optional<std::string> CallField(int index, const std::string& field) const;
  int OutstandingBuffers() const;

 private:
  template <class F>
  F Named(const char* name) const;

  platform::HMODULE module_;
};

class ScriptedBank {
 public:
  // The loaded bank.
  static const BankLibrary& Library();
  // Reads the fixture again (the sample bank, or the bank folder given) and forgets sessions,
  // faults, set replies and the call record. Throws std::runtime_error when the fixture does not
  // read.
  static void Reset(const std::string& folder = built::kBankFixture);
  // Adds a fault record ("ORD=7 ;FAULT=HOLD ;"); throws std::runtime_error when it is refused.
  static void FailNext(const std::string& record);
  // The transaction answers these bytes as they stand until the next reset.
  static void SetReply(const std::string& code, const std::string& bytes);
  static void Release();
  // The installation whose SysProp/ the property download fills (null: beside the library).
  static void SetInstallation(const char* folder);
  static int HeldCalls();
  // The calls recorded of the entry point, and a field of the index-th of them.
  static int Calls(int ordinal);
  static std::string Field(int ordinal, int index, const char* field);
  static int OutstandingBuffers();
};

}  // namespace testsupport
