// The language database library, loaded by name as its callers load it:
// - GB2Big5 and Big52GB of 1 MB against iconv converting the same text (CP936 <-> CP950);
// - a message lookup (GetString, code page 936, buffer given back) against a direct SQLite
//   prepared-statement lookup of the same row in the same database, opened the same way.
// Both peers are fair: the same output from the same input by the libraries a program would
// use instead (the conversion's text holds only characters both code pages have, so iconv's
// bytes are the library's own).
#include <iconv.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench/ratio_main.h"
#include "bench/sqlite_message.h"
#include "outside/wordhoard/wordhoard.h"
#include "platform/codepage.h"
#include "platform/module.h"

namespace {

class Library {
 public:
  Library() : module_(platform::LoadLibrary(WORDHOARD_LIBRARY)) {
    if (module_ == nullptr) throw std::runtime_error("wordhoard.so does not load");
    Entry<WordhoardTestSetDatabaseFn>("WordhoardTestSetDatabase")(WORDHOARD_DATABASE);
  }
  template <typename Fn>
  Fn* Entry(const char* name) const {
    return reinterpret_cast<Fn*>(platform::GetProcAddress(module_, name));
  }

 private:
  platform::HMODULE module_;
};

const Library& TheLibrary() {
  static const Library library;
  return library;
}

std::string InCodePage(const std::string& utf8, unsigned codePage) {
  std::string out;
  if (!platform::ConvertCodePage(utf8, platform::kCodePageUtf8, codePage, out))
    throw std::runtime_error("convert");
  return out;
}

// 1 MB of text whose characters both code pages have, in the given code page.
const std::string& Megabyte(unsigned codePage) {
  static const std::string utf8 = [] {
    std::string text;
    while (text.size() < (1u << 20) * 3 / 2) text += "中文行政人民大小上下日月 ABC 123 ";
    return text;
  }();
  static const std::string gbk = InCodePage(utf8, platform::kCodePageGbk);
  static const std::string big5 = InCodePage(utf8, platform::kCodePageBig5);
  return codePage == platform::kCodePageGbk ? gbk : big5;
}

void ConvertWithLibrary(benchmark::State& state, const char* entry, unsigned from) {
  const std::string& text = Megabyte(from);
  auto* convert = TheLibrary().Entry<WordhoardGB2Big5Fn>(entry);
  auto* freeBuffer = TheLibrary().Entry<WordhoardFreeBufferFn>("FreeBuffer");
  for (auto _ : state) {
    char* p = nullptr;
    if (convert(text.data(), static_cast<int>(text.size()), &p) != WORDHOARD_OK)
      state.SkipWithError("failed");
    benchmark::DoNotOptimize(p);
    freeBuffer(p);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ConvertWithIconv(benchmark::State& state, const char* to, const char* fromName, unsigned from) {
  const std::string& text = Megabyte(from);
  iconv_t cd = iconv_open(to, fromName);
  for (auto _ : state) {
    auto* out = static_cast<char*>(std::malloc(text.size() + 1));
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* outPtr = out;
    size_t outLeft = text.size() + 1;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) state.SkipWithError("failed");
    benchmark::DoNotOptimize(out);
    std::free(out);
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void MessageWithLibrary(benchmark::State& state) {
  auto* getString = TheLibrary().Entry<WordhoardGetStringFn>("GetString");
  auto* freeBuffer = TheLibrary().Entry<WordhoardFreeBufferFn>("FreeBuffer");
  for (auto _ : state) {
    char* p = nullptr;
    int len = 0;
    if (getString("BAS0010", 7, 936, 1, 0, &p, &len) != WORDHOARD_OK) state.SkipWithError("failed");
    std::string text(p, static_cast<size_t>(len));
    benchmark::DoNotOptimize(text);
    freeBuffer(p);
  }
}

const bool registered = [] {
  benchmark::RegisterBenchmark("gb2big5_1mb/qv", ConvertWithLibrary, "GB2Big5", platform::kCodePageGbk);
  benchmark::RegisterBenchmark("gb2big5_1mb/peer", ConvertWithIconv, "CP950", "CP936",
                               platform::kCodePageGbk);
  benchmark::RegisterBenchmark("big52gb_1mb/qv", ConvertWithLibrary, "Big52GB", platform::kCodePageBig5);
  benchmark::RegisterBenchmark("big52gb_1mb/peer", ConvertWithIconv, "CP936", "CP950",
                               platform::kCodePageBig5);
  benchmark::RegisterBenchmark("message_lookup/qv", MessageWithLibrary);
  benchmark::RegisterBenchmark("message_lookup/peer", qvbench::MessageThroughSqlite, "BAS0010", 936);
  return true;
}();

}  // namespace

QV_BENCHMARK_MAIN()
