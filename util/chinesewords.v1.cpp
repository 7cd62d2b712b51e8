/*
 * Holds every word of the enumeration in GBK and Big5 bytes, built once on first use from a source
 * table kept in enumeration order. Compile-time checks make the table's size and order match the
 * enumeration, so a word's value indexes both byte arrays directly. Text looks words up by that
 * index. Digit maps a digit to its word by its offset from the first digit word, and the two span
 * functions return fixed word lists.
 */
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
    {Word::Zero, "零", "零"},
    {Word::Capital1, "壹", "壹"},
    {Word::Capital2, "贰", "貳"},
    {Word::Capital3, "叁", "參"},
    {Word::Capital4, "肆", "肆"},
    {Word::Capital5, "伍", "伍"},
    {Word::Capital6, "陆", "陸"},
    {Word::Capital7, "柒", "柒"},
    {Word::Capital8, "捌", "捌"},
    {Word::Capital9, "玖", "玖"},
    {Word::Plain1, "一", "一"},
    {Word::Plain2, "二", "二"},
    {Word::Plain3, "三", "三"},
    {Word::Plain4, "四", "四"},
    {Word::Plain5, "五", "五"},
    {Word::Plain6, "六", "六"},
    {Word::Plain7, "七", "七"},
    {Word::Plain8, "八", "八"},
    {Word::Plain9, "九", "九"},
    {Word::CapitalTen, "拾", "拾"},
    {Word::CapitalHundred, "佰", "佰"},
    {Word::CapitalThousand, "仟", "仟"},
    {Word::PlainTen, "十", "十"},
    {Word::PlainHundred, "百", "百"},
    {Word::PlainThousand, "千", "千"},
    {Word::TenThousand, "万", "萬"},
    {Word::HundredMillion, "亿", "億"},
    {Word::TenThousandZero, "万零", "萬零"},
    {Word::HundredMillionZero, "亿零", "億零"},
    {Word::Exact, "整", "整"},
    {Word::Yuan, "元", "元"},
    {Word::Jiao, "角", "角"},
    {Word::Fen, "分", "分"},
    {Word::Euro, "欧元", "歐元"},
    {Word::Pound, "镑", "鎊"},
    {Word::Penny, "便士", "便士"},
    {Word::Krone, "克郎", "克郎"},
    {Word::Ore, "欧尔", "歐爾"},
    {Word::Franc, "法郎", "法郎"},
    {Word::Year, "年", "年"},
    {Word::Month, "月", "月"},
    {Word::Day, "日", "日"},
    {Word::Hour, "时", "時"},
    {Word::Minute, "分", "分"},
    {Word::Second, "秒", "秒"},
    {Word::Months, "个月", "個月"},
};
// A word added to the enumeration without a line here stops the build.
static_assert(std::size(kSources) == kWordCount, "every word has one line");

constexpr bool LinesInOrder() {
  for (size_t i = 0; i < kWordCount; ++i) {
    // Each line's word must equal its position, since Text indexes the built arrays by the word's
    // value.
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
  // Built on the first call; C++ makes concurrent first calls wait for this single initialization,
  // and the table is only read afterwards.
  static const Table table = [] {
    Table built{};
    for (size_t i = 0; i < kWordCount; ++i) {
      const Source& source = kSources[i];
      // The pointers are kept for the program's life, so the texts these conversions return by
      // reference must live as long.
      built.gbk[i] = &platform::GbkText(source.simplified);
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
  static const std::string kNone;
  const size_t i = static_cast<size_t>(word);
  // Word::Count and any out-of-range value give the empty text without building the table.
  if (i >= kWordCount) return kNone;
  const Table& table = BuiltTable();
  return big5 ? *table.big5[i] : *table.gbk[i];
}

const std::string& Text(Word word) { return Text(word, IsSystemBig5()); }

Word Digit(int digit, bool capital) {
  if (digit < 1 || digit > 9) return Word::Count;  // no word
  const Word first = capital ? Word::Capital1 : Word::Plain1;
  // Relies on the nine capital and the nine plain digit words being declared consecutively:
  // Digit(3, true) is Capital1 plus 2, which is Capital3.
  return static_cast<Word>(static_cast<int>(first) + digit - 1);
}

// The spans view static arrays, so they stay valid after the call.
std::span<const Word> ProvinceWords() { return kProvinceWords; }

std::span<const Word> CityWords() { return kCityWords; }

}  // namespace chinesewords
