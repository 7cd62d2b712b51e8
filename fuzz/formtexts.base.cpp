// The form texts over any record buffers a language library may hand back: the first byte cuts
// the rest into the buffers of a base class and its derived class, each read by the language
// client's reader, merged as a form's class chain is, and applied to the form tests' fixture
// parts (with a memo and a combo box for the list steps) on a base form. Nothing crashes, and
// afterwards every text of every component is its design value or the content of a record.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridges/dllwrapper.h"
#include "bridges/vclrecords.h"
#include "components/qvcombobox.h"
#include "components/qvmemo.h"
#include "forms/basetemplatefrm.h"
#include "forms/internal/formstrings.h"
#include "tests/forms/fixturedlg.h"

namespace {

// Every text of the component and of what it owns, with the component and the property's name.
using Texts = std::vector<std::pair<std::string, std::string>>;

void Collect(vcl::TComponent* component, Texts& texts) {
  const std::string name = component->ClassName() + ":" + component->Name();
  if (auto* item = dynamic_cast<vcl::TMenuItem*>(component)) {
    texts.emplace_back(name + ".Caption", item->Caption());
    texts.emplace_back(name + ".Hint", item->Hint());
  }
  if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
    // A memo's whole text is its lines, taken below.
    if (dynamic_cast<vcl::TCustomMemo*>(component) == nullptr)
      texts.emplace_back(name + ".Text", control->Text());
    texts.emplace_back(name + ".Hint", control->Hint());
    texts.emplace_back(name + ".HelpKeyword", control->HelpKeyword());
  }
  if (auto* memo = dynamic_cast<vcl::TCustomMemo*>(component)) {
    for (int i = 0; i < memo->Lines()->Count(); ++i)
      texts.emplace_back(name + ".Lines", memo->Lines()->Strings(i));
  }
  if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(component)) {
    for (int i = 0; i < box->Items()->Count(); ++i)
      texts.emplace_back(name + ".Items", box->Items()->Strings(i));
  }
  for (int i = 0; i < component->ComponentCount(); ++i) Collect(component->Components(i), texts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool loaded = [] {
    ResolveWordhoardFunctions(WORDHOARD_LIBRARY);
    return true;
  }();
  (void)loaded;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view base = input.substr(0, input.size() * data[0] / 255);
  const std::string_view derived = input.substr(base.size());

  QVIniPlus resources;
  for (std::string_view buffer : {base, derived}) {
    QVIniPlus classStrings;
    vclrecords::Read(buffer, classStrings);
    formstrings::Merge(resources, std::move(classStrings));
  }
  std::set<std::string> contents;
  for (const auto& [name, records] : resources) {
    for (const QVProperty& record : records) contents.insert(record.GetValue("content"));
  }

  TBaseTemplateFrm form(nullptr);
  form.SetName("FuzzDlg");
  form.SetCaption("Fuzz?");
  formtest::PlaceFixtureParts(&form);
  auto* memo = formtest::PlaceEdit<TQVMemo>(&form, &form, "NotesMemo", "", 150);
  memo->Lines()->SetText("one?\r\ntwo?\r\nthree?");
  auto* box = formtest::PlaceEdit<TQVComboBox>(&form, &form, "KindCmb", "", 180);
  box->Items()->SetText("a?\r\nb?");

  Texts before;
  Collect(&form, before);
  form.SetComponetsStrings(resources, &form);
  Texts after;
  Collect(&form, after);

  if (after.size() != before.size()) __builtin_trap();
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i].first != before[i].first) __builtin_trap();
    if (after[i].second != before[i].second && !contents.contains(after[i].second)) __builtin_trap();
  }
  return 0;
}
