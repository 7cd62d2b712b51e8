// INI and record texts:
// - TIni::LoadFromStream against inih's ini_parse_string on the same INI text, the peer's
//   handler filling the same sections of pairs: inih is the small INI reader C and C++
//   programs use, called the usual way (it also trims and strips inline comments, which is
//   simply its cost per byte);
// - TIniPlus::LoadStream and ToStream of a reply of 10000 and 100000 records against a plain
//   split into, and join of, standard maps: what a std::string user writes for the same text
//   (finds and substrings; appends to one string returned as it is). The join writes the same
//   text from the same records, CR LF in values as tokens included; the split makes the same
//   cuts and turns the tokens back, but trims neither the text nor the lines.
// Both peers are fair: they read or write the same text into or from the same shape of data,
// in the way a program without this library would, and do no less than a reader must.
// The two record counts show that reading and writing grow linearly.
#include <ini.h>

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/ratio_main.h"
#include "bench/sample_records.h"
#include "core/ini.h"
#include "core/iniplus.h"

namespace {

// ----- INI text -----

constexpr int kIniSections = 1000;
constexpr int kIniPairs = 100;

const std::string& IniText() {
  static const std::string text = [] {
    std::string out;
    for (int s = 0; s < kIniSections; ++s) {
      out += "[SECTION" + std::to_string(s) + "]\r\n";
      for (int p = 0; p < kIniPairs; ++p) {
        out += "KEY" + std::to_string(p) + " = value of " + std::to_string(s * kIniPairs + p) + "\r\n";
      }
    }
    return out;
  }();
  return text;
}

using PeerSections = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

struct PeerState {
  PeerSections sections;
  std::string lastName;
  std::vector<std::pair<std::string, std::string>>* last = nullptr;
};

int PeerHandler(void* user, const char* section, const char* name, const char* value) {
  auto* state = static_cast<PeerState*>(user);
  if (state->last == nullptr || state->lastName != section) {
    state->lastName = section;
    state->last = &state->sections[state->lastName];
  }
  state->last->emplace_back(name, value);
  return 1;
}

void IniLoadQv(benchmark::State& state) {
  const std::string& text = IniText();
  TIni ini;
  for (auto _ : state) {
    ini.LoadFromStream(text);
    benchmark::DoNotOptimize(ini.GetSize());
  }
  if (ini.GetSize() != kIniSections) state.SkipWithError("wrong section count");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void IniLoadPeer(benchmark::State& state) {
  const std::string& text = IniText();
  for (auto _ : state) {
    PeerState peer;
    if (ini_parse_string(text.c_str(), PeerHandler, &peer) != 0) state.SkipWithError("inih failed");
    benchmark::DoNotOptimize(peer.sections.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// ----- record text -----

using PlainRecord = std::map<std::string, std::string>;
using PlainSections = std::map<std::string, std::vector<PlainRecord>>;

const std::string& RecordText(int records) {
  static std::map<int, std::string> texts;
  std::string& text = texts[records];
  if (!text.empty()) return text;
  TIniPlus reply;
  reply.PutField("NTQRYLSTZ", "RTNCOD", "SUC0000", 0);
  benchsample::AddRecords(reply["NTQRYLSTY"], records);
  text = reply.ToStream();
  return text;
}

// The plain peer: lines at LF, "[name]" headers, fields at " ;", pairs at the first '=', the CR
// token turned back.
PlainSections PlainParse(std::string_view text) {
  PlainSections sections;
  std::vector<PlainRecord>* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      current = &sections[std::string(line.substr(1, line.size() - 2))];
      continue;
    }
    if (current == nullptr) continue;
    PlainRecord& record = current->emplace_back();
    size_t pos = 0;
    while (pos < line.size()) {
      size_t stop = line.find(" ;", pos);
      if (stop == std::string_view::npos) stop = line.size();
      std::string_view pair = line.substr(pos, stop - pos);
      size_t equals = pair.find('=');
      if (equals != std::string_view::npos) {
        std::string value(pair.substr(equals + 1));
        for (size_t at = value.find("<+Rx7Ytsc/>"); at != std::string::npos;
             at = value.find("<+Rx7Ytsc/>", at)) {
          value.replace(at, 11, "\r\n");
        }
        record.insert_or_assign(record.end(), std::string(pair.substr(0, equals)), std::move(value));
      }
      pos = stop + 2;
    }
  }
  return sections;
}

std::string PlainJoin(const PlainSections& sections) {
  std::string text;
  for (const auto& [name, records] : sections) {
    text += '[';
    text += name;
    text += "]\r\n";
    for (const PlainRecord& record : records) {
      for (const auto& [key, value] : record) {
        text += key;
        text += '=';
        if (value.find_first_of("\r\n") == std::string::npos) {
          text += value;
        } else {
          for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
              text += "<+Rx7Ytsc/>";
              ++i;
            } else {
              text += value[i];
            }
          }
        }
        text += " ;";
      }
      text += "\r\n";
    }
  }
  return text;
}

void LoadStreamQv(benchmark::State& state) {
  const std::string& text = RecordText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TIniPlus reply;
    reply.LoadStream(text, false);
    benchmark::DoNotOptimize(reply.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void LoadStreamPeer(benchmark::State& state) {
  const std::string& text = RecordText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PlainSections sections = PlainParse(text);
    benchmark::DoNotOptimize(sections.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ToStreamQv(benchmark::State& state) {
  const std::string& text = RecordText(static_cast<int>(state.range(0)));
  TIniPlus reply;
  reply.LoadStream(text, false);
  for (auto _ : state) {
    std::string written = reply.ToStream();
    benchmark::DoNotOptimize(written.data());
    if (written.size() != text.size()) state.SkipWithError("written text differs");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ToStreamPeer(benchmark::State& state) {
  const std::string& text = RecordText(static_cast<int>(state.range(0)));
  const PlainSections sections = PlainParse(text);
  for (auto _ : state) {
    std::string written = PlainJoin(sections);
    benchmark::DoNotOptimize(written.data());
    if (written.size() != text.size()) state.SkipWithError("written text differs");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(IniLoadQv)->Name("ini_load/qv");
BENCHMARK(IniLoadPeer)->Name("ini_load/peer");
BENCHMARK(LoadStreamQv)->Name("iniplus_load/qv")->Arg(10000)->Arg(100000);
BENCHMARK(LoadStreamPeer)->Name("iniplus_load/peer")->Arg(10000)->Arg(100000);
BENCHMARK(ToStreamQv)->Name("iniplus_write/qv")->Arg(10000)->Arg(100000);
BENCHMARK(ToStreamPeer)->Name("iniplus_write/peer")->Arg(10000)->Arg(100000);

}  // namespace

QV_BENCHMARK_MAIN();
