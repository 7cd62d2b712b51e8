// Fuzz target over the seven C functions with arbitrary parameter lists, on a whole installation
// (store, language library, QVCrypt, QVCom with the scripted bank of data/bank) made once in a
// temporary folder; in both editions (QVBaseV1 on the fuzzing thread's objects).
//
// Input: calls separated by '\n'; a call's first byte chooses the function (InitModule, Login,
// Logout, GetSysInfo, SetAlive, SetConfig with the next byte as its type, FreeBuffer of null,
// or InitModule of the installation followed by the rest as more items), the rest of the line
// is its parameter list. Every call must answer 0, -4, -6, -7 or -9, leave a NUL-terminated text
// within QVBASE_ERR_SIZE bytes of err and nothing past them, and a result buffer holding its
// length and a NUL, which goes back through FreeBuffer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "session/dllfun.h"
#include "session/qvbase_api.h"
#if QV_EDITION_V1
#include "platform/module.h"
#include "sysinfo/threadobjects.h"
#endif
#include "tests/support/installation.h"

namespace {

constexpr char kInstallationParams[] = "APPNAM=QVDemo ;CONTYP=1 ;";

// The host's error buffer with guard bytes past its end.
struct ErrBuffer {
  static constexpr size_t kGuard = 32;
  char bytes[QVBASE_ERR_SIZE + kGuard];
  ErrBuffer() { std::memset(bytes, 0x5A, sizeof bytes); }
  void Check() const {
    if (std::memchr(bytes, '\0', QVBASE_ERR_SIZE) == nullptr) std::abort();
    for (size_t i = QVBASE_ERR_SIZE; i < sizeof bytes; ++i) {
      if (bytes[i] != 0x5A) std::abort();
    }
  }
};

void CheckCode(int code) {
  if (code != 0 && code != -4 && code != -6 && code != -7 && code != -9) std::abort();
}

void CheckAndFree(char* out, int outLen) {
  if (out == nullptr) return;
  if (outLen < 0 || out[outLen] != '\0') std::abort();
  ErrBuffer err;
  if (FreeBuffer(out, err.bytes) != 0 || err.bytes[0] != '\0') std::abort();
}

void RunList(QVBaseListCall call, const std::string& params) {
  ErrBuffer err;
  char* out = nullptr;
  int outLen = -1;
  CheckCode(call(params.c_str(), &out, &outLen, err.bytes));
  err.Check();
  CheckAndFree(out, outLen);
}

void RunErr(QVBaseErrCall call) {
  ErrBuffer err;
  CheckCode(call(err.bytes));
  err.Check();
}

int LogoutCall(char* err) { return Logout(err); }
int SetAliveCall(char* err) { return SetAlive(err); }

void RunCall(std::string_view line) {
  if (line.empty()) return;
  const auto choice = static_cast<unsigned char>(line[0]);
  const std::string params(line.substr(1));
  switch (choice % 8) {
    case 0:
      RunList(InitModule, params);
      break;
    case 1:
      RunList(Login, params);
      break;
    case 2:
      RunErr(LogoutCall);
      break;
    case 3:
      RunList(GetSysInfo, params);
      break;
    case 4:
      RunErr(SetAliveCall);
      break;
    case 5: {
      ErrBuffer err;
      const int type = params.empty() ? 0 : static_cast<signed char>(params[0]);
      CheckCode(SetConfig(type, err.bytes));
      err.Check();
      break;
    }
    case 6: {
      ErrBuffer err;
      CheckCode(FreeBuffer(nullptr, err.bytes));
      err.Check();
      break;
    }
    default:
      RunList(InitModule, kInstallationParams + params);
      break;
  }
}

#if QV_EDITION_V1
// The earlier edition's wrappers load and free QVCrypt and QVCom themselves, so each input's
// release would unload them under the fuzzer's coverage counters: the target holds one load of
// each for the run.
void HoldOutsideLibraries() {
  static const bool held = [] {
    const testsupport::Installation& installation = testsupport::HostInstallation();
    for (const char* library : {"bin/QVCrypt.so", "bin/QVCom.so"}) {
      if (platform::LoadLibrary(installation.Path(library).c_str()) == nullptr) std::abort();
    }
    return true;
  }();
  static_cast<void>(held);
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testsupport::HostInstallation();
#if QV_EDITION_V1
  HoldOutsideLibraries();
#endif
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= input.size();) {
    const size_t end = std::min(input.find('\n', start), input.size());
    RunCall(input.substr(start, end - start));
    start = end + 1;
  }
#if QV_EDITION_V1
  CurrentThreadObjects().Release();
#else
  ReleaseGlobals();
#endif
  return 0;
}
