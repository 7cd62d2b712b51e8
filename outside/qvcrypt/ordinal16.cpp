// Ordinal 16: bound by callers and never called; it does nothing. The QVCrypt-no16 variant
// leaves this file out, to show a library that misses a required entry point.
#include <type_traits>

#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/qvcrypt_api.h"
#include "platform/ordinal.h"

QV_EXPORT_ORDINAL(16, int, ()) {
  qvcrypt::Call call(16);
  return 0;
}

static_assert(std::is_same_v<decltype(qv_ordinal_16), qvcrypt::api::Unused>);
