// QVBase's reference-data lookups: the questions answered from the shared store's "SYS:PROP:"
// areas, and the lookups only this edition has (the caller's section, the record forms, the
// unified system parameters, the host errors through the language database).
#include <string>

#include "bridges/langclient.h"
#include "bridges/logfile.h"
#include "bridges/storeclient.h"
#include "platform/codepage.h"
#include "sysinfo/internal/referencerules.h"
#include "sysinfo/internal/referencesource.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysproperty.h"

namespace referencesource {

namespace {

// The store area of a table.
const char* AreaOf(Table table) {
  // Each table name maps to one area of the shared store.
  switch (table) {
    case Table::SysParam:
      return storekeys::kPropSysParam;
    case Table::HostParam:
      return storekeys::kPropHostParam;
    case Table::NewHostParam:
      return storekeys::kPropNewHostParam;
    case Table::HostExpand:
      return storekeys::kPropHostExpand;
    case Table::International:
      return storekeys::kPropLC;
    case Table::City:
      return storekeys::kPropCity;
    case Table::NewCity:
      return storekeys::kPropNewCity;
  }
  // Reached only for a value outside the enumerators; the store calls then get an empty area name.
  return "";
}

}  // namespace

// In this edition the owner is unused. NameByValue asks the store for the key whose value matches,
// and ValueByName for the value of a named key.
std::string NameByValue(const TSysProperty&, Table table, const std::string& section,
                        const std::string& value) {
  return StoreGetIniKey(AreaOf(table), section, value);
}

std::string ValueByName(const TSysProperty&, Table table, const std::string& section,
                        const std::string& name) {
  return StoreGetIniValue(AreaOf(table), section, name);
}

// Each call fills a fresh container and returns it, so nothing is kept between calls.
STLUtil::StringMap Section(const TSysProperty&, Table table, const std::string& section) {
  STLUtil::StringMap pairs;
  StoreGetIniSection(AreaOf(table), section, pairs);
  return pairs;
}

STLUtil::StringList Names(const TSysProperty&, Table table, const std::string& section) {
  STLUtil::StringList names;
  StoreGetIniChildren(AreaOf(table), section, names);
  return names;
}

// Records always reads the International area, whatever the caller asks. The section picks the
// record group, for example "CURRENCY" in the shared currency lookups.
STLUtil::RecordList Records(const TSysProperty&, const std::string& section) {
  STLUtil::RecordList records;
  StoreGetRecords(storekeys::kPropLC, section, records);
  return records;
}

// InLanguage and IsTraditional ignore the owner and ask the language client: the mapped text, and
// whether the current charset is the Big5 code page.
std::string InLanguage(const TSysProperty&, const std::string& text) { return GetMappedText(text); }

bool IsTraditional(const TSysProperty&) { return LangGetCurrentCharset() == platform::kCodePageBig5; }

// The logged line names the field and both ChildWalk limits, so the log shows why GetAllChild's
// list ends early.
void WalkStopped(const std::string& field) {
  LogError("GetAllChild: the host parameters below " + field + " go deeper than " +
           std::to_string(referencerules::ChildWalk::kMaxDepth) + " levels or past " +
           std::to_string(referencerules::ChildWalk::kMaxNodes) + " nodes; the walk stopped there");
}

}  // namespace referencesource

namespace {

// Builds a new record from an area's section, for the Ex getters that return a record rather than
// filling the caller's.
QVProperty RecordOf(const char* area, const QVString& section) {
  QVProperty record;
  StoreGetIniSection(QVString(area), section, record);
  return record;
}

// The store area of a table named in sysinfo/referencetable.h.
constexpr const char* kSysParam = storekeys::kPropSysParam;
// These are the same areas AreaOf gives for these tables, so the record getters and the
// referencesource lookups read the same data.
constexpr const char* kHostParam = storekeys::kPropHostParam;
constexpr const char* kNewHostParam = storekeys::kPropNewHostParam;

}  // namespace

// Each entry of QV_REFERENCE_SECTION_LOOKUPS defines a const method taking a section and a text,
// forwarding both to the named referencesource question on the named table.
#define QV_REFERENCE_DEFINE_SECTION_LOOKUP(method, question, table)                             \
  std::string TSysProperty::method(const std::string& section, const std::string& text) const { \
    return referencesource::question(*this, referencesource::Table::table, section, text);      \
  }
QV_REFERENCE_SECTION_LOOKUPS(QV_REFERENCE_DEFINE_SECTION_LOOKUP)
#undef QV_REFERENCE_DEFINE_SECTION_LOOKUP

QVProperty TSysProperty::GetSysParamEx(const QVString& section) const { return RecordOf(kSysParam, section); }

// Fills the caller's record in place; GetHostParamEx returns a new one instead.
void TSysProperty::GetHostParam(const QVString& section, QVProperty& record) const {
  StoreGetIniSection(QVString(kHostParam), section, record);
}

QVProperty TSysProperty::GetHostParamEx(const QVString& section) const {
  return RecordOf(kHostParam, section);
}

void TSysProperty::GetNewHostParam(const QVString& section, QVProperty& record) const {
  StoreGetIniSection(QVString(kNewHostParam), section, record);
}

// The unified system parameters are read as records straight from their own area, outside the
// Table names.
void TSysProperty::GetUniSysparam(const std::string& section, STLUtil::RecordList& records) const {
  StoreGetRecords(storekeys::kPropUniSysparam, section, records);
}

// Host errors come from GetMessageText with true as its second argument, not from any table of
// this object.
std::string TSysProperty::GetHostError(const std::string& code) const { return GetMessageText(code, true); }
