// The store's share of the stand-in kit: the buffers it hands out (the answers of reads, of the
// usual kind, given back through entry point 3; command replies, of the kind of the module that
// answered, given back through 6 by that module's name) and the test control of its entry points
// by ordinal.
#pragma once

#include <string>

#include "outside/standin/entrycontrol.h"
#include "outside/standin/handout.h"

namespace tessera {

standin::HandOut& HandedOut();
standin::EntryControl<std::string>& Control();

}  // namespace tessera
