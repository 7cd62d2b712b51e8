// The form texts over any record buffers a language library may hand back: the first byte cuts
// the rest into the buffers of a base class and its derived class, each read by the language
// client's reader, merged as a form's class chain is, and applied to the form tests' fixture
// parts (with a memo and a combo box for the list steps) on a base form. Nothing crashes, and
// afterwards every text of every component is its design value or the content of a record. A
// memo breaks its text into lines at CR LF, CR or LF, so a line content holding a break becomes
// several lines (the step asks the count again before each line): a list that grew has had such
// a content written, and each of its entries is a design entry, a content or a piece of one.
#include <algorithm>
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

// Every text of the component and of what it owns, with the component and the property's name:
// the single texts one by one, the entries of a list (a memo's lines, a combo box's items) as one.
struct Texts {
  std::vector<std::pair<std::string, std::string>> single;
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
};

std::vector<std::string> Entries(const vcl::TStrings* list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list->Count(); ++i) entries.push_back(list->Strings(i));
  return entries;
}

void Collect(vcl::TComponent* component, Texts& texts) {
  const std::string name = component->ClassName() + ":" + component->Name();
  if (auto* item = dynamic_cast<vcl::TMenuItem*>(component)) {
    texts.single.emplace_back(name + ".Caption", item->Caption());
    texts.single.emplace_back(name + ".Hint", item->Hint());
  }
  if (auto* control = dynamic_cast<vcl::TControl*>(component)) {
    // A memo's whole text is its lines, taken below.
    if (dynamic_cast<vcl::TCustomMemo*>(component) == nullptr)
      texts.single.emplace_back(name + ".Text", control->Text());
    texts.single.emplace_back(name + ".Hint", control->Hint());
    texts.single.emplace_back(name + ".HelpKeyword", control->HelpKeyword());
  }
  if (auto* memo = dynamic_cast<vcl::TCustomMemo*>(component))
    texts.lists.emplace_back(name + ".Lines", Entries(memo->Lines()));
  if (auto* box = dynamic_cast<vcl::TCustomComboBox*>(component))
    texts.lists.emplace_back(name + ".Items", Entries(box->Items()));
  for (int i = 0; i < component->ComponentCount(); ++i) Collect(component->Components(i), texts);
}

// The lines a memo makes of a text: the pieces between CR LF, CR or LF.
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t end; (end = text.find_first_of("\r\n", start)) != std::string::npos;) {
    pieces.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  pieces.push_back(text.substr(start));
  return pieces;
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

  if (after.single.size() != before.single.size() || after.lists.size() != before.lists.size())
    __builtin_trap();
  for (size_t i = 0; i < after.single.size(); ++i) {
    if (after.single[i].first != before.single[i].first) __builtin_trap();
    if (after.single[i].second != before.single[i].second && !contents.contains(after.single[i].second))
      __builtin_trap();
  }
  std::set<std::string> pieces;
  bool broken = false;  // some content holds a line break
  for (const std::string& content : contents) {
    const std::vector<std::string> split = Pieces(content);
    broken = broken || split.size() > 1;
    pieces.insert(split.begin(), split.end());
  }
  for (size_t i = 0; i < after.lists.size(); ++i) {
    const auto& [name, entries] = after.lists[i];
    const std::vector<std::string>& design = before.lists[i].second;
    if (name != before.lists[i].first || entries.size() < design.size()) __builtin_trap();
    if (entries.size() == design.size()) {
      for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k] != design[k] && !contents.contains(entries[k])) __builtin_trap();
      }
      continue;
    }
    if (!broken) __builtin_trap();
    for (const std::string& entry : entries) {
      if (!pieces.contains(entry) && std::find(design.begin(), design.end(), entry) == design.end())
        __builtin_trap();
    }
  }
  return 0;
}
