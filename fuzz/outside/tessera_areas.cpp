// The tessera stand-in's INI and record areas over any stored text: every section question
// answers, and the answers agree with the area: a section's entry names come one per entry,
// the entry found by a value holds it, each record with fields comes back as one record through
// the client's form (when no field name holds a line break), questions about absent sections answer empty,
// and the text stays as written.
#include <cstdint>
#include <string>

#include "bridges/storetext.h"
#include "core/ini.h"
#include "core/iniplus.h"
#include "outside/tessera/areas.h"

namespace {

void CheckIniArea(const std::string& text) {
  const tessera::IniArea area(text);
  TIni ini;
  ini.LoadFromStream(text);
  for (const std::string& section : ini.ListSection()) {
    STLUtil::StringList children;
    storetext::ReadChildren(area.Children(section), children);
    const STLUtil::StringList keys = ini.ListKey(section);
    if (children.size() != keys.size()) __builtin_trap();
    for (const std::string& key : keys) {
      const std::string value = area.Value(section, key);
      if (value != ini.GetProperty(section, key)) __builtin_trap();
      if (!ini.ContainsKey(section, area.Key(section, value))) __builtin_trap();
    }
    STLUtil::StringMap pairs;
    storetext::ReadMap(area.Section(section), pairs);
  }
  const std::string absent = "no section\n";  // a line break never ends up in a section name
  if (!area.Section(absent).empty() || !area.Children(absent).empty() || !area.Value(absent, "k").empty()) {
    __builtin_trap();
  }
  if (area.Text() != text) __builtin_trap();
}

void CheckRecordArea(const std::string& text) {
  const tessera::RecordArea area(text);
  TIniPlus records;
  records.LoadStream(text, false);
  for (const std::string& section : records.ListSectionName()) {
    STLUtil::RecordList read;
    storetext::ReadRecordList(area.Records(section), read);
    size_t withFields = 0;
    bool keysWithinLimits = true;  // the form cannot carry a line break in a name
    for (const auto& record : records[section]) {
      withFields += record.empty() ? 0 : 1;
      for (const auto& field : record)
        keysWithinLimits &= field.first.find_first_of("\r\n") == std::string::npos;
    }
    if (keysWithinLimits && read.size() != withFields) __builtin_trap();
  }
  if (!area.Records("no section\n").empty()) __builtin_trap();
  if (area.Text() != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckIniArea(text);
  CheckRecordArea(text);
  return 0;
}
