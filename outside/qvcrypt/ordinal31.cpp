// Ordinal 31, which callers bind as optional; the QVCrypt-no31 variant leaves this file out.
#include <type_traits>

#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/output.h"
#include "outside/qvcrypt/qvcrypt_api.h"
#include "outside/qvcrypt/session.h"
#include "platform/ordinal.h"

using namespace qvcrypt;

// Binds the calling thread to the session of the thread that initialised the library.
QV_EXPORT_ORDINAL(31, bool, (uint32_t threadId, char* err)) {
  Call call(31);
  if (call.Failure()) {
    WriteError(err, *call.Failure());
    return false;
  }
  if (IsSessionThread(threadId)) return true;
  WriteError(err, "Thread " + std::to_string(threadId) + " has not initialised QVCrypt.");
  return false;
}

static_assert(std::is_same_v<decltype(qv_ordinal_31), api::InitThreadGlobalData>);
