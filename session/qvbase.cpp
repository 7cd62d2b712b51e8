// The library's main unit: the seven exports, each also by its ordinal, the result-code map and
// what loading and unloading the library do.
//
// Each export calls its body with the host's arguments, lets MapReturnCode settle the error
// text and writes it into the host's buffer, bounded (session/boundary.h). Both editions.
// Loading creates nothing (the dialogs fill the launcher table, dialogs/launchertable.h). Unloading
// releases, in QVBase, the process-wide objects, in QVBaseV1 every thread's object block
// (ReleaseEveryThreadObjects), each waiting for a keep-alive thread to end, since its code is
// the library's own.
#include <string>

#include "session/boundary.h"
#include "session/dllfun.h"
#include "session/loginlock.h"
#include "session/qvbase_api.h"
#if !QV_EDITION_V1
#include "bridges/storeclient.h"
#endif

namespace {

// Runs a body and hands its error text to the host.
template <class Body>
int Export(char* err, Body&& body) {
  std::string text;
  const int code = MapReturnCode(body(text), text);
  boundary::WriteErrorText(err, text);
  return code;
}

#if !QV_EDITION_V1
// Unloading the library (the loader's process detach) releases the process-wide objects. The
// teardown is made at the first InitModule as a static object of this library, so that the C
// run-time destroys it when the library is unloaded or the process ends, before the static
// objects made at loading go. (A handler given to atexit would not do: a checking run-time may
// keep it for the process's end, after the library's code has gone.) Loading needs nothing.
void OnUnload() {
  ReleaseGlobals(true);
  ReleaseStoreTable();
}

struct UnloadTeardown {
  ~UnloadTeardown() { OnUnload(); }
};

void RegisterUnload() { static const UnloadTeardown teardown; }
#endif

}  // namespace

int MapReturnCode(int code, std::string& err) {
  switch (code) {
    case kResultOk:
      err.clear();
      break;
    case kResultNotOnline:
      err = CodedText("BAS0001");
      break;
    case kResultCardUsersOnly:
      err = CodedText("BAS0007");
      break;
    case kResultCancelled:
      err = CodedText("BAS0008");
      break;
    default:
      break;
  }
  return code;
}

extern "C" {

QVBASE_EXPORT int QVBASE_CALL InitModule(const char* params, char** out, int* outLen, char* err) {
#if !QV_EDITION_V1
  RegisterUnload();
#endif
  return Export(err, [&](std::string& text) { return DoInitModule(params, out, outLen, text); });
}

QVBASE_EXPORT int QVBASE_CALL Login(const char* params, char** out, int* outLen, char* err) {
  return Export(err, [&](std::string& text) { return DoLogin(params, out, outLen, text); });
}

QVBASE_EXPORT int QVBASE_CALL Logout(char* err) {
  return Export(err, [&](std::string& text) {
    const LoginLockHold hold;
    if (const int refused = CheckLoginLock(hold, text)) return refused;
    return DoLogout(text);
  });
}

QVBASE_EXPORT int QVBASE_CALL GetSysInfo(const char* params, char** out, int* outLen, char* err) {
  return Export(err, [&](std::string& text) { return DoGetSysInfo(params, out, outLen, text); });
}

QVBASE_EXPORT int QVBASE_CALL SetAlive(char* err) {
  return Export(err, [&](std::string& text) { return DoSetAlive(text); });
}

QVBASE_EXPORT int QVBASE_CALL SetConfig(int type, char* err) {
  return Export(err, [&](std::string& text) { return DoSetConfig(type, text); });
}

QVBASE_EXPORT int QVBASE_CALL FreeBuffer(void* buf, char* err) {
  return Export(err, [&](std::string&) { return DoFreeBuffer(buf); });
}

// The same entry points by ordinal (entry point N is the symbol qv_ordinal_N).
#define QVBASE_ORDINAL(n, name) QVBASE_EXPORT decltype(name) qv_ordinal_##n __attribute__((alias(#name)));
QVBASE_ORDINAL(100, InitModule)
QVBASE_ORDINAL(200, Login)
QVBASE_ORDINAL(300, Logout)
QVBASE_ORDINAL(400, GetSysInfo)
QVBASE_ORDINAL(500, SetAlive)
QVBASE_ORDINAL(600, SetConfig)
QVBASE_ORDINAL(1000, FreeBuffer)
#undef QVBASE_ORDINAL

}  // extern "C"
