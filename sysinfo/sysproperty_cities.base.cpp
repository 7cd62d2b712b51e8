// The province and city lookups of TSysProperty over the two pairs of province and city tables.
#include <array>
#include <string>

#include "bridges/langclient.h"
#include "bridges/storeclient.h"
#include "platform/codepage.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysproperty.h"

namespace {

// The province table of a pair: its area and section.
struct ProvinceTable {
  const char* area;
  const char* section;
};

ProvinceTable ProvincesOf(bool newTable) {
  return newTable ? ProvinceTable{storekeys::kPropNewHostParam, "SYPVCLST"}
                  : ProvinceTable{storekeys::kPropSysParam, "PBPVCCOD"};
}

const char* CitiesOf(bool newTable) { return newTable ? storekeys::kPropNewCity : storekeys::kPropCity; }

// The four municipalities, each its own city, in GBK; mapped for the language on code page 950.
std::array<std::string, 4> Municipalities() {
  std::array<std::string, 4> names;
  const char* const utf8[] = {"北京市", "上海市", "重庆市", "天津市"};
  for (size_t k = 0; k < names.size(); ++k)
    names[k] = platform::CodePageText(platform::kCodePageGbk, utf8[k]);
  if (LangGetCurrentCharset() == kCharsetBig5) {
    for (std::string& name : names) name = GetMappedText(name);
  }
  return names;
}

constexpr size_t kProvinceCodeSize = 2;

// The name of the code's entry in the section of its first two bytes.
std::string CityNameOf(const char* area, const std::string& code) {
  if (code.size() <= kProvinceCodeSize) return "";
  return StoreGetIniKey(area, code.substr(0, kProvinceCodeSize), code);
}

// The name of the first entry holding the text, sections and names in byte order.
std::string CityKeyOf(TIni& cities, const std::string& text) {
  for (const std::string& section : cities.ListSection()) {
    for (const auto& [name, value] : cities[section]) {
      if (value == text) return name;
    }
  }
  return "";
}

}  // namespace

std::string TSysProperty::GetApvCod(const std::string& province, bool newTable) const {
  const ProvinceTable provinces = ProvincesOf(newTable);
  return StoreGetIniKey(provinces.area, provinces.section, province);
}

std::string TSysProperty::GetC_ApvCod(const std::string& code, bool newTable) const {
  const ProvinceTable provinces = ProvincesOf(newTable);
  return StoreGetIniValue(provinces.area, provinces.section, code);
}

STLUtil::StringMap TSysProperty::GetProvince(bool newTable) const {
  const ProvinceTable provinces = ProvincesOf(newTable);
  STLUtil::StringMap table;
  StoreGetIniSection(provinces.area, provinces.section, table);
  return table;
}

STLUtil::StringMap TSysProperty::GetCities(const std::string& province, bool newTable) const {
  STLUtil::StringMap cities;
  StoreGetIniSection(CitiesOf(newTable), GetApvCod(province, newTable), cities);
  std::erase_if(cities, [&](const auto& entry) { return entry.second == province; });
  return cities;
}

std::string TSysProperty::GetCtyCod(const std::string& province, std::string city, bool newTable) const {
  const std::string section = GetApvCod(province, newTable);
  for (const std::string& municipality : Municipalities()) {
    if (province == municipality) {
      city = province;
      break;
    }
  }
  return StoreGetIniKey(CitiesOf(newTable), section, city);
}

std::string TSysProperty::GetC_CtyCod(const std::string& section, const std::string& name,
                                      bool newTable) const {
  return StoreGetIniValue(CitiesOf(newTable), section, name);
}

std::string TSysProperty::GetCityName(const std::string& code) const {
  return CityNameOf(storekeys::kPropCity, code);
}

std::string TSysProperty::GetNewCityName(const std::string& code) const {
  return CityNameOf(storekeys::kPropNewCity, code);
}

std::string TSysProperty::GetCityKey(const std::string& text) const {
  TIni table;
  GetCity(table);
  return CityKeyOf(table, text);
}

std::string TSysProperty::GetNewCityKey(const std::string& text) const {
  TIni table;
  GetNewCity(table);
  return CityKeyOf(table, text);
}
