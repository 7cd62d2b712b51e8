// TStringBuffer appends and StrUtil::Replace against std::string doing the same work, the way a
// std::string user writes it:
// - append: += into one std::string that is then returned as it is; TStringBuffer appends into
//   its blocks and hands the text out with ToString, which is part of what it costs;
// - replace: find the next occurrence, append the text before it and the replacement, and the
//   rest at the end: one linear pass into a new string, as StrUtil::Replace itself works
//   (replacing in place moves the tail at every occurrence and grows with the square of the
//   length, which no one would choose as the plain way).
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

std::string AppendLines(int64_t count) {
  std::string text;
  for (int64_t i = 0; i < count; ++i) {
    text += kField;
    text += '\n';
  }
  return text;
}

void AppendPeer(benchmark::State& state) {
  const int64_t count = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(AppendLines(count));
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

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  size_t done = 0;
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, done)) {
    out.append(text, done, pos - done);
    out += to;
    done = pos + from.size();
  }
  out.append(text, done);
  return out;
}

void ReplacePeer(benchmark::State& state) {
  const std::string text = ManyLineBreaks(static_cast<size_t>(state.range(0)));
  if (ReplaceAll(text, "\r\n", "<+Rx7Ytsc/>") != StrUtil::Replace(text, "\r\n", "<+Rx7Ytsc/>")) {
    state.SkipWithError("the peer's text differs");
  }
  for (auto _ : state) benchmark::DoNotOptimize(ReplaceAll(text, "\r\n", "<+Rx7Ytsc/>"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(AppendQv)->Name("append/qv")->Arg(100000);
BENCHMARK(AppendPeer)->Name("append/peer")->Arg(100000);
BENCHMARK(ReplaceQv)->Name("replace/qv")->Arg(1000)->Arg(20000);
BENCHMARK(ReplacePeer)->Name("replace/peer")->Arg(1000)->Arg(20000);

}  // namespace

QV_BENCHMARK_MAIN();
