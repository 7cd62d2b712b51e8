// Record lists: reading 100000 records and writing 10000 and 100000 records of the record text
// against a plain std::string split and join into vectors of std::map. The peer is what a
// std::string user writes for the same text: finds and substrings to read, appends to one
// string returned as it is to write. Its join writes the same text from the same records, line
// breaks of values as tokens included; its split makes the same cuts but neither trims nor
// turns tokens back, so the reading rows lean toward the peer.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/plain_text.h"
#include "bench/ratio_main.h"
#include "bench/sample_records.h"
#include "core/qvproperty.h"

namespace {

constexpr int kRecords = 100000;

using PlainRecord = std::map<std::string, std::string>;

QVPropertyVector MakeRecords(int count = kRecords) {
  QVPropertyVector records;
  benchsample::AddRecords(records, count);
  return records;
}

const std::string& RecordText(const std::string& fieldSeparator, const std::string& recordSeparator) {
  static std::map<std::string, std::string> texts;
  std::string& text = texts[fieldSeparator + '\0' + recordSeparator];
  if (text.empty()) text = MakeRecords().ToString(fieldSeparator, recordSeparator, true);
  return text;
}

// The plain peer: cut at the separators, pairs at the first '='.
std::vector<PlainRecord> PlainParse(std::string_view text, std::string_view fieldSeparator,
                                    std::string_view recordSeparator) {
  std::vector<PlainRecord> records;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(recordSeparator, start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + recordSeparator.size();
    if (line.empty()) continue;
    PlainRecord& record = records.emplace_back();
    size_t pos = 0;
    while (pos <= line.size()) {
      size_t stop = line.find(fieldSeparator, pos);
      if (stop == std::string_view::npos) stop = line.size();
      std::string_view pair = line.substr(pos, stop - pos);
      size_t equals = pair.find('=');
      if (equals != std::string_view::npos)
        record[std::string(pair.substr(0, equals))] = pair.substr(equals + 1);
      pos = stop + fieldSeparator.size();
    }
  }
  return records;
}

std::string PlainJoin(const std::vector<PlainRecord>& records, const std::string& fieldSeparator,
                      const std::string& recordSeparator) {
  std::string text;
  for (const PlainRecord& record : records) {
    bool first = true;
    for (const auto& [name, value] : record) {
      if (!first) text += fieldSeparator;
      first = false;
      text += name;
      text += '=';
      plaintext::AppendEscaped(text, value);
    }
    text += recordSeparator;
  }
  return text;
}

void ParseLinesQv(benchmark::State& state) {
  const std::string& text = RecordText(g_FieldSeparator, g_LineSeparator);
  for (auto _ : state) {
    QVPropertyVector records(text, g_FieldSeparator, g_LineSeparator);
    benchmark::DoNotOptimize(records.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ParseLinesPeer(benchmark::State& state) {
  const std::string& text = RecordText(g_FieldSeparator, g_LineSeparator);
  for (auto _ : state) benchmark::DoNotOptimize(PlainParse(text, g_FieldSeparator, g_LineSeparator));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ParseSeparatorsQv(benchmark::State& state) {
  const std::string& text = RecordText(";", "|");
  for (auto _ : state) {
    QVPropertyVector records(text, ";", "|");
    benchmark::DoNotOptimize(records.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ParseSeparatorsPeer(benchmark::State& state) {
  const std::string& text = RecordText(";", "|");
  for (auto _ : state) benchmark::DoNotOptimize(PlainParse(text, ";", "|"));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void WriteQv(benchmark::State& state) {
  const QVPropertyVector records = MakeRecords(static_cast<int>(state.range(0)));
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = records.ToString(g_FieldSeparator, g_LineSeparator, true);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

void WritePeer(benchmark::State& state) {
  const QVPropertyVector source = MakeRecords(static_cast<int>(state.range(0)));
  std::vector<PlainRecord> records;
  records.reserve(source.size());
  for (const QVProperty& record : source) records.emplace_back(record.begin(), record.end());
  if (PlainJoin(records, g_FieldSeparator, g_LineSeparator) !=
      source.ToString(g_FieldSeparator, g_LineSeparator, true)) {
    state.SkipWithError("the peer's text differs");
  }
  size_t size = 0;
  for (auto _ : state) {
    const std::string text = PlainJoin(records, g_FieldSeparator, g_LineSeparator);
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

BENCHMARK(ParseLinesQv)->Name("parse_lines/qv");
BENCHMARK(ParseLinesPeer)->Name("parse_lines/peer");
BENCHMARK(ParseSeparatorsQv)->Name("parse_separators/qv");
BENCHMARK(ParseSeparatorsPeer)->Name("parse_separators/peer");
BENCHMARK(WriteQv)->Name("write/qv")->Arg(10000)->Arg(kRecords);
BENCHMARK(WritePeer)->Name("write/peer")->Arg(10000)->Arg(kRecords);

}  // namespace

QV_BENCHMARK_MAIN();
