/*
 * Counts calls per entry point in lock-free atomics and keeps one pending failure text per entry
 * point in a mutex-guarded map. An atomic count of pending failures lets Enter skip the lock while
 * none are queued.
 */
#include "outside/tessera/control.h"

namespace tessera {

namespace {

bool Known(int ordinal) { return ordinal >= 1 && ordinal <= kLastOrdinal; }

}  // namespace

Control& Control::Instance() {
  static Control control;
  return control;
}

std::optional<std::string> Control::Enter(int ordinal) {
  calls_[ordinal].fetch_add(1, std::memory_order_relaxed);
  if (pending_.load(std::memory_order_acquire) == 0) return std::nullopt;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = failures_.find(ordinal);
  if (it == failures_.end()) return std::nullopt;
  std::string text = std::move(it->second);
  failures_.erase(it);
  // Republished after each use, so the fast path stops locking once the last failure is consumed.
  pending_.store(static_cast<int>(failures_.size()), std::memory_order_release);
  return text;
}

void Control::FailNext(int ordinal, std::string text) {
  if (!Known(ordinal)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // A second request for the same entry point replaces the first text rather than queuing after
  // it.
  failures_[ordinal] = std::move(text);
  pending_.store(static_cast<int>(failures_.size()), std::memory_order_release);
}

int64_t Control::Calls(int ordinal) const {
  return Known(ordinal) ? calls_[ordinal].load(std::memory_order_relaxed) : 0;
}

void Control::Reset() {
  for (auto& calls : calls_) calls.store(0, std::memory_order_relaxed);
  std::lock_guard<std::mutex> lock(mutex_);
  failures_.clear();
  pending_.store(0, std::memory_order_release);
}

}  // namespace tessera
