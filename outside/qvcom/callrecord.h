// The record of every call the bank received, for tests: one entry a call, in the order the
// calls ended, each a set of named fields (ORD, THREAD, the arguments, RESULT, ERROR, REPLY;
// README.md lists them per entry point). Held in memory only, never written anywhere.
//
// Calls are numbered from 0 since the last Clear and all of them are counted, but only the
// newest are kept (at most kKeptCalls calls, and their fields at most kKeptBytes together, the
// newest call always), so that a host that calls the bank for hours does not grow through it.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qvcom {

using Call = std::map<std::string, std::string>;

class CallRecord {
 public:
  static constexpr size_t kKeptCalls = 4096;
  static constexpr size_t kKeptBytes = size_t{16} << 20;

  void Add(Call call);
  void Clear();
  // The calls since the last Clear, kept or not.
  size_t Count() const;
  // The field of call index, or none when there is no such call or field, or the call is no
  // longer kept.
  std::optional<std::string> Field(size_t index, const std::string& name) const;

 private:
  struct Kept {
    Call call;
    size_t bytes;
  };

  mutable std::mutex mutex_;
  std::deque<Kept> calls_;
  size_t first_ = 0;  // the number of the oldest kept call
  size_t bytes_ = 0;  // the kept calls' field bytes
};

}  // namespace qvcom
