// A tiny stand-in library for the module tests: entry points by ordinal and one by name. Like
// every stand-in it links the platform library, so that the last error and the module table it
// sees are those of the program that loads it.
#include <string>

#include "platform/lasterror.h"
#include "platform/module.h"
#include "platform/ordinal.h"

namespace {

std::string Greeting(const std::string& name) { return "hello " + name; }

}  // namespace

// The test program exports a function of the same name; the library must call its own.
QV_EXPORT_NAMED int FreeBuffer(void*) { return 2; }

QV_EXPORT_ORDINAL(1, int, (const char* name, char* out, int size)) {
  const std::string text = Greeting(name);
  if (size <= static_cast<int>(text.size())) return -1;
  text.copy(out, text.size());
  out[text.size()] = '\0';
  return static_cast<int>(text.size());
}

QV_EXPORT_ORDINAL(7, int, ()) { return FreeBuffer(nullptr); }

// The entry point of a module that someone else loaded, looked up from inside this library.
QV_EXPORT_ORDINAL(8, platform::FARPROC, (platform::HMODULE module, const char* name)) {
  return platform::GetProcAddress(module, name);
}

// Loads a library from inside this library and hands its module to the caller.
QV_EXPORT_ORDINAL(9, platform::HMODULE, (const char* path)) { return platform::LoadLibrary(path); }

// Fails as the system's functions fail: the caller reads the reason with GetLastError.
QV_EXPORT_ORDINAL(10, void, (platform::DWORD code)) { platform::SetLastError(code, "set by the stand-in"); }
