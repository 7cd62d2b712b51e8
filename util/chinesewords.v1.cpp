#include "util/chinesewords.h"

#include <array>

#include "platform/codepage.h"
#include "util/systemcodepage.h"

namespace chinesewords {

namespace {

constexpr size_t kWordCount = static_cast<size_t>(Word::Count);

struct Source {
  Word word;
  const char* simplified;   // written in GBK
  const char* traditional;  // written in Big5
};

// One line per word, in the order of the enumeration.
constexpr Source kSources[] = {
    {Word::Province, "省", "省"},
    {Word::City, "市", "市"},
    {Word::AutonomousRegion, "自治区", "自治區"},
    {Word::County, "县", "縣"},
    {Word::Prefecture, "州", "州"},
    {Word::League, "盟", "盟"},
    {Word::Region, "地区", "地區"},
    {Word::Port, "口岸", "口岸"},
    {Word::ForestRegion, "林区", "林區"},
};
static_assert(std::size(kSources) == kWordCount, "every word has one line");

constexpr bool LinesInOrder() {
  for (size_t i = 0; i < kWordCount; ++i) {
    if (static_cast<size_t>(kSources[i].word) != i) return false;
  }
  return true;
}
static_assert(LinesInOrder(), "the lines follow the order of the enumeration");

struct Table {
  std::array<const std::string*, kWordCount> gbk;
  std::array<const std::string*, kWordCount> big5;
};

const Table& BuiltTable() {
  static const Table table = [] {
    Table built{};
    for (size_t i = 0; i < kWordCount; ++i) {
      const Source& source = kSources[i];
      built.gbk[i] = &platform::CodePageText(platform::kCodePageGbk, source.simplified);
      built.big5[i] = &platform::CodePageText(platform::kCodePageBig5, source.traditional);
    }
    return built;
  }();
  return table;
}

constexpr Word kProvinceWords[] = {Word::Province, Word::City, Word::AutonomousRegion};
constexpr Word kCityWords[] = {Word::City,   Word::County, Word::Prefecture,  Word::League,
                               Word::Region, Word::Port,   Word::ForestRegion};

}  // namespace

const std::string& Text(Word word, bool big5) {
  const Table& table = BuiltTable();
  const size_t i = static_cast<size_t>(word);
  return big5 ? *table.big5[i] : *table.gbk[i];
}

const std::string& Text(Word word) { return Text(word, IsSystemBig5()); }

std::span<const Word> ProvinceWords() { return kProvinceWords; }

std::span<const Word> CityWords() { return kCityWords; }

}  // namespace chinesewords
