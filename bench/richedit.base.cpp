// The rich edit's markup reader.
//
// "Add <size>": TQVRichEdit::Add of a markup text of that size, an attribute group every 100
// bytes (styles, size, colour, the font reset, alignment, a fill that measures the last line, line
// breaks, a conditional segment every tenth group), into an empty rich edit (qv), against one
// SelText of the same plain text, the text the markup inserts, into an empty rich edit (peer):
// both store the same bytes with their attributes, so the ratio is the price of reading the
// markup and applying the groups. It must stay within 3, and the same at 256 KB and at 1 MB
// (linear in the size).
#include <map>
#include <string>

#include "bench/ratio_main.h"
#include "components/qvrichedit.h"

namespace {

struct Markup {
  std::string markup;
  std::string plain;  // what Add inserts
};

Markup MakeMarkup(size_t size) {
  static const char* const kGroups[] = {"<B>",        "<IU>", "<F12>",  "<BR/>",
                                        "<C\"Red\">", "</>",  "<TBZ5>", "<BR/>"};
  Markup m;
  for (size_t chunk = 0; m.markup.size() < size; ++chunk) {
    std::string text;
    for (size_t i = 0; text.size() < 90; ++i) text += static_cast<char>('a' + (chunk + i) % 26);
    if (chunk % 10 == 9) {
      m.markup += "<@Dear sir|VIP>";
      m.plain += "Dear sir";
    }
    m.markup += text;
    m.plain += text;
    const std::string group = kGroups[chunk % std::size(kGroups)];
    m.markup += group;
    if (group == "<BR/>") m.plain += "\r\n";
  }
  return m;
}

// Whether Add inserts the plain text and counts its bytes.
bool InsertsThePlainText(const Markup& m) {
  TQVRichEdit edit(nullptr);
  std::map<std::string, std::string> record{{"VIP", "y"}};
  const int count = edit.Add(m.markup, record);
  return edit.Text() == m.plain && static_cast<size_t>(count) == m.plain.size();
}

void AddMarkup(benchmark::State& state, size_t size) {
  const Markup m = MakeMarkup(size);
  if (!InsertsThePlainText(m)) {
    state.SkipWithError("Add inserted another text");
    return;
  }
  for (auto _ : state) {
    TQVRichEdit edit(nullptr);
    std::map<std::string, std::string> record{{"VIP", "y"}};
    benchmark::DoNotOptimize(edit.Add(m.markup, record));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * m.markup.size()));
}

void InsertPlain(benchmark::State& state, size_t size) {
  const Markup m = MakeMarkup(size);
  for (auto _ : state) {
    TQVRichEdit edit(nullptr);
    edit.SetSelText(m.plain);
    benchmark::DoNotOptimize(edit.SelStart());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * m.markup.size()));
}

void Register(const char* name, size_t size) {
  benchmark::RegisterBenchmark((std::string(name) + "/qv").c_str(), AddMarkup, size)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark((std::string(name) + "/peer").c_str(), InsertPlain, size)
      ->Unit(benchmark::kMicrosecond);
}

const int kRegistered = [] {
  Register("Add 256 KB", 256 * 1024);
  Register("Add 1 MB", 1024 * 1024);
  return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN()
