#include "platform/codepage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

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
  static std::atomic<unsigned> acp{InitialACP()};
  return acp;
}

class Iconv {
 public:
  Iconv(unsigned from, unsigned to) {
    const char* fromName = IconvName(from);
    const char* toName = IconvName(to);
    if (fromName == nullptr || toName == nullptr) throw std::invalid_argument("unknown code page");
    handle_ = iconv_open(toName, fromName);
    if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("code page not supported");
  }
  ~Iconv() { iconv_close(handle_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  std::string Convert(std::string_view text) {
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    size_t done = 0;
    while (true) {
      char* outPtr = out.data() + done;
      size_t outLeft = out.size() - done;
      size_t rc = inLeft == 0 ? iconv(handle_, nullptr, nullptr, &outPtr, &outLeft)
                              : iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
      done = out.size() - outLeft;
      if (rc != static_cast<size_t>(-1)) {
        if (inLeft == 0) break;
        continue;
      }
      if (errno != E2BIG) throw std::range_error("text cannot be converted between code pages");
      out.resize(out.size() * 2);
    }
    out.resize(done);
    return out;
  }

 private:
  iconv_t handle_;
};

}  // namespace

unsigned GetACP() { return AcpSetting().load(); }

void SetACP(unsigned codePage) { AcpSetting().store(codePage); }

bool IsDoubleByteCodePage() {
  const unsigned acp = GetACP();
  return acp == kCodePageGbk || acp == kCodePageBig5;
}

std::string ConvertCodePage(std::string_view text, unsigned from, unsigned to) {
  if (from == to) return std::string(text);
  return Iconv(from, to).Convert(text);
}

const std::string& CodePageText(unsigned codePage, std::string_view utf8) {
  static std::mutex mutex;
  static std::map<std::pair<unsigned, std::string>, std::string, std::less<>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto key = std::make_pair(codePage, std::string(utf8));
  auto it = cache.find(key);
  if (it == cache.end()) {
    it = cache.emplace(std::move(key), ConvertCodePage(utf8, kCodePageUtf8, codePage)).first;
  }
  return it->second;
}

}  // namespace platform
