#include "outside/tessera/kit.h"

#include "outside/standin/librarystate.h"
#include "outside/tessera/ordinals.h"

namespace tessera {

// The library's state lasts while it is loaded and registers no exit handler (librarystate.h).
standin::HandOut& HandedOut() {
  constinit static standin::LibraryState<standin::HandOut> handOut;
  return handOut.Get();
}

standin::EntryControl<std::string>& Control() {
  constinit static standin::LibraryState<standin::EntryControl<std::string>> control;
  return control.Get([] { return standin::EntryControl<std::string>(TESSERA_LAST_ORDINAL + 1); });
}

}  // namespace tessera
