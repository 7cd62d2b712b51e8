#include "outside/tessera/store.h"

#include "outside/standin/librarystate.h"

namespace tessera {

// The store lasts while the library is loaded and registers no exit handler (librarystate.h).
Store& Store::Instance() {
  constinit static standin::LibraryState<Store> store;
  return store.Get();
}

void Store::SetReady(bool ready) {
  std::lock_guard<std::mutex> lock(mutex_);
  ready_ = ready;
}

bool Store::IsReady() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_;
}

void Store::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  values_.clear();
  ready_ = false;
}

void Store::Put(std::string_view key, Value value) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    return;
  }
  // The old value (a whole area, maybe) is freed after the lock is let go.
  std::swap(it->second, value);
  lock.unlock();
}

bool Store::Holds(std::string_view key, Kind kind) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  return it != values_.end() && KindOf(it->second) == kind;
}

Failure Store::Remove(std::string_view key, Kind kind) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(kNoSuchKey);
  if (KindOf(it->second) != kind) return NotA(kind);
  values_.erase(it);
  return std::nullopt;
}

}  // namespace tessera
