// The tessera stand-in in tests: a temporary installation that holds it, and its test control
// (outside/tessera/tessera.h) over a loaded copy.
#pragma once

#include <cstdint>
#include <string>

#include "outside/tessera/tessera.h"
#include "platform/module.h"
#include "tests/support/tempdir.h"

namespace testsupport {

// A temporary installation folder, with a registry file of its own (in use for the life of the
// object) in which HKEY_LOCAL_MACHINE "SOFTWARE\XQB\<app>\Application" holds InstallPath: the
// folder's path with a final '/'. Each installation holds its own copy of a library, so each
// loads as a library of its own.
class StoreInstallation {
 public:
  explicit StoreInstallation(const std::string& appName);
  ~StoreInstallation();
  StoreInstallation(const StoreInstallation&) = delete;
  StoreInstallation& operator=(const StoreInstallation&) = delete;

  // Copies the library to bin/tessera.so.
  void PutLibrary(const std::string& library) const;
  // Copies the file to the path relative to the folder ("bin/wordhoard.so"), or puts a symbolic
  // link to it there.
  void PutFile(const std::string& file, const std::string& relative) const;
  void LinkFile(const std::string& file, const std::string& relative) const;
  // The folder's path, with a final '/'.
  std::string Folder() const;
  // Sets InstallPath to the text; null removes the value.
  void SetInstallPath(const char* value) const;

 private:
  TempDir dir_;
  std::string key_;
};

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
