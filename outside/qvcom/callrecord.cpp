#include "outside/qvcom/callrecord.h"

#include <utility>

namespace qvcom {

void CallRecord::Add(Call call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void CallRecord::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

size_t CallRecord::Count() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

std::optional<std::string> CallRecord::Field(size_t index, const std::string& name) const {
  std::lock_guard lock(mutex_);
  if (index >= calls_.size()) return std::nullopt;
  auto it = calls_[index].find(name);
  if (it == calls_[index].end()) return std::nullopt;
  return it->second;
}

}  // namespace qvcom
