#include "session/objectsguard.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "edition/export.h"

namespace {

// What the two editions do differently, all of it: QVBase's objects belong to the process.
constexpr bool kObjectsGuardPerProcess = !QV_EDITION_V1;

// How long a new call waits while a rebuild waits for the calls inside.
constexpr std::chrono::milliseconds kGateWait{100};

enum class ObjectsHold { kNone, kShared, kAlone };

struct GuardState {
  std::mutex mutex;
  std::condition_variable changed;
  int readers = 0;          // calls that hold the guard shared
  int rebuildsWaiting = 0;  // rebuilds waiting for them
  bool rebuilding = false;  // a rebuild holds the guard alone
};

// Never destroyed, so usable by a call until the library's memory goes; built in the library's
// own storage, not on the heap, so that unloading the library leaves no block behind.
GuardState& TheGuard() {
  alignas(GuardState) static unsigned char storage[sizeof(GuardState)];
  static GuardState* const guard = ::new (static_cast<void*>(storage)) GuardState;
  return *guard;
}

// What the calling thread holds.
thread_local ObjectsHold t_objectsHold = ObjectsHold::kNone;

}  // namespace

ObjectsUse::ObjectsUse() {
  if (!kObjectsGuardPerProcess || t_objectsHold != ObjectsHold::kNone) return;
  GuardState& guard = TheGuard();
  std::unique_lock<std::mutex> lock(guard.mutex);
  guard.changed.wait_for(lock, kGateWait, [&] { return guard.rebuildsWaiting == 0 && !guard.rebuilding; });
  guard.changed.wait(lock, [&] { return !guard.rebuilding; });
  ++guard.readers;
  t_objectsHold = ObjectsHold::kShared;
  owns_ = true;
}

ObjectsUse::~ObjectsUse() {
  if (!owns_) return;
  t_objectsHold = ObjectsHold::kNone;
  GuardState& guard = TheGuard();
  const std::lock_guard<std::mutex> lock(guard.mutex);
  if (--guard.readers == 0) guard.changed.notify_all();
}

ObjectsRebuild::ObjectsRebuild() {
  if (!kObjectsGuardPerProcess || t_objectsHold == ObjectsHold::kAlone) {
    taken_ = true;
    return;
  }
  if (t_objectsHold == ObjectsHold::kShared) return;
  GuardState& guard = TheGuard();
  std::unique_lock<std::mutex> lock(guard.mutex);
  ++guard.rebuildsWaiting;
  guard.changed.wait(lock, [&] { return !guard.rebuilding && guard.readers == 0; });
  --guard.rebuildsWaiting;
  guard.rebuilding = true;
  t_objectsHold = ObjectsHold::kAlone;
  owns_ = true;
  taken_ = true;
}

ObjectsRebuild::~ObjectsRebuild() {
  if (!owns_) return;
  t_objectsHold = ObjectsHold::kNone;
  GuardState& guard = TheGuard();
  const std::lock_guard<std::mutex> lock(guard.mutex);
  guard.rebuilding = false;
  guard.changed.notify_all();
}
