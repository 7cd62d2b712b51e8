// The record of every call the bank received, for tests: one entry a call, in the order the
// calls ended, each a set of named fields (ORD, THREAD, the arguments, RESULT, ERROR, REPLY;
// README.md lists them per entry point). Held in memory only, never written anywhere.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qvcom {

using Call = std::map<std::string, std::string>;

class CallRecord {
 public:
  void Add(Call call);
  void Clear();
  size_t Count() const;
  // The field of call index, or none when there is no such call or field.
  std::optional<std::string> Field(size_t index, const std::string& name) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

}  // namespace qvcom
