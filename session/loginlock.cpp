#include "session/loginlock.h"

namespace {
// Constant-initialised and without a destructor: usable until the library's memory goes.
constinit LoginLock g_Lock;
}  // namespace

LoginLock& g_LoginLock() { return g_Lock; }
