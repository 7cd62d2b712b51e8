// QVBase's province and city lookups over its two pairs of province and city tables.
#include <string>

#include "sysinfo/internal/referencesource.h"
#include "sysinfo/sysproperty.h"

namespace {

using referencesource::CityTables;
using referencesource::Table;

// newTable picks the newer pair: provinces in section "SYPVCLST" of NewHostParam with cities in
// NewCity. Otherwise the pair is section "PBPVCCOD" of SysParam with City. Every method taking
// newTable goes through here.
CityTables TablesOf(bool newTable) {
  return newTable ? CityTables{Table::NewHostParam, "SYPVCLST", Table::NewCity}
                  : CityTables{Table::SysParam, "PBPVCCOD", Table::City};
}

// A city code's first two bytes name its section in the city table.
constexpr size_t kProvinceCodeSize = 2;

// The name of the code's entry in the section of its first two bytes.
std::string CityNameOf(const TSysProperty& owner, Table cities, const std::string& code) {
  // A code of two bytes or fewer has no city part and gives an empty name. For example, "11" gives
  // "", while "1101" looks for value "1101" in section "11".
  if (code.size() <= kProvinceCodeSize) return "";
  return referencesource::NameByValue(owner, cities, code.substr(0, kProvinceCodeSize), code);
}

// The name of the first entry holding the text, sections and names in byte order.
std::string CityKeyOf(TIni& cities, const std::string& text) {
  // The first match wins, so a text held in several sections gives the name from the earliest one;
  // an empty string means no entry holds it.
  for (const std::string& section : cities.ListSection()) {
    for (const auto& [name, value] : cities[section]) {
      if (value == text) return name;
    }
  }
  return "";
}

}  // namespace

std::string TSysProperty::GetApvCod(const std::string& province, bool newTable) const {
  return referencesource::ApvCod(*this, TablesOf(newTable), province);
}

std::string TSysProperty::GetC_ApvCod(const std::string& code, bool newTable) const {
  return referencesource::C_ApvCod(*this, TablesOf(newTable), code);
}

STLUtil::StringMap TSysProperty::GetProvince(bool newTable) const {
  return referencesource::Provinces(*this, TablesOf(newTable));
}

STLUtil::StringMap TSysProperty::GetCities(const std::string& province, bool newTable) const {
  return referencesource::Cities(*this, TablesOf(newTable), province);
}

std::string TSysProperty::GetCtyCod(const std::string& province, std::string city, bool newTable) const {
  return referencesource::CtyCod(*this, TablesOf(newTable), province, city);
}

std::string TSysProperty::GetC_CtyCod(const std::string& section, const std::string& name,
                                      bool newTable) const {
  // Reads the city table directly by section and name, without first turning a province into its
  // code.
  return referencesource::ValueByName(*this, TablesOf(newTable).cities, section, name);
}

// GetCityName always reads the older city table, and GetNewCityName the newer one, whatever the
// province tables in use.
std::string TSysProperty::GetCityName(const std::string& code) const {
  return CityNameOf(*this, Table::City, code);
}

std::string TSysProperty::GetNewCityName(const std::string& code) const {
  return CityNameOf(*this, Table::NewCity, code);
}

// The city table is filled into a local TIni because CityKeyOf takes a non-const table.
std::string TSysProperty::GetCityKey(const std::string& text) const {
  TIni table;
  GetCity(table);
  return CityKeyOf(table, text);
}

// Same as GetCityKey, over the newer city table.
std::string TSysProperty::GetNewCityKey(const std::string& text) const {
  TIni table;
  GetNewCity(table);
  return CityKeyOf(table, text);
}
