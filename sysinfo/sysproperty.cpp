// What loading the reference data is the same in both editions: the record-file and property
// readers and the expansion table.
#include "sysinfo/sysproperty.h"

#include <string>

#include "sysinfo/internal/referencesource.h"

namespace referencesource {

const STLUtil::StringList& ExpandedFields() {
  static const STLUtil::StringList fields = {"LOUSDPPS", "LOGRTTYP"};
  return fields;
}

TIni ExpansionTable(const TSysProperty& owner) {
  TIni expansion;
  for (const std::string& field : ExpandedFields()) {
    STLUtil::StringList entries;
    if (owner.GetAllChild(field, entries, true) > 0) expansion.AddSection(field, entries);
  }
  return expansion;
}

}  // namespace referencesource

bool TSysProperty::LoadBaseProp() { return true; }

bool TSysProperty::LoadEncryptIniPlus(const std::string& path, TIniPlus& ini) {
  ini.LoadStream("", false);
  std::string text;
  if (!LoadEncryptStream(path, text)) return false;
  ini.LoadStream(text, false);
  return true;
}

bool TSysProperty::LoadEncryptProp(const std::string& path, STLUtil::StringMap& map) {
  map.clear();
  std::string text;
  if (!LoadEncryptStream(path, text)) return false;
  STLUtil::ParseString(text, map, "\r\n");
  return true;
}
