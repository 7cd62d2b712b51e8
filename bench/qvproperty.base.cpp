// Record lists of 100000 records: reading and writing the record text against a plain
// std::string split and join into vectors of std::map doing the same cuts.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_main.h"
#include "bench/sample_records.h"
#include "core/qvproperty.h"

namespace {

constexpr int kRecords = 100000;

using PlainRecord = std::map<std::string, std::string>;

QVPropertyVector MakeRecords() {
  QVPropertyVector records;
  benchsample::AddRecords(records, kRecords);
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
      text += value;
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
  const QVPropertyVector records = MakeRecords();
  for (auto _ : state) benchmark::DoNotOptimize(records.ToString(g_FieldSeparator, g_LineSeparator, true));
}

void WritePeer(benchmark::State& state) {
  const std::vector<PlainRecord> records =
      PlainParse(RecordText(g_FieldSeparator, g_LineSeparator), g_FieldSeparator, g_LineSeparator);
  for (auto _ : state) benchmark::DoNotOptimize(PlainJoin(records, g_FieldSeparator, g_LineSeparator));
}

BENCHMARK(ParseLinesQv)->Name("parse_lines/qv");
BENCHMARK(ParseLinesPeer)->Name("parse_lines/peer");
BENCHMARK(ParseSeparatorsQv)->Name("parse_separators/qv");
BENCHMARK(ParseSeparatorsPeer)->Name("parse_separators/peer");
BENCHMARK(WriteQv)->Name("write/qv");
BENCHMARK(WritePeer)->Name("write/peer");

}  // namespace

QV_BENCHMARK_MAIN();
