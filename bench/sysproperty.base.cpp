// The reference data against plain std::map lookups of the same values.
//
//   load/{qv,peer}       the sample installation's eleven reference files: LoadWithKey (decrypt
//                        through the crypto wrapper and QVCrypt, read, translate on 936, publish
//                        in the store, build the expansion table) against the same decryption and
//                        a plain read of each file into a std::map of sections of std::maps
//   getters/{qv,peer}    100000 getter calls, each one store question (value by name and name by
//                        value in the host, new host and system parameters), against 100000
//                        std::map finds of the same values in maps built once beforehand
//   currency/{qv,peer}   100000 CcyNbrToCod calls (the "CURRENCY" records read and searched per
//                        call, as specified) against a std::map find
// The peers keep everything in the process's own memory, so the ratios show what the shared
// store (one copy for every module, asked through the store client) costs per question: fair
// floors for load and getters. The currency peer finds in a map built once, while each
// CcyNbrToCod reads the whole "CURRENCY" records as it must, so that ratio is information; its
// time per call is the figure to read.
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_main.h"
#include "platform/codepage.h"
#include "sysinfo/sysproperty.h"
#include "tests/support/libraryglobals.h"

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

constexpr int kCalls = 100000;
const char* const kFiles[] = {"flddef.ini",       "city.ini",          "newcity.ini",    "hostparam.ini",
                              "newhostparam.ini", "sysparam.ini",      "financefmt.ini", "repcontent.ini",
                              "repdescript.ini",  "international.ini", "unisysparam.ini"};

// The installation with the sample reference files in its reference-file folder.
testsupport::Installation& Installation() {
  static testsupport::Installation& installation = testsupport::ReferenceInstallation().WithReferenceFiles();
  return installation;
}

// The peer's reader: "[name]" lines open a section, "key=value" lines fill it (the first of
// two equal keys kept), comments and other lines skipped.
Sections ReadPlain(const std::string& text) {
  Sections sections;
  std::map<std::string, std::string>* current = nullptr;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      current = &sections[line.substr(1, line.size() - 2)];
      continue;
    }
    const size_t equal = line.find('=');
    if (current != nullptr && equal != std::string::npos)
      current->emplace(line.substr(0, equal), line.substr(equal + 1));
  }
  return sections;
}

void LoadQv(benchmark::State& state) {
  Installation();
  testsupport::SetCurrentLanguage(platform::kCodePageGbk);
  TSysProperty prop("");
  for (auto _ : state) benchmark::DoNotOptimize(prop.LoadWithKey());
}

void LoadPeer(benchmark::State& state) {
  testsupport::Installation& installation = Installation();
  for (auto _ : state) {
    std::map<std::string, Sections> files;
    for (const char* file : kFiles) {
      std::string text;
      if (!g_QVCrypt->LoadEncryptStream(installation.Path("SysProp\\") + file, text)) state.SkipWithError("not read");
      files[file] = ReadPlain(text);
    }
    benchmark::DoNotOptimize(files);
  }
}

// The questions of the getter benchmark: each getter's argument and answer.
struct Question {
  std::string (TSysProperty::*getter)(const std::string&) const;
  const char* file;
  const char* section;
  std::string argument;
  bool byValue;  // a name-by-value question
};

const std::vector<Question>& Questions() {
  static const std::vector<Question> questions = {
      {&TSysProperty::GetC_BusCod, "hostparam.ini", "NCBUSCOD", "N03010", false},
      {&TSysProperty::GetBusCod, "hostparam.ini", "NCBUSCOD", platform::GbkText("代扣"), true},
      {&TSysProperty::GetC_ReqSts, "hostparam.ini", "NCREQSTA", "FIN", false},
      {&TSysProperty::GetC_CcyNbr, "newhostparam.ini", "SYCCYNBR", "32", false},
      {&TSysProperty::GetCcyNbr, "newhostparam.ini", "SYCCYNBR", platform::GbkText("欧元"), true},
      {&TSysProperty::GetC_CtfTyp, "sysparam.ini", "NCCTFTYP", "C01", false},
      {&TSysProperty::GetSalTyp, "sysparam.ini", "SALTYP", platform::GbkText("补贴"), true},
      {&TSysProperty::GetCcyUnt, "sysparam.ini", "CURRENCYUNIT", "10", false},
  };
  return questions;
}

void GettersQv(benchmark::State& state) {
  Installation();
  TSysProperty prop("");
  prop.LoadWithKey();
  const std::vector<Question>& questions = Questions();
  for (auto _ : state) {
    for (int k = 0; k < kCalls; ++k) {
      const Question& question = questions[static_cast<size_t>(k) % questions.size()];
      std::string answer = (prop.*question.getter)(question.argument);
      if (answer.empty()) state.SkipWithError("no answer");
      benchmark::DoNotOptimize(answer);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void GettersPeer(benchmark::State& state) {
  testsupport::Installation& installation = Installation();
  // Both directions of every section, built once, as a program keeping its own copy would.
  std::map<std::string, Sections> byName, byValue;
  for (const char* file : {"hostparam.ini", "newhostparam.ini", "sysparam.ini"}) {
    std::string text;
    g_QVCrypt->LoadEncryptStream(installation.Path("SysProp\\") + file, text);
    byName[file] = ReadPlain(text);
    for (const auto& [section, pairs] : byName[file]) {
      for (const auto& [name, value] : pairs) byValue[file][section].emplace(value, name);
    }
  }
  const std::vector<Question>& questions = Questions();
  for (auto _ : state) {
    for (int k = 0; k < kCalls; ++k) {
      const Question& question = questions[static_cast<size_t>(k) % questions.size()];
      const auto& pairs = (question.byValue ? byValue : byName)[question.file][question.section];
      const auto found = pairs.find(question.argument);
      std::string answer = found == pairs.end() ? std::string() : found->second;
      if (answer.empty()) state.SkipWithError("no answer");
      benchmark::DoNotOptimize(answer);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void CurrencyQv(benchmark::State& state) {
  Installation();
  TSysProperty prop("");
  prop.LoadWithKey();
  for (auto _ : state) {
    for (int k = 0; k < kCalls; ++k) benchmark::DoNotOptimize(prop.CcyNbrToCod(k % 2 == 0 ? "32" : "43"));
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

void CurrencyPeer(benchmark::State& state) {
  const std::map<std::string, std::string> codes = {{"10", "CNY"}, {"21", "HKD"}, {"32", "USD"},
                                                    {"35", "JPY"}, {"38", "EUR"}, {"43", "GBP"}};
  for (auto _ : state) {
    for (int k = 0; k < kCalls; ++k) {
      const auto found = codes.find(k % 2 == 0 ? "32" : "43");
      benchmark::DoNotOptimize(found == codes.end() ? std::string() : found->second);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}

}  // namespace

BENCHMARK(LoadQv)->Name("load/qv")->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadPeer)->Name("load/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(GettersQv)->Name("getters/qv")->Unit(benchmark::kMillisecond);
BENCHMARK(GettersPeer)->Name("getters/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(CurrencyQv)->Name("currency/qv")->Unit(benchmark::kMillisecond);
BENCHMARK(CurrencyPeer)->Name("currency/peer")->Unit(benchmark::kMillisecond);

QV_BENCHMARK_MAIN()
