#include "outside/tessera/kit.h"

#include "outside/tessera/ordinals.h"

namespace tessera {

standin::HandOut& HandedOut() {
  static standin::HandOut handOut;
  return handOut;
}

standin::EntryControl<std::string>& Control() {
  static standin::EntryControl<std::string> control(TESSERA_LAST_ORDINAL + 1);
  return control;
}

}  // namespace tessera
