// The store itself: one value per key for every caller in the process, and whether the store
// has been initialised. Every member may be called from several threads at once; one lock
// guards the values, and what a caller does with a value under Read or Update runs under it.
//
// The store lives in memory only: it never writes, dumps or logs a value (the session's
// passwords and the card PIN are kept here).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "outside/tessera/values.h"

namespace tessera {

class Store {
 public:
  static Store& Instance();

  void SetReady(bool ready);
  bool IsReady() const;
  // Drops every value and marks the store not ready.
  void Clear();

  // The key's value becomes value, whatever it held before.
  void Put(std::string_view key, Value value);
  // Runs read(const Value&) on the key's value; "no such key" when the key holds none.
  template <class F>
  Failure Read(std::string_view key, F&& read) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(kNoSuchKey);
    return read(it->second);
  }
  // Runs update(V::Type&) on the key's value of kind V; a key that holds none, or one of
  // another kind, first gets an empty V.
  template <class V, class F>
  void Update(std::string_view key, F&& update) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
      it = values_.emplace(std::string(key), V{}).first;
    } else if (!std::holds_alternative<V>(it->second)) {
      it->second = V{};
    }
    update(std::get<V>(it->second).value);
  }
  // True when the key holds a value of the kind.
  bool Holds(std::string_view key, Kind kind) const;
  // Removes the key's value when it is of the kind.
  Failure Remove(std::string_view key, Kind kind);

  static constexpr std::string_view kNoSuchKey = "no such key";

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
  bool ready_ = false;
};

}  // namespace tessera
