// TStringBuffer appends and StrUtil::Replace against std::string doing the same work.
#include <string>

#include "bench/ratio_main.h"
#include "util/stringbuffer.h"
#include "util/strutil.h"

namespace {

const std::string kField = "ACCNBR=123456789012 ;";

void AppendQv(benchmark::State& state) {
  const int64_t count = state.range(0);
  for (auto _ : state) {
    TStringBuffer buffer(5120, 3072);
    for (int64_t i = 0; i < count; ++i) {
      buffer << kField;
      buffer << '\n';
    }
    benchmark::DoNotOptimize(buffer.ToString());
  }
  state.SetBytesProcessed(state.iterations() * count * static_cast<int64_t>(kField.size() + 1));
}

void AppendPeer(benchmark::State& state) {
  const int64_t count = state.range(0);
  for (auto _ : state) {
    std::string text;
    for (int64_t i = 0; i < count; ++i) {
      text += kField;
      text += '\n';
    }
    benchmark::DoNotOptimize(std::string(text));
  }
  state.SetBytesProcessed(state.iterations() * count * static_cast<int64_t>(kField.size() + 1));
}

std::string ManyLineBreaks(size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) text += "line of a memo field\r\n";
  return text;
}

void ReplaceQv(benchmark::State& state) {
  const std::string text = ManyLineBreaks(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(StrUtil::Replace(text, "\r\n", "<+Rx7Ytsc/>"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The erase-and-insert loop that a plain std::string replace gives.
void ReplacePeer(benchmark::State& state) {
  const std::string text = ManyLineBreaks(static_cast<size_t>(state.range(0)));
  const std::string from = "\r\n";
  const std::string to = "<+Rx7Ytsc/>";
  for (auto _ : state) {
    std::string copy = text;
    for (size_t pos = copy.find(from); pos != std::string::npos; pos = copy.find(from, pos + to.size())) {
      copy.replace(pos, from.size(), to);
    }
    benchmark::DoNotOptimize(copy);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(AppendQv)->Name("append/qv")->Arg(100000);
BENCHMARK(AppendPeer)->Name("append/peer")->Arg(100000);
BENCHMARK(ReplaceQv)->Name("replace/qv")->Arg(1000)->Arg(20000);
BENCHMARK(ReplacePeer)->Name("replace/peer")->Arg(1000)->Arg(20000);

}  // namespace

QV_BENCHMARK_MAIN();
