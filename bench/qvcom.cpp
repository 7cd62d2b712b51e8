// One Comm round trip through the communication wrapper and the scripted bank, a reply of 100
// and of 10000 records, against the bare cost of reading the same reply text with
// TIniPlus::LoadStream. What the ratio shows is what the wrapper and the library boundary add:
// the request written, the call, the bank's own work (it reads the request, copies the reply
// into a buffer and records the call), the reply copied and the buffer given back. The peer is
// fair as a floor: every caller of the wrapper reads the reply text this way too.
#include <string>

#include "bench/ratio_main.h"
#include "bench/sample_records.h"
#include "bridges/qvcom.h"
#include "core/iniplus.h"
#include "tests/bridges/qvcomsession.h"

namespace {

constexpr char kCode[] = "NTQRYLST";
// Calls between two resets of the bank, which records every call with its reply.
constexpr int kCallsPerReset = 32;

std::string ReplyText(int records) {
  TIniPlus reply;
  benchsample::AddRecords(reply["NTQRYLSTY"], records);
  reply.PutField("NTQRYLSTZ", "TOTAL", std::to_string(records), 0);
  return reply.ToStream();
}

void CommRoundTrip(benchmark::State& state) {
  static qvcomtest::OpenSession session;
  const std::string text = ReplyText(static_cast<int>(state.range(0)));
  session.Renew();
  session.SetReply(kCode, text);
  TIniPlus request;
  request.PutProperty("NTQRYLSTX", {{"ACCNBR", "6225100000001"}, {"BEGDAT", "20240101"}}, 0);
  int calls = 0;
  for (auto _ : state) {
    if (++calls % kCallsPerReset == 0) {
      state.PauseTiming();
      session.Renew();
      session.SetReply(kCode, text);
      state.ResumeTiming();
    }
    TIniPlus reply;
    session.Com().Comm(3000, kCode, request, reply);
    benchmark::DoNotOptimize(reply);
  }
  if (session.OutstandingBuffers() != 0) state.SkipWithError("buffers left outstanding");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void LoadStream(benchmark::State& state) {
  const std::string text = ReplyText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TIniPlus reply;
    reply.LoadStream(text, false);
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(CommRoundTrip)->Name("comm/qv")->Arg(100)->Arg(10000);
BENCHMARK(LoadStream)->Name("comm/peer")->Arg(100)->Arg(10000);

}  // namespace

QV_BENCHMARK_MAIN()
