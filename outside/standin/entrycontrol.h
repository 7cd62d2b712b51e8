// Test control of a stand-in's entry points, numbered 0 to count - 1 (an ordinal, or an index
// into its table of names): every call counted, and a failure a test asks for (a text, a result
// code) taken by the next call of its entry point only; asked again before that call, the one
// after it fails too, and so on in order. Safe for any thread; a call that finds no failure
// pending takes no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace standin {

template <class Failure>
class EntryControl {
 public:
  explicit EntryControl(int count) : calls_(static_cast<size_t>(count)) {}
  EntryControl(const EntryControl&) = delete;
  EntryControl& operator=(const EntryControl&) = delete;

  // Counts a call of the entry point and takes the failure asked for it, if any.
  std::optional<Failure> Enter(int entry) {
    if (!Known(entry)) return std::nullopt;
    calls_[static_cast<size_t>(entry)].fetch_add(1, std::memory_order_relaxed);
    if (pending_.load(std::memory_order_acquire) == 0) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = failures_.find(entry);
    if (it == failures_.end()) return std::nullopt;
    std::optional<Failure> failure = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) failures_.erase(it);
    pending_.fetch_sub(1, std::memory_order_release);
    return failure;
  }

  // The next call of the entry point that has no failure asked yet fails as given. False for an
  // entry out of range.
  bool FailNext(int entry, Failure failure) {
    if (!Known(entry)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    failures_[entry].push_back(std::move(failure));
    pending_.fetch_add(1, std::memory_order_release);
    return true;
  }

  // The calls of the entry point since the start or Reset; 0 for an entry out of range.
  int64_t Calls(int entry) const {
    return Known(entry) ? calls_[static_cast<size_t>(entry)].load(std::memory_order_relaxed) : 0;
  }

  // Forgets the counts and the failures not yet taken.
  void Reset() {
    for (auto& calls : calls_) calls.store(0, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.clear();
    pending_.store(0, std::memory_order_release);
  }

 private:
  bool Known(int entry) const { return entry >= 0 && static_cast<size_t>(entry) < calls_.size(); }

  std::vector<std::atomic<int64_t>> calls_;
  std::atomic<int> pending_{0};
  std::mutex mutex_;
  std::map<int, std::deque<Failure>> failures_;
};

}  // namespace standin
