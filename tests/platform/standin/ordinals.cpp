// A tiny stand-in library for the module tests: two entry points by ordinal, one by name.
#include <string>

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
