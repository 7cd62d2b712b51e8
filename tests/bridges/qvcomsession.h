// A communication wrapper with an open session at the scripted bank, for the programs that
// measure or fuzz the wrapper's reply readers (bench/qvcom.cpp, fuzz/qvcom_replies.cpp): QVCom.so
// (QVCOM_LIBRARY) loaded as the wrapper loads it, a bank of one user in a temporary folder, the
// session opened and the user logged in, and the replies set through the test control
// (QVComTestSetReply). Header-only: those programs link no test library.
#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bridges/qvcom.h"
#include "outside/qvcom/testcontrol.h"
#include "platform/module.h"
#include "tests/support/tempdir.h"

namespace qvcomtest {

class OpenSession {
 public:
  OpenSession() {
    std::ofstream(folder_.path() / "bank.txt") << "[USERS]\nLGNNAM=user ;LGNPWD=pw ;\n";
    module_ = platform::LoadLibrary(QVCOM_LIBRARY);
    if (module_ == nullptr) std::abort();
    char err[256] = {};
    if (!Control<decltype(&QVComTestSetFixture)>("QVComTestSetFixture")(folder_.path().c_str(), err,
                                                                        sizeof err))
      std::abort();
    com_ = std::make_unique<TQVCom>(module_);
    Open();
  }
  ~OpenSession() {
    com_.reset();
    platform::FreeLibrary(module_);
  }
  OpenSession(const OpenSession&) = delete;
  OpenSession& operator=(const OpenSession&) = delete;

  TQVCom& Com() { return *com_; }

  // The transaction code answers the bytes as they stand until the next Renew.
  void SetReply(const std::string& code, const std::string& bytes) const {
    Control<decltype(&QVComTestSetReply)>("QVComTestSetReply")(code.c_str(), bytes.data(),
                                                               static_cast<int>(bytes.size()));
  }
  // Forgets what the bank recorded (it records every call with its reply) and opens the session
  // again; the replies set are forgotten too.
  void Renew() {
    Control<decltype(&QVComTestReset)>("QVComTestReset")();
    Open();
  }
  int OutstandingBuffers() const {
    return Control<decltype(&QVComTestOutstandingBuffers)>("QVComTestOutstandingBuffers")();
  }

 private:
  template <class Fn>
  Fn Control(const char* name) const {
    auto entry = reinterpret_cast<Fn>(platform::GetProcAddress(module_, name));
    if (entry == nullptr) std::abort();
    return entry;
  }

  void Open() {
    char err[128] = {};
    if (!com_->pInitCom(nullptr, false, "URL=bank.test:80", err)) std::abort();
    TIniPlus request, reply;
    request.PutProperty("NTUSRLGNX", {{"LGNNAM", "user"}, {"LGNPWD", "pw"}}, 0);
    com_->Comm(2000, "NTUSRLGN", request, reply);
  }

  testsupport::TempDir folder_;
  platform::HMODULE module_ = nullptr;
  std::unique_ptr<TQVCom> com_;
};

}  // namespace qvcomtest
