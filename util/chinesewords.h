// The word table: the Chinese words that the checks and the converters look for or write,
// each held in its GBK form (Simplified Chinese) and its Big5 form (Traditional Chinese).
//
// The words are written in the source as readable text and turned into code-page bytes once,
// at first use; the table is read-only afterwards. Only QVBaseV1 reads it.
#pragma once

#include <span>
#include <string>

#include "core/export.h"

#if QV_EDITION_V1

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
  Count,
};

// The word in Big5 bytes when big5 is set, else in GBK bytes.
const std::string& Text(Word word, bool big5);
// The word in the system's code page: Big5 when IsSystemBig5, else GBK.
const std::string& Text(Word word);

// Words that end a province name: 省, 市, 自治区.
std::span<const Word> ProvinceWords();
// Words that end a city or county name: 市, 县, 州, 盟, 地区, 口岸, 林区.
std::span<const Word> CityWords();

}  // namespace chinesewords

#endif
