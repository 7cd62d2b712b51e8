// Ordinal 35, which callers bind as optional; the QVCrypt-no35 variant leaves this file out.
#include <type_traits>

#include "outside/qvcrypt/cardaccess.h"
#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/qvcrypt_api.h"
#include "platform/ordinal.h"

using namespace qvcrypt;

// Whether the card in the reader belongs to the new certification authority.
QV_EXPORT_ORDINAL(35, bool, ()) {
  Call call(35);
  if (call.Failure()) return false;
  CardAccess access = OpenCard();
  return access.card && access.card->Data().newCa;
}

static_assert(std::is_same_v<decltype(qv_ordinal_35), api::IsNewCA>);
