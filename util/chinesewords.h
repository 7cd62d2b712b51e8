// The word table: the Chinese words that the checks and the converters look for or write,
// each held in its GBK form (Simplified Chinese) and its Big5 form (Traditional Chinese).
//
// The words are written in the source as readable text and turned into code-page bytes once,
// at first use; the table is read-only afterwards. Only QVBaseV1 reads it.
#pragma once

#include <span>
#include <string>

#include "edition/export.h"

#if !QV_EDITION_V1
#error "the word table belongs to QVBaseV1 only"
#endif

namespace chinesewords {

enum class Word {
  Province,          // 省
  City,              // 市
  AutonomousRegion,  // 自治区 / 自治區
  County,            // 县 / 縣
  Prefecture,        // 州
  League,            // 盟
  Region,            // 地区 / 地區
  Port,              // 口岸
  ForestRegion,      // 林区 / 林區
  Zero,              // 零
  // Capital digits 壹 贰 叁 肆 伍 陆 柒 捌 玖 (Big5 貳 參 陸), in order.
  Capital1,
  Capital2,
  Capital3,
  Capital4,
  Capital5,
  Capital6,
  Capital7,
  Capital8,
  Capital9,
  // Plain digits 一 to 九, in order.
  Plain1,
  Plain2,
  Plain3,
  Plain4,
  Plain5,
  Plain6,
  Plain7,
  Plain8,
  Plain9,
  CapitalTen,          // 拾
  CapitalHundred,      // 佰
  CapitalThousand,     // 仟
  PlainTen,            // 十
  PlainHundred,        // 百
  PlainThousand,       // 千
  TenThousand,         // 万 / 萬
  HundredMillion,      // 亿 / 億
  TenThousandZero,     // 万零 / 萬零
  HundredMillionZero,  // 亿零 / 億零
  Exact,               // 整
  Yuan,                // 元
  Jiao,                // 角
  Fen,                 // 分 (the hundredth of a yuan)
  Euro,                // 欧元 / 歐元
  Pound,               // 镑 / 鎊
  Penny,               // 便士
  Krone,               // 克郎
  Ore,                 // 欧尔 / 歐爾
  Franc,               // 法郎
  Year,                // 年
  Month,               // 月
  Day,                 // 日
  Hour,                // 时 / 時
  Minute,              // 分
  Second,              // 秒
  Months,              // 个月 / 個月
  Count,
};

// The word in Big5 bytes when big5 is set, else in GBK bytes; Word::Count gives the empty text.
const std::string& Text(Word word, bool big5);
// The word in the system's code page: Big5 when IsSystemBig5, else GBK.
const std::string& Text(Word word);

// The capital (壹 to 玖) or plain (一 to 九) word of a digit 1 to 9; Word::Count (no word) for
// any other number.
Word Digit(int digit, bool capital);

// Words that end a province name: 省, 市, 自治区.
std::span<const Word> ProvinceWords();
// Words that end a city or county name: 市, 县, 州, 盟, 地区, 口岸, 林区.
std::span<const Word> CityWords();

}  // namespace chinesewords
