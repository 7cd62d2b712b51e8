// The library's main unit: the seven exports, each also by its ordinal, the result-code map and
// what loading and unloading the library do.
//
// Each export calls its body with the host's arguments, lets MapReturnCode settle the error
// text and writes it into the host's buffer, bounded, and lets no exception out
// (session/boundary.h). Login, InitModule and Logout take the login lock first
// (session/loginlock.h); then each call but FreeBuffer holds the guard of the process-wide
// objects (session/objectsguard.h) over its body and its text, InitModule alone, the others
// shared. Both editions.
// Loading creates nothing (the dialogs fill the launcher table, dialogs/launchertable.h). Unloading
// releases, in QVBase, the process-wide objects, in QVBaseV1 every thread's object block
// (ReleaseEveryThreadObjects), each waiting for a keep-alive thread to end, since its code is
// the library's own.
#include <optional>
#include <string>

#include "session/boundary.h"
#include "session/dllfun.h"
#include "session/loginlock.h"
#include "session/objectsguard.h"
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

// A call that reads the process-wide objects: its body and its text under a shared hold.
template <class Body>
int Reading(char* err, Body&& body) {
  const ObjectsUse use;
  return Export(err, body);
}

// Login and Logout: the login lock, then a shared hold; refused while another call holds the lock.
template <class Body>
int LoginLocked(char* err, Body&& body) {
  const LoginLockHold hold;
  return Reading(err, [&](std::string& text) {
    if (const int refused = CheckLoginLock(hold.Taken(), text)) return refused;
    return body(text);
  });
}

// InitModule: the login lock, then the objects alone. Refused while another call holds the lock,
// or when the calling thread is inside a call that reads the objects; the refusal's text is made
// under a shared hold, so after a rebuild running on another thread.
template <class Body>
int Rebuilding(char* err, Body&& body) {
  const LoginLockHold hold;
  std::optional<ObjectsRebuild> rebuild;
  if (hold.Taken()) rebuild.emplace();
  if (!rebuild || !rebuild->Taken()) {
    return Reading(err, [](std::string& text) { return CheckLoginLock(false, text); });
  }
  return Export(err, body);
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
      if (IsBareCode(err)) err = CodedText(err.c_str());
      break;
  }
  return code;
}

extern "C" {

QVBASE_EXPORT int QVBASE_CALL InitModule(const char* params, char** out, int* outLen, char* err) {
  return boundary::Contained("InitModule", err, [&] {
#if !QV_EDITION_V1
    RegisterUnload();
#endif
    return Rebuilding(err, [&](std::string& text) { return DoInitModule(params, out, outLen, text); });
  });
}

QVBASE_EXPORT int QVBASE_CALL Login(const char* params, char** out, int* outLen, char* err) {
  return boundary::Contained("Login", err, [&] {
    return LoginLocked(err, [&](std::string& text) { return DoLogin(params, out, outLen, text); });
  });
}

QVBASE_EXPORT int QVBASE_CALL Logout(char* err) {
  return boundary::Contained("Logout", err,
                             [&] { return LoginLocked(err, [&](std::string& text) { return DoLogout(text); }); });
}

QVBASE_EXPORT int QVBASE_CALL GetSysInfo(const char* params, char** out, int* outLen, char* err) {
  return boundary::Contained("GetSysInfo", err, [&] {
    return Reading(err, [&](std::string& text) { return DoGetSysInfo(params, out, outLen, text); });
  });
}

QVBASE_EXPORT int QVBASE_CALL SetAlive(char* err) {
  return boundary::Contained("SetAlive", err,
                             [&] { return Reading(err, [&](std::string& text) { return DoSetAlive(text); }); });
}

QVBASE_EXPORT int QVBASE_CALL SetConfig(int type, char* err) {
  return boundary::Contained("SetConfig", err,
                             [&] { return Reading(err, [&](std::string& text) { return DoSetConfig(type, text); }); });
}

QVBASE_EXPORT int QVBASE_CALL FreeBuffer(void* buf, char* err) {
  return boundary::Contained("FreeBuffer", err,
                             [&] { return Export(err, [&](std::string&) { return DoFreeBuffer(buf); }); });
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
