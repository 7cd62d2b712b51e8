#include "session/objectsguard.h"

#include <mutex>
#include <shared_mutex>

#include "edition/export.h"

namespace {

// What the two editions do differently, all of it: QVBase's objects belong to the process.
constexpr bool kObjectsGuardPerProcess = !QV_EDITION_V1;

enum class ObjectsHold { kNone, kShared, kAlone };

// A reader passes the gate on its way in; a rebuild keeps the gate from before it waits for the
// readers inside until it ends, so that no new reader comes in meanwhile. Both are constant-
// initialised and trivially destroyed: usable until the library's memory goes.
constinit std::mutex g_ObjectsGate;
constinit std::shared_mutex g_ObjectsLock;
// What the calling thread holds.
thread_local ObjectsHold t_objectsHold = ObjectsHold::kNone;

}  // namespace

ObjectsUse::ObjectsUse() {
  if (!kObjectsGuardPerProcess || t_objectsHold != ObjectsHold::kNone) return;
  { const std::lock_guard gate(g_ObjectsGate); }
  g_ObjectsLock.lock_shared();
  t_objectsHold = ObjectsHold::kShared;
  owns_ = true;
}

ObjectsUse::~ObjectsUse() {
  if (!owns_) return;
  t_objectsHold = ObjectsHold::kNone;
  g_ObjectsLock.unlock_shared();
}

ObjectsRebuild::ObjectsRebuild() {
  if (!kObjectsGuardPerProcess || t_objectsHold == ObjectsHold::kAlone) {
    taken_ = true;
    return;
  }
  if (t_objectsHold == ObjectsHold::kShared) return;
  g_ObjectsGate.lock();
  g_ObjectsLock.lock();
  t_objectsHold = ObjectsHold::kAlone;
  owns_ = true;
  taken_ = true;
}

ObjectsRebuild::~ObjectsRebuild() {
  if (!owns_) return;
  t_objectsHold = ObjectsHold::kNone;
  g_ObjectsLock.unlock();
  g_ObjectsGate.unlock();
}
