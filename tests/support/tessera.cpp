/*
 * Wraps a loaded module's exports: control calls are resolved by export name, data calls by
 * ordinal, and Read, behind every Answer overload, calls a read entry point, copies its buffer out
 * and hands it back through ordinal 3.
 */
#include "tests/support/tessera.h"

namespace testsupport {

void TesseraControl::Reset() const { Named<decltype(&TesseraTestReset)>("TesseraTestReset")(); }

void TesseraControl::FailNext(int32_t ordinal, const std::string& text) const {
  Named<decltype(&TesseraTestFailNext)>("TesseraTestFailNext")(ordinal, text.c_str());
}

int64_t TesseraControl::Calls(int32_t ordinal) const {
  return Named<decltype(&TesseraTestCallCount)>("TesseraTestCallCount")(ordinal);
}

int64_t TesseraControl::OutstandingBuffers() const {
  return Named<decltype(&TesseraTestOutstandingBuffers)>("TesseraTestOutstandingBuffers")();
}

void TesseraControl::RegisterModule(const char* module, TesseraCommandHandler handler, void* context) const {
  Named<decltype(&tessera_RegisterModule)>("tessera_RegisterModule")(module, handler, context);
}

// Builds the entry point's type from the argument types and appends the out buffer, its length and
// a 256-byte error buffer, so AnswerAt's int32_t index and the overloads' texts share one body.
template <class... Args>
std::string TesseraControl::Read(int32_t ordinal, Args... args) const {
  using Fn = int32_t (*)(Args..., char**, int32_t*, char*);
  char* p = nullptr;
  int32_t n = 0;
  char err[256] = {};
  if (Entry<Fn>(ordinal)(args..., &p, &n, err) == -1) return std::string("failed: ") + err;
  // Built from pointer and length, so zero bytes inside the answer are kept.
  std::string text(p, static_cast<size_t>(n));
  Entry<void (*)(void*)>(3)(p);
  return text;
}

std::string TesseraControl::Answer(int32_t ordinal, const char* key) const { return Read(ordinal, key); }

std::string TesseraControl::Answer(int32_t ordinal, const char* key, const char* second) const {
  return Read(ordinal, key, second);
}

std::string TesseraControl::Answer(int32_t ordinal, const char* key, const char* second,
                                   const char* third) const {
  return Read(ordinal, key, second, third);
}

std::string TesseraControl::AnswerAt(int32_t ordinal, const char* key, int32_t index) const {
  return Read(ordinal, key, index);
}

// Only a return of 0 counts as accepted; the error text written into err is not passed on.
bool TesseraControl::Write(int32_t ordinal, const char* key, const std::string& text) const {
  char err[256] = {};
  return Entry<int32_t (*)(const char*, const char*, int32_t, char*)>(ordinal)(
             key, text.data(), static_cast<int32_t>(text.size()), err) == 0;
}

}  // namespace testsupport
