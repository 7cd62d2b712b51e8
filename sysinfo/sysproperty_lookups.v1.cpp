// QVBaseV1's reference-data lookups: the questions answered from the tables the object holds,
// never adding a section to them, and the lookups of this edition's own form (provinces and
// cities of the older tables only, host errors from the error codes).
#include <algorithm>
#include <string>

#include "sysinfo/internal/referencesource.h"
#include "sysinfo/sysproperty.h"
#include "vcl/graphics.h"

namespace referencesource {

namespace {

// The INI table the object holds for a table name; an empty one for a table it does not hold.
const TIni& IniOf(const TSysProperty& owner, Table table) {
  switch (table) {
    case Table::SysParam:
      return owner.sysParam;
    case Table::HostParam:
      return owner.hostParam;
    case Table::HostExpand:
      return owner.hostExpand;
    case Table::City:
      return owner.city;
    case Table::NewHostParam:
    case Table::International:
    case Table::NewCity:
      break;
  }
  static const TIni none;
  return none;
}

// The pairs of a section, nothing for an absent one. TIni's section accessors add an absent
// section, so they are asked only for one that is there, which leaves the table as it was.
TIni::PairList PairsOf(const TIni& ini, const std::string& section) {
  const STLUtil::StringList sections = ini.ListSection();
  if (!std::ranges::binary_search(sections, section)) return {};
  return const_cast<TIni&>(ini).GetSection(section);
}

}  // namespace

std::string NameByValue(const TSysProperty& owner, Table table, const std::string& section,
                        const std::string& value) {
  return IniOf(owner, table).GetKey(section, value);
}

std::string ValueByName(const TSysProperty& owner, Table table, const std::string& section,
                        const std::string& name) {
  return IniOf(owner, table).GetProperty(section, name);
}

STLUtil::StringMap Section(const TSysProperty& owner, Table table, const std::string& section) {
  STLUtil::StringMap pairs;
  for (const auto& [name, value] : PairsOf(IniOf(owner, table), section)) pairs[name] = value;
  return pairs;
}

STLUtil::StringList Names(const TSysProperty& owner, Table table, const std::string& section) {
  STLUtil::StringList names;
  for (const auto& pair : PairsOf(IniOf(owner, table), section)) names.push_back(pair.first);
  return names;
}

STLUtil::RecordList Records(const TSysProperty& owner, const std::string& section) {
  // As for TIni: the accessor is asked only for a section that is there.
  if (!owner.international.IsSectionExist(section)) return {};
  return const_cast<TIniPlus&>(owner.international)[section];
}

std::string InLanguage(const TSysProperty& owner, const std::string& text) {
  return owner.translate.Translate(text, true);
}

bool IsTraditional(const TSysProperty& owner) { return owner.translate.charset == vcl::CHINESEBIG5_CHARSET; }

void WalkStopped(const std::string&) {}

}  // namespace referencesource

namespace {

using referencesource::Table;

// The province table is section "PBPVCCOD" of the system parameters.
constexpr referencesource::CityTables kCityTables{Table::SysParam, "PBPVCCOD", Table::City};

}  // namespace

std::string TSysProperty::GetApvCod(const std::string& province) const {
  return referencesource::ApvCod(*this, kCityTables, province);
}

std::string TSysProperty::GetC_ApvCod(const std::string& code) const {
  return referencesource::C_ApvCod(*this, kCityTables, code);
}

STLUtil::StringMap TSysProperty::GetProvince() const {
  return referencesource::Provinces(*this, kCityTables);
}

STLUtil::StringMap TSysProperty::GetCities(const std::string& province) const {
  return referencesource::Cities(*this, kCityTables, province);
}

std::string TSysProperty::GetCtyCod(const std::string& province, std::string city) const {
  return referencesource::CtyCod(*this, kCityTables, province, city);
}

std::string TSysProperty::GetC_CtyCod(const std::string& section, const std::string& name) const {
  return referencesource::ValueByName(*this, Table::City, section, name);
}

std::string TSysProperty::GetHostError(const std::string& code) const {
  return errCode.GetProperty("HOSTERR", code);
}
