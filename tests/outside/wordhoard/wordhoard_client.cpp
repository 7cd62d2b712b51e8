/*
 * Loads the wordhoard library through the platform layer and checks that every name in kEntryNames
 * resolves. Each wrapper then calls one export by name and copies the buffer it hands out into an
 * Answer, giving that buffer back through FreeBuffer at once. Each wrapper starts with p null and
 * len -1, so Take can tell from p alone whether a buffer came back.
 */
#include "tests/outside/wordhoard/wordhoard_client.h"

#include <stdexcept>

#include "platform/lasterror.h"
#include "platform/module.h"

namespace wordhoardtest {

WordhoardClient::WordhoardClient(const std::string& path) : module_(platform::LoadLibrary(path.c_str())) {
  if (module_ == nullptr)
    throw std::runtime_error("cannot load " + path + ": " + platform::GetLastErrorDetail());
  // Resolving every name up front makes a missing export fail the constructor rather than a later
  // call.
  for (const char* name : kEntryNames) Resolve(name);
}

// Copying is deleted, so the module is freed exactly once.
WordhoardClient::~WordhoardClient() { platform::FreeLibrary(module_); }

void* WordhoardClient::Resolve(const char* name) const {
  platform::FARPROC entry = platform::GetProcAddress(module_, name);
  if (entry == nullptr) throw std::runtime_error(std::string("no entry point ") + name);
  return reinterpret_cast<void*>(entry);
}

Answer WordhoardClient::Take(int rc, char* p, int len) const {
  Answer answer;
  answer.rc = rc;
  // With no buffer only rc is kept: bytes stay empty, handedOut stays false, and len is ignored.
  if (p == nullptr) return answer;
  answer.handedOut = true;
  answer.bytes.assign(p, static_cast<size_t>(len));
  // The buffer goes back right after the copy, which leaves nothing outstanding between calls.
  Entry<WordhoardFreeBufferFn>("FreeBuffer")(p);
  return answer;
}

Answer WordhoardClient::GetString(std::string_view text, int codePage, bool flag, int kind) const {
  char* p = nullptr;
  int len = -1;
  const int rc = Entry<WordhoardGetStringFn>("GetString")(text.data(), static_cast<int>(text.size()),
                                                          codePage, kind, flag ? 1 : 0, &p, &len);
  return Take(rc, p, len);
}

Answer WordhoardClient::GetMappedString(std::string_view text, int codePage) const {
  char* p = nullptr;
  int len = -1;
  const int rc = Entry<WordhoardGetMappedStringFn>("GetMappedString")(
      text.data(), static_cast<int>(text.size()), codePage, &p, &len);
  return Take(rc, p, len);
}

Answer WordhoardClient::GetVCLString(std::string_view module, int codePage, std::string_view form) const {
  char* p = nullptr;
  int len = -1;
  const int rc =
      Entry<WordhoardGetVCLStringFn>("GetVCLString")(module.data(), static_cast<int>(module.size()), codePage,
                                                     form.data(), static_cast<int>(form.size()), &p, &len);
  return Take(rc, p, len);
}

Answer WordhoardClient::GetLanguageName(int language, int codePage) const {
  char* p = nullptr;
  int len = -1;
  const int rc = Entry<WordhoardGetLanguageNameFn>("GetLanguageName")(&p, &len, language, codePage);
  return Take(rc, p, len);
}

Answer WordhoardClient::GetSupportedLanguages() const {
  char* p = nullptr;
  int len = -1;
  const int rc = Entry<WordhoardGetSupportedLanguagesFn>("GetSupportedLanguages")(&p, &len);
  return Take(rc, p, len);
}

Answer WordhoardClient::Convert(std::string_view text, bool toBig5) const {
  char* p = nullptr;
  auto* convert = Entry<WordhoardGB2Big5Fn>(toBig5 ? "GB2Big5" : "Big52GB");
  const int rc = convert(text.data(), static_cast<int>(text.size()), &p);
  // These exports report no output length, so the answer takes the input's length; two GBK bytes
  // in give two bytes out.
  return Take(rc, p, static_cast<int>(text.size()));
}

}  // namespace wordhoardtest
