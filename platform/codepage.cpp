/*
 * Converts text between the supported code pages through iconv and keeps the process ANSI code
 * page as an atomic setting. ConvertCodePage does the work; CodePageText caches UTF-8 texts
 * converted to a code page, and CodePageToUtf8 converts toward UTF-8 falling back to the input
 * bytes. The starting ANSI code page comes from QV_CODEPAGE when first read and SetACP replaces
 * it. Failures go through Refuse with the error codes shown.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "platform/lasterror.h"

namespace platform {

namespace {

const char* IconvName(unsigned codePage) {
  switch (codePage) {
    case kCodePageGbk:
      return "CP936";
    case kCodePageBig5:
      return "CP950";
    case kCodePageUs:
      return "CP437";
    case kCodePageUtf8:
      return "UTF-8";
    case kCodePageUtf16:
      return "UTF-16LE";
    default:
      return nullptr;
  }
}

unsigned InitialACP() {
  const char* value = std::getenv("QV_CODEPAGE");
  // Unset or empty QV_CODEPAGE means 936; otherwise the whole value must be one of 936, 950 or
  // 437, so "950x" warns on stderr and falls back to 936.
  if (value == nullptr || *value == '\0') return kCodePageGbk;
  unsigned page = 0;
  const char* end = value + std::strlen(value);
  const auto [next, ec] = std::from_chars(value, end, page);
  if (ec == std::errc() && next == end &&
      (page == kCodePageGbk || page == kCodePageBig5 || page == kCodePageUs)) {
    return page;
  }
  std::fprintf(stderr, "QV_CODEPAGE=\"%s\" is not 936, 950 or 437; using 936\n", value);
  return kCodePageGbk;
}

std::atomic<unsigned>& AcpSetting() {
  // Initialised once, at the first GetACP or SetACP, so QV_CODEPAGE is read only then.
  static std::atomic<unsigned> acp{InitialACP()};
  return acp;
}

std::string PageName(unsigned codePage) { return "code page " + std::to_string(codePage); }

struct IconvCloser {
  void operator()(iconv_t handle) const { iconv_close(handle); }
};

}  // namespace

unsigned GetACP() { return AcpSetting().load(); }

void SetACP(unsigned codePage) { AcpSetting().store(codePage); }

bool IsDoubleByteCodePage() {
  const unsigned acp = GetACP();
  return acp == kCodePageGbk || acp == kCodePageBig5;
}

bool ConvertCodePage(std::string_view text, unsigned from, unsigned to, std::string& out) {
  const char* fromName = IconvName(from);
  const char* toName = IconvName(to);
  if (fromName == nullptr || toName == nullptr) {
    return Refuse(ERROR_INVALID_PARAMETER, "unknown " + PageName(fromName == nullptr ? from : to));
  }
  // Equal pages copy the bytes without checking them against the code page.
  if (from == to) {
    out.assign(text);
    return true;
  }
  const iconv_t opened = iconv_open(toName, fromName);
  if (opened == reinterpret_cast<iconv_t>(-1)) {
    const DWORD code = errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER;
    return Refuse(code, "cannot convert from " + PageName(from) + " to " + PageName(to));
  }
  const std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser> handle(opened);
  // The buffer starts at twice the input plus 16 bytes and doubles on E2BIG; in and inLeft keep
  // their progress across growths.
  std::string converted(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  size_t done = 0;
  while (true) {
    // The output pointer is recomputed from done each round because resizing may move the buffer.
    char* outPtr = converted.data() + done;
    size_t outLeft = converted.size() - done;
    // Once all input is consumed, a call with null input flushes any final shift state before the
    // loop ends.
    const size_t rc = inLeft == 0 ? iconv(handle.get(), nullptr, nullptr, &outPtr, &outLeft)
                                  : iconv(handle.get(), &in, &inLeft, &outPtr, &outLeft);
    done = converted.size() - outLeft;
    if (rc != static_cast<size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    if (errno != E2BIG) {
      return Refuse(ERROR_NO_UNICODE_TRANSLATION, "cannot convert the text from " + PageName(from) + " to " +
                                                      PageName(to) + " at byte " +
                                                      std::to_string(text.size() - inLeft));
    }
    converted.resize(converted.size() * 2);
  }
  converted.resize(done);
  out = std::move(converted);
  return true;
}

// The map keeps every result for the life of the process, so the returned reference stays valid; a
// failed conversion throws and stores nothing.
const std::string& CodePageText(unsigned codePage, std::string_view utf8) {
  static std::mutex mutex;
  static std::map<std::pair<unsigned, std::string>, std::string, std::less<>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto key = std::make_pair(codePage, std::string(utf8));
  auto it = cache.find(key);
  if (it == cache.end()) {
    std::string converted;
    if (!ConvertCodePage(utf8, kCodePageUtf8, codePage, converted)) {
      throw std::invalid_argument(GetLastErrorDetail());
    }
    it = cache.emplace(std::move(key), std::move(converted)).first;
  }
  return it->second;
}

std::string AnsiToUtf8(std::string_view text) { return CodePageToUtf8(text, GetACP()); }

std::string CodePageToUtf8(std::string_view text, unsigned codePage) {
  // The last error is saved first so that, on failure, the caller sees the error from before the
  // call and gets the input bytes unchanged.
  const DWORD error = GetLastError();
  std::string detail = GetLastErrorDetail();
  std::string utf8;
  if (ConvertCodePage(text, codePage, kCodePageUtf8, utf8)) return utf8;
  SetLastError(error, std::move(detail));
  return std::string(text);
}

}  // namespace platform
