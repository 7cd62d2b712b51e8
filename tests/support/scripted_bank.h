// The scripted bank's test control (outside/qvcom/README.md) over the QVCom stand-in the process
// loads: the build's file, which every test installation links (tests/support/installation.h).
// Once loaded it stays for the process, so one bank serves a process's installations in turn and
// keeps its fixture, session, faults and call record from one test to the next. Left to itself
// it reads bank/ beside the installation it was first loaded from, a folder that is gone once
// that test ends: a test that talks to the bank points it at its fixture first (Reset) and
// leaves it reset when it ends.
#pragma once

#include <string>

#include "tests/support/installation.h"

namespace testsupport {

class ScriptedBank {
 public:
  // Reads the fixture again (the sample bank, or the bank folder given) and forgets sessions,
  // faults, set replies and the call record. Throws std::runtime_error when the fixture does not
  // read.
  static void Reset(const std::string& folder = built::kBankFixture);
  // Adds a fault record ("ORD=7 ;FAULT=HOLD ;").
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
