// The wordhoard library as its tests use it: loaded with the platform's LoadLibrary, every entry
// point bound by name with GetProcAddress, and calls that copy an answer and give its buffer
// back at once, as a caller must.
#pragma once

#include <string>
#include <string_view>

#include "outside/wordhoard/wordhoard.h"
#include "platform/wintypes.h"
#include "tests/support/hexbytes.h"

namespace wordhoardtest {

// A result and the bytes handed out with it (empty when none).
struct Answer {
  int rc = -1;
  std::string bytes;
  bool handedOut = false;  // a buffer came back (and was given back)
};

class WordhoardClient {
 public:
  // Loads the library at path (a Windows path text or a native one); throws std::runtime_error
  // when it does not load or an entry point is missing.
  explicit WordhoardClient(const std::string& path);
  ~WordhoardClient();
  WordhoardClient(const WordhoardClient&) = delete;
  WordhoardClient& operator=(const WordhoardClient&) = delete;

  template <typename Fn>
  Fn* Entry(const char* name) const {
    return reinterpret_cast<Fn*>(Resolve(name));
  }

  Answer GetString(std::string_view text, int codePage, bool flag = false, int kind = 1) const;
  Answer GetMappedString(std::string_view text, int codePage) const;
  Answer GetVCLString(std::string_view module, int codePage, std::string_view form) const;
  Answer GetLanguageName(int language, int codePage) const;
  Answer GetSupportedLanguages() const;
  // GB2Big5 (toBig5) or Big52GB; the answer has the input's length.
  Answer Convert(std::string_view text, bool toBig5) const;

 private:
  void* Resolve(const char* name) const;
  // Copies len bytes at p into the answer and gives p back.
  Answer Take(int rc, char* p, int len) const;

  platform::HMODULE module_;
};

// The names a caller binds, in its order.
inline constexpr const char* kEntryNames[] = {WORDHOARD_ENTRY_NAMES};

// Bytes written as hex pairs separated by blanks ("c7 eb").
using testsupport::Hex;

}  // namespace wordhoardtest
