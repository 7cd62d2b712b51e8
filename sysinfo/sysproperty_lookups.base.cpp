// The reference-data lookups of TSysProperty over the parameter tables, the expansion table, the
// unified system parameters and the international data.
#include <string>

#include "bridges/storeclient.h"
#include "platform/codepage.h"
#include "sysinfo/builtinaddresses.h"
#include "sysinfo/internal/referencerules.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysproperty.h"
#include "util/strutil.h"

namespace referencerules {

std::string LinkDefault(const std::string& name, const std::array<std::string, 6>& addresses) {
  for (size_t k = 0; k < builtinaddresses::kLinkNames.size(); ++k) {
    if (name == builtinaddresses::kLinkNames[k]) return addresses[k];
  }
  return "";
}

}  // namespace referencerules

namespace {

// The two questions the store answers about a section's entries.
std::string NameByValue(const char* area, const std::string& section, const std::string& value) {
  return StoreGetIniKey(area, section, value);
}
std::string ValueByName(const char* area, const std::string& section, const std::string& name) {
  return StoreGetIniValue(area, section, name);
}

// What the store's answer becomes (sysinfo/referencetable.h).
std::string AsStored(std::string answer) { return answer; }

std::string OrTen(std::string answer) { return answer.empty() ? "10" : answer; }

std::string OrYuan(std::string answer) {
  if (!answer.empty()) return answer;
  return GetMappedText(platform::CodePageText(platform::kCodePageGbk, "元"));
}

std::string SecondPiece(std::string answer) {
  STLUtil::StringList pieces;
  STLUtil::ParseString(answer, ":", pieces);
  return pieces.size() >= 2 ? pieces[1] : "";
}

constexpr size_t kBusinessControlSize = 20;

std::string TwentyBytes(std::string answer) {
  answer.resize(kBusinessControlSize, '0');
  return answer;
}

// A number of section "OTHER" or "ATTACH" of the system parameters; 0 becomes zeroGives.
int32_t SysParamNumber(const char* section, const std::string& name, int32_t zeroGives) {
  const int32_t number = StrUtil::ToInt(ValueByName(storekeys::kPropSysParam, section, name));
  return number == 0 ? zeroGives : number;
}

STLUtil::StringMap SectionOf(const char* area, const std::string& section) {
  STLUtil::StringMap pairs;
  StoreGetIniSection(area, section, pairs);
  return pairs;
}

QVProperty RecordOf(const char* area, const QVString& section) {
  QVProperty record;
  StoreGetIniSection(QVString(area), section, record);
  return record;
}

STLUtil::RecordList RecordsOf(const char* area, const std::string& section) {
  STLUtil::RecordList records;
  StoreGetRecords(area, section, records);
  return records;
}

// The result field of the first currency record whose search field is the text.
std::string CurrencyField(const char* searchField, const std::string& text, const char* resultField) {
  const STLUtil::RecordList currencies = RecordsOf(storekeys::kPropLC, "CURRENCY");
  const int32_t index = STLUtil::IndexOf(currencies, searchField, text, true);
  return index < 0 ? "" : STLUtil::GetValue(currencies[static_cast<size_t>(index)], resultField);
}

}  // namespace

#define QV_REFERENCE_DEFINE_LOOKUP(method, question, area, section, shape) \
  std::string TSysProperty::method(const std::string& text) const {        \
    return shape(question(area, section, text));                           \
  }
QV_REFERENCE_LOOKUPS(QV_REFERENCE_DEFINE_LOOKUP)

#define QV_REFERENCE_DEFINE_SECTION_LOOKUP(method, question, area)                              \
  std::string TSysProperty::method(const std::string& section, const std::string& text) const { \
    return question(area, section, text);                                                       \
  }
QV_REFERENCE_SECTION_LOOKUPS(QV_REFERENCE_DEFINE_SECTION_LOOKUP)

#define QV_REFERENCE_DEFINE_CURRENCY(method, searchField, resultField) \
  std::string TSysProperty::method(const std::string& text) const {    \
    return CurrencyField(searchField, text, resultField);              \
  }
QV_REFERENCE_CURRENCIES(QV_REFERENCE_DEFINE_CURRENCY)

std::string TSysProperty::GetEmergency(const std::string& name, const std::string& ifEmpty) const {
  const std::string value = ValueByName(storekeys::kPropSysParam, "EMERGENCY", name);
  return value.empty() ? ifEmpty : value;
}

std::string TSysProperty::GetLinker(const std::string& name) const {
  const std::string value = ValueByName(storekeys::kPropSysParam, "LINKER", name);
  return value.empty() ? referencerules::LinkDefault(name, builtinaddresses::LinkAddresses()) : value;
}

int32_t TSysProperty::GetAttachMaxNum(const std::string& name) const {
  return SysParamNumber("ATTACH", name, 3);
}

int32_t TSysProperty::GetMaxPackageOpr() const { return SysParamNumber("OTHER", "MAX_PACKAGE_PAYOPR", 0); }

int32_t TSysProperty::GetMaxPackageAuth() const { return SysParamNumber("OTHER", "MAX_PACKAGE_PAYAUTH", 0); }

int32_t TSysProperty::GetCertRenewDays() const { return SysParamNumber("OTHER", "CERT_RENEW_DAYS", 30); }

STLUtil::StringMap TSysProperty::GetSysParam(const std::string& section) const {
  return SectionOf(storekeys::kPropSysParam, section);
}

QVProperty TSysProperty::GetSysParamEx(const QVString& section) const {
  return RecordOf(storekeys::kPropSysParam, section);
}

STLUtil::StringMap TSysProperty::GetHostParam(const std::string& section) const {
  return SectionOf(storekeys::kPropHostParam, section);
}

void TSysProperty::GetHostParam(const QVString& section, QVProperty& record) const {
  StoreGetIniSection(QVString(storekeys::kPropHostParam), section, record);
}

QVProperty TSysProperty::GetHostParamEx(const QVString& section) const {
  return RecordOf(storekeys::kPropHostParam, section);
}

void TSysProperty::GetNewHostParam(const QVString& section, QVProperty& record) const {
  StoreGetIniSection(QVString(storekeys::kPropNewHostParam), section, record);
}

STLUtil::StringMap TSysProperty::GetHostExpand(const std::string& section) const {
  return SectionOf(storekeys::kPropHostExpand, section);
}

void TSysProperty::GetUniSysparam(const std::string& section, STLUtil::RecordList& records) const {
  StoreGetRecords(storekeys::kPropUniSysparam, section, records);
}

STLUtil::RecordList TSysProperty::GetLC(const std::string& section) const {
  return RecordsOf(storekeys::kPropLC, section);
}

std::string TSysProperty::GetHostError(const std::string& code) const { return GetMessageText(code, true); }
