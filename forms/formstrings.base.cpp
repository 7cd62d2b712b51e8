// The string resources of a form: the class chain, its records merged, and the lookups the
// property steps make in them.
#include <string_view>
#include <utility>

#include "bridges/langclient.h"
#include "forms/basetemplatefrm.h"
#include "forms/internal/formstrings.h"

namespace {

// These are the two fields a record is read by: the property it sets and the text for it.
constexpr char kProperty[] = "property";
constexpr char kContent[] = "content";

// Where a class chain ends; these classes' own records are never asked.
constexpr std::string_view kChainEnds[] = {"TBaseTemplateFrm", "TForm", "TFrame", "TObject"};

// Handed out for every control without a section; nothing writes to it.
const QVPropertyVector kEmptyRecords;

bool EndsChain(const std::string& className) {
  for (std::string_view end : kChainEnds) {
    if (className == end) return true;
  }
  return false;
}

// The record's field, or null.
const QVString* Field(const QVProperty& record, const char* name) {
  // The pointer points into the record itself and stays valid only while the record is unchanged.
  const auto found = record.find(QVString(name));
  return found == record.end() ? nullptr : &found->second;
}

}  // namespace

namespace formstrings {

// Example: TSub, derived from TMyDlg, derived from TBaseTemplateFrm, gives {"TSub", "TMyDlg"}. The
// component's own class always comes first, even when it is a chain end: a plain TForm gives
// {"TForm"}.
std::vector<std::string> ClassChain(const vcl::TComponent* component) {
  std::vector<std::string> chain = {component->ClassName()};
  for (vcl::TClass parent = component->ClassParent(); parent != nullptr; parent = parent->ClassParent()) {
    std::string name = parent->ClassName();
    if (EndsChain(name)) break;
    chain.push_back(std::move(name));
  }
  return chain;
}

// The incoming records are moved out. A new section is taken whole, duplicates and all. Into an
// existing section, a second incoming record with the same property replaces the one appended just
// before it.
void Merge(QVIniPlus& merged, QVIniPlus&& classStrings) {
  for (auto& [name, records] : classStrings) {
    const auto section = merged.find(name);
    if (section == merged.end()) {
      merged.emplace(name, std::move(records));
      continue;
    }
    for (QVProperty& record : records) {
      // A record without a property matches the first record whose property is empty or missing.
      QVProperty* same = FindRecordByProperty(section->second, record.GetValue(kProperty));
      if (same != nullptr) {
        *same = std::move(record);
      } else {
        section->second.push_back(std::move(record));
      }
    }
  }
}

}  // namespace formstrings

QVProperty* FindRecordByProperty(QVPropertyVector& records, const std::string& name) {
  for (QVProperty& record : records) {
    if (record.GetValue(kProperty) == name) return &record;
  }
  return nullptr;
}

QVIniPlus TBaseTemplateFrm::LoadFormStrings(vcl::TComponent* component) {
  const std::vector<std::string> chain = formstrings::ClassChain(component);
  QVIniPlus merged;
  // The most basic class comes first, so each derived class's records replace the same-property
  // records of its parents.
  for (auto className = chain.rbegin(); className != chain.rend(); ++className) {
    formstrings::Merge(merged, LoadVclStrings(*className));
  }
  return merged;
}

const QVPropertyVector& TBaseTemplateFrm::FindControlSection(const QVIniPlus& resources,
                                                             const vcl::TComponent* component) {
  // A form is looked up by its class name, so every instance of one dialog class shares one
  // section.
  const bool isForm = dynamic_cast<const vcl::TForm*>(component) != nullptr;
  const auto section = resources.find(QVString(isForm ? component->ClassName() : component->Name()));
  // The shared static empty list lets callers keep the returned reference whether or not a section
  // exists.
  return section == resources.end() ? kEmptyRecords : section->second;
}

QVString TBaseTemplateFrm::FindPropertyContent(const QVPropertyVector& records, const std::string& name) {
  for (const QVProperty& record : records) {
    const QVString* property = Field(record, kProperty);
    const QVString* content = Field(record, kContent);
    // Records that lack either field are passed over, and the first complete match wins. A missing
    // property and an empty content both give the empty text.
    if (property != nullptr && content != nullptr && *property == name) return *content;
  }
  return QVString();
}

QVString TBaseTemplateFrm::GetControlString(const QVIniPlus& resources, const vcl::TComponent* component,
                                            const std::string& name) {
  return FindPropertyContent(FindControlSection(resources, component), name);
}

QVProperty TBaseTemplateFrm::CollectIndexedProperties(const QVPropertyVector& records,
                                                      const std::string& prefix) {
  QVProperty collected;
  for (const QVProperty& record : records) {
    const QVString* property = Field(record, kProperty);
    const QVString* content = Field(record, kContent);
    if (property == nullptr || content == nullptr || !property->starts_with(prefix)) continue;
    // The map is keyed by the full property name; a later record with the same name overwrites the
    // earlier content.
    collected[*property] = *content;
  }
  return collected;
}
