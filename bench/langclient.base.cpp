// A message lookup through the language client (LangGetString: the entry point looked up by
// name, the library's GetString, the copy and the buffer given back) against a direct SQLite
// prepared-statement lookup of the same message on the same database, opened the same way. The
// library is the built wordhoard.so, resolved as the loader resolves it; it reads the database
// of its installation, the build folder. The peer is fair: the same row from the same file, by
// the fastest path a program has (its statement prepared once and reused).
#include <cstdlib>
#include <string>

#include "bench/ratio_main.h"
#include "bench/sqlite_message.h"
#include "bridges/dllwrapper.h"
#include "bridges/langclient.h"
#include "platform/codepage.h"

namespace {

constexpr char kCode[] = "BAS0010";

void MessageThroughClient(benchmark::State& state, int codePage) {
  if (g_LibraryEntries.empty()) ResolveWordhoardFunctions(WORDHOARD_LIBRARY);
  for (auto _ : state) {
    std::string text = LangGetString(kCode, codePage, false);
    if (text == kCode) state.SkipWithError("no text");
    benchmark::DoNotOptimize(text);
  }
}

const bool registered = [] {
  for (const int codePage : {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs}) {
    const std::string name = "message_lookup_" + std::to_string(codePage);
    benchmark::RegisterBenchmark((name + "/qv").c_str(), MessageThroughClient, codePage);
    benchmark::RegisterBenchmark((name + "/peer").c_str(), qvbench::MessageThroughSqlite, kCode, codePage);
  }
  return true;
}();

}  // namespace

QV_BENCHMARK_MAIN()
