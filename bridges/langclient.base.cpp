/*
 * Calls the wordhoard library's entry points by name, each public function holding a WordhoardUse
 * for its whole run. Entry points are resolved through LibraryEntry, which throws when the address
 * is missing. Text comes back through LibraryBuffer, whose destructor gives the buffer back
 * through FreeBuffer. Lengths go to the library as int only after Fits passes, and a reported
 * length is checked by Bytes before anything is copied. Overloads without a code page first call
 * LangGetCurrentCharset, so they can throw where the code-page forms do not.
 */
#include "bridges/langclient.h"

#include <climits>
#include <optional>
#include <string_view>

#include "bridges/dllwrapper.h"
#include "bridges/vclrecords.h"
#include "edition/exception.h"
#include "outside/wordhoard/wordhoard.h"
#include "platform/codepage.h"

namespace {

constexpr char kModule[] = "QVBase";
// A code is seven bytes: "QVSM065" and "QVSM065 x" count as codes, while "QVSM0651" does not,
// because its eighth byte is no blank.
constexpr int kMessageCodeSize = 7;
constexpr int kMessageText = 1;  // GetString's kind of text asked

// The library's entry points as this client calls them (the library's table,
// outside/wordhoard/wordhoard.h); 0 is success.
using InitFn = WordhoardInitFn*;
using GetCurrentCharsetFn = WordhoardGetCurrentCharsetFn*;
using GetLanguageNameFn = WordhoardGetLanguageNameFn*;
using GetVCLStringFn = WordhoardGetVCLStringFn*;
using GetStringFn = WordhoardGetStringFn*;
using GetMappedStringFn = WordhoardGetMappedStringFn*;
using ConvertFn = WordhoardGB2Big5Fn*;  // GB2Big5, Big52GB
using FreeBufferFn = WordhoardFreeBufferFn*;

// The entry point of the library in use; TException when the library has none.
platform::FARPROC RequiredEntry(const WordhoardUse& use, const std::string& name) {
  // A null address means the library in use has no entry point of that name.
  const platform::FARPROC entry = use.Entry(name);
  if (entry == nullptr)
    throw TException("Get function address failed for " + name + " in " + kWordhoardKey + ".");
  return entry;
}

// The same, called as Fn.
template <class Fn>
Fn LibraryEntry(const WordhoardUse& use, const std::string& name) {
  // The caller picks Fn to match the prototype that the library's table gives for the name.
  return reinterpret_cast<Fn>(RequiredEntry(use, name));
}

// True when the text's length can be passed as an int.
bool Fits(const std::string& text) { return text.size() <= static_cast<size_t>(INT_MAX); }
int TextLength(const std::string& text) { return static_cast<int>(text.size()); }

// A buffer the library hands out through its char** argument, given back through FreeBuffer
// however the call ends, within the use. FreeBuffer is looked up before the call, so that a
// missing one throws before anything is handed out.
class LibraryBuffer {
 public:
  explicit LibraryBuffer(const WordhoardUse& use)
      : freeBuffer_(LibraryEntry<FreeBufferFn>(use, "FreeBuffer")) {}
  // Only a pointer the library set is given back; a call that handed nothing out frees nothing.
  ~LibraryBuffer() {
    if (p_ != nullptr) freeBuffer_(p_);
  }
  // A copy would give the same buffer back twice.
  LibraryBuffer(const LibraryBuffer&) = delete;
  LibraryBuffer& operator=(const LibraryBuffer&) = delete;

  // The library writes the buffer's address straight into the object that will free it.
  char** Out() { return &p_; }

  // The len bytes handed out; none when len cannot describe the buffer (negative, or bytes
  // without a buffer).
  std::optional<std::string_view> Bytes(int len) const {
    // For example, len 0 with no buffer gives an empty view, len 3 with no buffer gives none, and
    // len -1 gives none.
    if (len < 0 || (p_ == nullptr && len > 0)) return std::nullopt;
    return len == 0 ? std::string_view() : std::string_view(p_, static_cast<size_t>(len));
  }
  std::optional<std::string> Copy(int len) const {
    const std::optional<std::string_view> bytes = Bytes(len);
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
  }

 private:
  FreeBufferFn freeBuffer_;
  char* p_ = nullptr;
};

// GB2Big5 or Big52GB: the converted text has the text's length.
std::string ConvertSameLength(const WordhoardUse& use, const char* entry, const std::string& text) {
  const auto convert = LibraryEntry<ConvertFn>(use, entry);
  LibraryBuffer buffer(use);
  // The entry point reports no length, so the input's length is taken as the result's; the
  // oversize check comes after both lookups, so a missing entry point still throws.
  if (!Fits(text) || convert(text.c_str(), TextLength(text), buffer.Out()) != 0) return std::string();
  return buffer.Copy(TextLength(text)).value_or(std::string());
}

}  // namespace

bool IsMessageCode(const std::string& text) {
  return text.size() == kMessageCodeSize || (text.size() > kMessageCodeSize && text[kMessageCodeSize] == ' ');
}

platform::FARPROC LangProcAddress(const std::string& name) {
  const WordhoardUse use;
  return RequiredEntry(use, name);
}

int InitLanguageLibrary(const std::string& appName) {
  const WordhoardUse use;
  const auto init = LibraryEntry<InitFn>(use, "Init");
  // An empty name goes as null and 0, not as a pointer to an empty string.
  if (appName.empty()) return init(nullptr, 0);
  // A name too long for an int gives -1 without calling Init.
  if (!Fits(appName)) return -1;
  return init(appName.c_str(), TextLength(appName));
}

int LangGetCurrentCharset() {
  const WordhoardUse use;
  const auto getCurrentCharset = LibraryEntry<GetCurrentCharsetFn>(use, "GetCurrentCharset");
  // Starts at -1, which is what is returned when the call succeeds without setting the code page.
  int codePage = -1;
  if (getCurrentCharset(&codePage) != 0) throw TException("Get current charset failed.");
  return codePage;
}

std::string LangGetLanguageName(int language, int codePage) {
  const WordhoardUse use;
  const auto getLanguageName = LibraryEntry<GetLanguageNameFn>(use, "GetLanguageName");
  LibraryBuffer buffer(use);
  int len = 0;
  if (getLanguageName(buffer.Out(), &len, language, codePage) != 0) return std::string();
  return buffer.Copy(len).value_or(std::string());
}

std::string LangGetLanguageName() {
  const int language = LangGetCurrentCharset();
  const int codePage = LangGetCurrentCharset();
  return LangGetLanguageName(language, codePage);
}

QVIniPlus LoadVclStrings(const std::string& module, int codePage, const std::string& form) {
  QVIniPlus sections;
  const WordhoardUse use;
  const auto getVclString = LibraryEntry<GetVCLStringFn>(use, "GetVCLString");
  LibraryBuffer buffer(use);
  // The lookups above still run first, so a missing entry point throws even for an oversize module
  // or form.
  if (!Fits(module) || !Fits(form)) return sections;
  int len = 0;
  if (getVclString(module.c_str(), TextLength(module), codePage, form.c_str(), TextLength(form), buffer.Out(),
                   &len) != 0 ||
      len == 0) {
    return sections;
  }
  // Bytes rejects a negative length, or a positive one with no buffer, and the result stays empty.
  if (const std::optional<std::string_view> records = buffer.Bytes(len)) vclrecords::Read(*records, sections);
  return sections;
}

QVIniPlus LoadVclStrings(const std::string& module, const std::string& form) {
  // Takes the current code page, so this form throws when LangGetCurrentCharset fails.
  return LoadVclStrings(module, LangGetCurrentCharset(), form);
}

QVIniPlus LoadVclStrings(const std::string& form) { return LoadVclStrings(kModule, form); }

std::string LangGetString(const std::string& text, int codePage, bool flag) {
  // Text that is no code returns before the library is touched, so it never throws for a missing
  // entry point.
  if (!IsMessageCode(text) || !Fits(text)) return text;
  const WordhoardUse use;
  const auto getString = LibraryEntry<GetStringFn>(use, "GetString");
  LibraryBuffer buffer(use);
  int len = 0;
  const int result =
      getString(text.c_str(), TextLength(text), codePage, kMessageText, flag ? 1 : 0, buffer.Out(), &len);
  // A zero or negative length covers the empty answer, which gives the text back.
  if (result != 0 || len <= 0) return text;
  return buffer.Copy(len).value_or(text);
}

std::string LangGetString(const std::string& text, bool flag) {
  return LangGetString(text, LangGetCurrentCharset(), flag);
}

std::string LangGetMappedString(const std::string& text, int codePage) {
  // On the GBK code page the text returns before any lookup.
  if (codePage == platform::kCodePageGbk || !Fits(text)) return text;
  const WordhoardUse use;
  const auto getMappedString = LibraryEntry<GetMappedStringFn>(use, "GetMappedString");
  {
    LibraryBuffer buffer(use);
    int len = 0;
    if (getMappedString(text.c_str(), TextLength(text), codePage, buffer.Out(), &len) == 0) {
      if (std::optional<std::string> mapped = buffer.Copy(len)) return *std::move(mapped);
    }
  }
  // Without a mapping, code page 950 gets the GB2Big5 conversion (itself empty on failure), and
  // any other code page gets the text unchanged.
  return codePage == platform::kCodePageBig5 ? ConvertSameLength(use, "GB2Big5", text) : text;
}

std::string LangGetMappedString(const std::string& text) {
  return LangGetMappedString(text, LangGetCurrentCharset());
}

std::string LangGb2Big5(const std::string& text) {
  const WordhoardUse use;
  return ConvertSameLength(use, "GB2Big5", text);
}

std::string LangBig52Gb(const std::string& text) {
  const WordhoardUse use;
  return ConvertSameLength(use, "Big52GB", text);
}
