// The reference-data lookups that both editions share: each asks its edition's source
// (sysinfo/internal/referencesource.h) and shapes the answer by the shared rules
// (sysinfo/internal/referencerules.h).
#include <string>

#include "sysinfo/builtinaddresses.h"
#include "sysinfo/internal/referencerules.h"
#include "sysinfo/internal/referencesource.h"
#include "sysinfo/sysproperty.h"

namespace referencesource {

namespace {

// The walk's view of the host parameters.
class HostParamTree final : public referencerules::ChildSource {
 public:
  // Adapts the host parameters to ChildSource so that ChildWalk can walk them: Children lists a
  // section's names and Value reads one entry. owner_ is a reference, so a tree must not outlive
  // its TSysProperty; GetAllChild keeps it local.
  explicit HostParamTree(const TSysProperty& owner) : owner_(owner) {}

  STLUtil::StringList Children(const std::string& section) override {
    return Names(owner_, Table::HostParam, section);
  }
  std::string Value(const std::string& section, const std::string& child) override {
    return ValueByName(owner_, Table::HostParam, section, child);
  }

 private:
  const TSysProperty& owner_;
};

}  // namespace

// ApvCod finds a province's code by searching the province section for the name as a value;
// C_ApvCod goes the other way, from code to name.
std::string ApvCod(const TSysProperty& owner, const CityTables& tables, const std::string& province) {
  return NameByValue(owner, tables.provinces, tables.provinceSection, province);
}

std::string C_ApvCod(const TSysProperty& owner, const CityTables& tables, const std::string& code) {
  return ValueByName(owner, tables.provinces, tables.provinceSection, code);
}

STLUtil::StringMap Provinces(const TSysProperty& owner, const CityTables& tables) {
  return Section(owner, tables.provinces, tables.provinceSection);
}

// The city section is named by the province's code, not its name. The map and the province name
// then go to DropProvince before the map is returned.
STLUtil::StringMap Cities(const TSysProperty& owner, const CityTables& tables, const std::string& province) {
  STLUtil::StringMap cities = Section(owner, tables.cities, ApvCod(owner, tables, province));
  referencerules::DropProvince(cities, province);
  return cities;
}

// Gives the city code by searching the province code's section for the value CityOf picks.
std::string CtyCod(const TSysProperty& owner, const CityTables& tables, const std::string& province,
                   const std::string& city) {
  const std::string section = ApvCod(owner, tables, province);
  std::array<std::string, 4> municipalities = referencerules::Municipalities();
  // Under a traditional charset the four municipality names are put into the current language
  // first, so CityOf compares them in the same script as the province and city passed in.
  if (IsTraditional(owner)) {
    for (std::string& name : municipalities) name = InLanguage(owner, name);
  }
  return NameByValue(owner, tables.cities, section, referencerules::CityOf(province, city, municipalities));
}

}  // namespace referencesource

using referencesource::Table;

// Each entry of QV_REFERENCE_LOOKUPS defines a one-text method. It asks the named question on a
// fixed table and section, and Shaped applies the entry's shape to the answer. Shaped is given a
// callback that translates text through this object's edition.
#define QV_REFERENCE_DEFINE_LOOKUP(method, question, table, section, shape)                          \
  std::string TSysProperty::method(const std::string& text) const {                                  \
    return referencerules::Shaped(                                                                   \
        referencerules::Shape::shape, referencesource::question(*this, Table::table, section, text), \
        [this](const std::string& t) { return referencesource::InLanguage(*this, t); });             \
  }
QV_REFERENCE_LOOKUPS(QV_REFERENCE_DEFINE_LOOKUP)
#undef QV_REFERENCE_DEFINE_LOOKUP

#define QV_REFERENCE_DEFINE_CURRENCY(method, searchField, resultField)                                   \
  std::string TSysProperty::method(const std::string& text) const {                                      \
    return referencerules::CurrencyField(referencesource::Records(*this, "CURRENCY"), searchField, text, \
                                         resultField);                                                   \
  }
QV_REFERENCE_CURRENCIES(QV_REFERENCE_DEFINE_CURRENCY)
#undef QV_REFERENCE_DEFINE_CURRENCY

namespace {

// A number of section "OTHER" or "ATTACH" of the system parameters; 0 becomes zeroGives.
int32_t SysParamNumber(const TSysProperty& owner, const char* section, const std::string& name,
                       int32_t zeroGives) {
  // For example, GetAttachMaxNum passes 3, so an entry that NumberOr reads as 0 gives 3.
  return referencerules::NumberOr(referencesource::ValueByName(owner, Table::SysParam, section, name),
                                  zeroGives);
}

}  // namespace

// An empty stored value counts as absent: both give ifEmpty.
std::string TSysProperty::GetEmergency(const std::string& name, const std::string& ifEmpty) const {
  const std::string value = referencesource::ValueByName(*this, Table::SysParam, "EMERGENCY", name);
  return value.empty() ? ifEmpty : value;
}

// When LINKER has no value for the name, LinkDefault picks one from the built-in link addresses.
std::string TSysProperty::GetLinker(const std::string& name) const {
  const std::string value = referencesource::ValueByName(*this, Table::SysParam, "LINKER", name);
  return value.empty() ? referencerules::LinkDefault(name, builtinaddresses::LinkAddresses()) : value;
}

int32_t TSysProperty::GetAttachMaxNum(const std::string& name) const {
  return SysParamNumber(*this, "ATTACH", name, 3);
}

int32_t TSysProperty::GetMaxPackageOpr() const {
  return SysParamNumber(*this, "OTHER", "MAX_PACKAGE_PAYOPR", 0);
}

int32_t TSysProperty::GetMaxPackageAuth() const {
  return SysParamNumber(*this, "OTHER", "MAX_PACKAGE_PAYAUTH", 0);
}

// Returns the stored number with 0 kept as 0; GetCertRenewDays alone maps 0 to 30. For example,
// CERT_RENEW_DAYS of 45 gives 45 from both, while 0 gives 0 here and 30 there.
int32_t CertRenewWindow(const TSysProperty& owner) {
  return SysParamNumber(owner, "OTHER", "CERT_RENEW_DAYS", 0);
}

int32_t TSysProperty::GetCertRenewDays() const {
  const int32_t days = CertRenewWindow(*this);
  return days == 0 ? 30 : days;
}

STLUtil::StringMap TSysProperty::GetSysParam(const std::string& section) const {
  return referencesource::Section(*this, Table::SysParam, section);
}

STLUtil::StringMap TSysProperty::GetHostParam(const std::string& section) const {
  return referencesource::Section(*this, Table::HostParam, section);
}

STLUtil::StringMap TSysProperty::GetHostExpand(const std::string& section) const {
  return referencesource::Section(*this, Table::HostExpand, section);
}

STLUtil::RecordList TSysProperty::GetLC(const std::string& section) const {
  return referencesource::Records(*this, section);
}

// Walks the host parameters below field through HostParamTree, filling list and passing leavesOnly
// on. The count from Run is returned even when the walk stopped at its depth or node limit;
// WalkStopped then reports it.
int32_t TSysProperty::GetAllChild(const std::string& field, STLUtil::StringList& list,
                                  bool leavesOnly) const {
  referencesource::HostParamTree tree(*this);
  referencerules::ChildWalk walk(tree, list, leavesOnly);
  const int32_t count = walk.Run(field);
  if (walk.Stopped()) referencesource::WalkStopped(field);
  return count;
}
