// Internal to the reference-data lookups (sysinfo/sysproperty*.cpp): where each edition finds
// what the lookups ask. The lookups that both editions share are written once
// (sysproperty_lookups.cpp) over these questions; QVBase answers them from the shared store's
// "SYS:PROP:" areas (sysproperty_lookups.base.cpp), QVBaseV1 from the tables the object holds
// (sysproperty_lookups.v1.cpp), never adding a section to them.
#pragma once

#include <string>

#include "core/ini.h"
#include "util/stlutil.h"

class TSysProperty;

namespace referencesource {

// The tables the lookups read (QVBaseV1 holds no new host parameters and no new city table).
enum class Table { SysParam, HostParam, NewHostParam, HostExpand, International, City, NewCity };

// The name of the section's first entry holding the value; "" when none.
std::string NameByValue(const TSysProperty& owner, Table table, const std::string& section,
                        const std::string& value);
// The value of the section's first entry of the name; "" when none.
std::string ValueByName(const TSysProperty& owner, Table table, const std::string& section,
                        const std::string& name);
// The section's entries (a later entry of a name wins); empty for an absent section.
STLUtil::StringMap Section(const TSysProperty& owner, Table table, const std::string& section);
// The section's entry names in stored order; empty for an absent section.
STLUtil::StringList Names(const TSysProperty& owner, Table table, const std::string& section);
// The records of a section of the international data; empty for an absent section.
STLUtil::RecordList Records(const TSysProperty& owner, const std::string& section);

// The text in the current language (QVBase: GetMappedText; QVBaseV1: the object's own language
// object).
std::string InLanguage(const TSysProperty& owner, const std::string& text);
// Whether the current language is Traditional Chinese (QVBase: code page 950; QVBaseV1: the
// object's language object holds character set 136).
bool IsTraditional(const TSysProperty& owner);

// The host parameters' walk below the field stopped at a limit (QVBase logs it).
void WalkStopped(const std::string& field);

// Shared by the editions: the fields "LOUSDPPS" and "LOGRTTYP" whose descendants in the host
// parameters make the expansion table, and the table (a section of each field's leaves,
// GetAllChild; none for a field without descendants) (sysproperty.cpp).
const STLUtil::StringList& ExpandedFields();
TIni ExpansionTable(const TSysProperty& owner);

// Shared by the editions over the questions above (sysproperty_lookups.cpp): the province and
// city lookups over one pair of tables, the province table being one section of a parameter
// table and a province's code naming its section in the city table.
struct CityTables {
  Table provinces;
  const char* provinceSection;
  Table cities;
};
std::string ApvCod(const TSysProperty& owner, const CityTables& tables, const std::string& province);
std::string C_ApvCod(const TSysProperty& owner, const CityTables& tables, const std::string& code);
STLUtil::StringMap Provinces(const TSysProperty& owner, const CityTables& tables);
STLUtil::StringMap Cities(const TSysProperty& owner, const CityTables& tables, const std::string& province);
std::string CtyCod(const TSysProperty& owner, const CityTables& tables, const std::string& province,
                   const std::string& city);

}  // namespace referencesource
