#include "session/dialoglaunchers.h"

namespace dialoglaunchers {

namespace {

// Constant-initialised, so that the rows dialogs/ fills while the library is loaded are never
// overwritten by this object's own initialisation.
constinit Launchers table;

}  // namespace

Launchers& Table() { return table; }

}  // namespace dialoglaunchers
