/*
 * Keeps the newest calls in a deque, each with its fields' byte total, and trims the oldest to the
 * limits. first_ counts the dropped calls, so a call's index stays the same after trimming.
 */
#include "outside/qvcom/callrecord.h"

#include <utility>

namespace qvcom {

namespace {

size_t FieldBytes(const Call& call) {
  size_t bytes = 0;
  for (const auto& [name, value] : call) bytes += name.size() + value.size();
  return bytes;
}

}  // namespace

void CallRecord::Add(Call call) {
  const size_t bytes = FieldBytes(call);
  std::lock_guard lock(mutex_);
  calls_.push_back({std::move(call), bytes});
  bytes_ += bytes;
  // The size > 1 test keeps the newest call even when it alone exceeds kKeptBytes.
  while (calls_.size() > 1 && (calls_.size() > kKeptCalls || bytes_ > kKeptBytes)) {
    bytes_ -= calls_.front().bytes;
    calls_.pop_front();
    ++first_;
  }
}

void CallRecord::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  first_ = 0;
  bytes_ = 0;
}

size_t CallRecord::Count() const {
  std::lock_guard lock(mutex_);
  return first_ + calls_.size();
}

std::optional<std::string> CallRecord::Field(size_t index, const std::string& name) const {
  std::lock_guard lock(mutex_);
  // With first_ 10 and 5 calls kept, index 12 reads calls_[2]; index 9 or 15 finds none.
  if (index < first_ || index - first_ >= calls_.size()) return std::nullopt;
  const Call& call = calls_[index - first_].call;
  auto it = call.find(name);
  if (it == call.end()) return std::nullopt;
  return it->second;
}

}  // namespace qvcom
