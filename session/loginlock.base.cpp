/*
 * The process's login lock, allocated once and never deleted.
 */
#include "session/loginlock.h"

LoginLock& g_LoginLock() {
  static LoginLock* const lock = new LoginLock;
  return *lock;
}
