// The tessera stand-in in tests: its test control (outside/tessera/tessera.h) over a loaded copy
// (a test installation holds it: tests/support/installation.h).
#pragma once

#include <cstdint>
#include <string>

#include "outside/tessera/tessera.h"
#include "platform/module.h"

namespace testsupport {

// The stand-in's test control and its raw entry points, over a loaded copy.
class TesseraControl {
 public:
  explicit TesseraControl(platform::HMODULE module) : module_(module) {}

  void Reset() const;
  void FailNext(int32_t ordinal, const std::string& text) const;
  int64_t Calls(int32_t ordinal) const;
  int64_t OutstandingBuffers() const;
  void RegisterModule(const char* module, TesseraCommandHandler handler, void* context) const;

  // The store's own answer through a read entry point taking the key (and one or two more
  // texts): its bytes, or "failed: " and the store's error text. The buffer is given back.
  std::string Answer(int32_t ordinal, const char* key) const;
  std::string Answer(int32_t ordinal, const char* key, const char* second) const;
  std::string Answer(int32_t ordinal, const char* key, const char* second, const char* third) const;
  // The answer of a read entry point that takes the key and an index (lists, tables).
  std::string AnswerAt(int32_t ordinal, const char* key, int32_t index) const;
  // Writes the bytes through a write entry point taking the key, the text and its length;
  // false when the store refuses.
  bool Write(int32_t ordinal, const char* key, const std::string& text) const;

  // An entry point by ordinal or by name, cast to its type.
  template <class Fn>
  Fn Entry(int32_t ordinal) const {
    return reinterpret_cast<Fn>(platform::GetProcAddress(module_, platform::MAKEINTRESOURCE(ordinal)));
  }
  template <class Fn>
  Fn Named(const char* name) const {
    return reinterpret_cast<Fn>(platform::GetProcAddress(module_, name));
  }

 private:
  template <class... Args>
  std::string Read(int32_t ordinal, Args... args) const;

  platform::HMODULE module_;
};

}  // namespace testsupport
