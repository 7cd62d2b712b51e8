// Reading a list of 100000 records and writing lists of 10000 and 100000 records with STLUtil
// against a plain split and join over std::string in the same run, in each edition: the earlier
// writes values as they are, the current writes line breaks as tokens and turns them back. The
// peer is what a std::string user writes for the same text: appends to one string that is
// returned as it is, and finds and substrings for the cuts. Its join writes the same text from
// the same records (in QVBase looking for line breaks to write as tokens, as this project
// does); its split makes the same cuts but turns no tokens back.
#include <map>
#include <string>
#include <string_view>

#include "bench/plain_text.h"
#include "bench/ratio_main.h"
#include "bench/sample_records.h"
#include "util/stlutil.h"

namespace {

using STLUtil::RecordList;
using STLUtil::StringMap;

constexpr int kRecords = 100000;

const RecordList& Records(int count = kRecords) {
  static std::map<int, RecordList> lists;
  RecordList& records = lists[count];
  if (records.empty()) benchsample::AddRecords(records, count, false);
  return records;
}

const std::string& Text() {
  static const std::string text = STLUtil::ToString(Records(), " ;", "\r\n");
  return text;
}

// Builds the records and their text before the first measurement.
void Prepare() { benchmark::DoNotOptimize(Text()); }

// The peer: the same text form with std::string appends and finds.
std::string PeerWrite(const RecordList& records) {
  std::string out;
  for (const StringMap& record : records) {
    bool first = true;
    for (const auto& [key, value] : record) {
      if (!first) out += " ;";
      first = false;
      out += key;
      out += '=';
#if QV_EDITION_V1
      out += value;
#else
      plaintext::AppendEscaped(out, value);
#endif
    }
    out += "\r\n";
  }
  return out;
}

RecordList PeerParse(std::string_view text) {
  RecordList records;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty()) {
      StringMap& record = records.emplace_back();
      size_t at = 0;
      while (at <= line.size()) {
        size_t stop = line.find(" ;", at);
        if (stop == std::string_view::npos) stop = line.size();
        std::string_view piece = line.substr(at, stop - at);
        size_t equals = piece.find('=');
        if (!piece.empty() && piece[0] != ';' && piece[0] != '#' && equals != std::string_view::npos) {
          record.insert_or_assign(std::string(piece.substr(0, equals)),
                                  std::string(piece.substr(equals + 1)));
        }
        at = stop + 2;
      }
    }
    start = end + 2;
  }
  return records;
}

void WriteQv(benchmark::State& state) {
  const RecordList& records = Records(static_cast<int>(state.range(0)));
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = STLUtil::ToString(records, " ;", "\r\n");
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

void WritePeer(benchmark::State& state) {
  const RecordList& records = Records(static_cast<int>(state.range(0)));
  if (PeerWrite(records) != STLUtil::ToString(records, " ;", "\r\n"))
    state.SkipWithError("the peer's text differs");
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = PeerWrite(records);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

void ParseQv(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    RecordList records;
    STLUtil::ParseString(Text(), records, " ;", "\r\n");
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}

void ParsePeer(benchmark::State& state) {
  Prepare();
  for (auto _ : state) benchmark::DoNotOptimize(PeerParse(Text()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Text().size()));
}

BENCHMARK(WriteQv)->Name("write_records/qv")->Arg(10000)->Arg(kRecords);
BENCHMARK(WritePeer)->Name("write_records/peer")->Arg(10000)->Arg(kRecords);
BENCHMARK(ParseQv)->Name("parse_100k_records/qv");
BENCHMARK(ParsePeer)->Name("parse_100k_records/peer");

}  // namespace

QV_BENCHMARK_MAIN();
