// Test control of a stand-in's entry points: every call counted, and a failure a test asks for
// (a text, a result code) taken by the next call of its entry point only; asked again before
// that call, the one after it fails too, and so on in order. EntryControl keys the entry points
// by number, 0 to count - 1 (an ordinal, or an index into the stand-in's table of names);
// NamedEntryControl by name (an Automation member's). Safe for any thread; a call that finds no
// failure pending takes no lock for it.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

// The failures asked for entry points, each queue taken in the order asked.
template <class Key, class Failure>
class PendingFailures {
 public:
  // The failure asked first for the entry, if any; it is then used up.
  template <class Entry>
  std::optional<Failure> Take(const Entry& entry) {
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

  void Add(Key entry, Failure failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_[std::move(entry)].push_back(std::move(failure));
    pending_.fetch_add(1, std::memory_order_release);
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.clear();
    pending_.store(0, std::memory_order_release);
  }

 private:
  std::atomic<int> pending_{0};
  std::mutex mutex_;
  std::map<Key, std::deque<Failure>, std::less<>> failures_;
};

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
    return failures_.Take(entry);
  }

  // The next call of the entry point that has no failure asked yet fails as given. False for an
  // entry out of range.
  bool FailNext(int entry, Failure failure) {
    if (!Known(entry)) return false;
    failures_.Add(entry, std::move(failure));
    return true;
  }

  // The calls of the entry point since the start or Reset; 0 for an entry out of range.
  int64_t Calls(int entry) const {
    return Known(entry) ? calls_[static_cast<size_t>(entry)].load(std::memory_order_relaxed) : 0;
  }

  // Forgets the counts and the failures not yet taken.
  void Reset() {
    for (auto& calls : calls_) calls.store(0, std::memory_order_relaxed);
    failures_.Clear();
  }

 private:
  bool Known(int entry) const { return entry >= 0 && static_cast<size_t>(entry) < calls_.size(); }

  std::vector<std::atomic<int64_t>> calls_;
  PendingFailures<int, Failure> failures_;
};

template <class Failure>
class NamedEntryControl {
 public:
  NamedEntryControl() = default;
  NamedEntryControl(const NamedEntryControl&) = delete;
  NamedEntryControl& operator=(const NamedEntryControl&) = delete;

  // Counts a call of the entry point of that name and takes the failure asked for it, if any.
  std::optional<Failure> Enter(std::string_view name) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++allCalls_;
      const auto counted = calls_.find(name);
      if (counted == calls_.end()) {
        calls_.emplace(std::string(name), 1);
      } else {
        ++counted->second;
      }
    }
    return failures_.Take(name);
  }

  // The next call of the entry point of that name (as given, letter case and all) that has no
  // failure asked yet fails as given.
  void FailNext(std::string name, Failure failure) { failures_.Add(std::move(name), std::move(failure)); }

  // The calls of the entry point of that name since the start or Reset.
  int64_t Calls(std::string_view name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto counted = calls_.find(name);
    return counted == calls_.end() ? 0 : counted->second;
  }

  // The calls of every entry point since the start or Reset.
  int64_t AllCalls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return allCalls_;
  }

  // Forgets the counts and the failures not yet taken.
  void Reset() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      calls_.clear();
      allCalls_ = 0;
    }
    failures_.Clear();
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, int64_t, std::less<>> calls_;
  int64_t allCalls_ = 0;
  PendingFailures<std::string, Failure> failures_;
};

}  // namespace standin
