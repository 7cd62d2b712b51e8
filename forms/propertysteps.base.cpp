// The property steps of the form texts: a row of the class table run on one component, and the
// steps it is made of.
#include <stdexcept>
#include <string>

#include "bridges/langclient.h"
#include "components/qvcombobox.h"
#include "components/qvcomboboxex.h"
#include "components/qvedit.h"
#include "components/qvlabelededit.h"
#include "components/qvlistview.h"
#include "components/qvmemo.h"
#include "components/qvrichedit.h"
#include "components/qvtypes.h"
#include "edition/exception.h"
#include "forms/basetemplatefrm.h"
#include "forms/internal/classtable.h"
#include "platform/codepage.h"
#include "vcl/comctrls.h"
#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/listview.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

// One text property of a control: its key name, how its design value is read and a new value
// written, and whether an empty content is a value.
namespace classtable {

// The key name, used both to look up the record in the resources and in failure messages.
struct TextProperty {
  const char* name;
  // The component the read and write functions cast back to its own class.
  void* object;
  vcl::AnsiString (*read)(void* object);
  void (*write)(void* object, const vcl::AnsiString& value);
  // When true, an empty content from the resources is written rather than recorded as a failure;
  // only kPictureFilter sets it.
  bool takesEmpty = false;
};

}  // namespace classtable

namespace {

using classtable::Step;

// Point size set by ApplyFontSize on each of the three code pages the system works with.
constexpr int kFontSize = 9;

// What a code page sets: the font's character set and the components' language.
struct CodePageValues {
  vcl::TFontCharset charset;
  TLanguageType language;
};

// The values of the current code page (asked anew each time); "Unsupported charset:" + code
// page for one the system does not work with.
CodePageValues ValuesOfCodePage() {
  // Asked again on each call, so a step always sees the current code page.
  const int codePage = LangGetCurrentCharset();
  switch (codePage) {
    case platform::kCodePageGbk:
      return {vcl::GB2312_CHARSET, ltGB};
    case platform::kCodePageBig5:
      return {vcl::CHINESEBIG5_CHARSET, ltBIG5};
    case platform::kCodePageUs:
      return {vcl::ANSI_CHARSET, ltAnsi};
    default:
      // The message is "Unsupported charset:" followed by the code page in decimal; the exception
      // leaves the step and the row unfinished.
      throw TException("Unsupported charset:" + std::to_string(codePage));
  }
}

// The component as the first of the classes it belongs to, handed to body. A row names only
// steps its classes have, so a component of none of them is a fault of the table.
template <class First, class... Rest, class Body>
auto As(vcl::TComponent* component, Body&& body) {
  // The classes are tried in the order listed, and the first one the component casts to is the one
  // body receives.
  if (auto* typed = dynamic_cast<First*>(component)) return body(typed);
  if constexpr (sizeof...(Rest) > 0) {
    return As<Rest...>(component, std::forward<Body>(body));
  } else {
    // Reached only when the component is none of the listed classes.
    throw std::logic_error("class table: " + component->ClassName() + " has no such property");
  }
}

// A text property of an object of class C read and written through a pair of its member
// functions.
template <class C, auto Get, auto Set>
classtable::TextProperty Member(const char* name, C* object, bool takesEmpty = false) {
  // Get and Set are template arguments, so the lambdas capture nothing and convert to the plain
  // function pointers TextProperty holds.
  return {name, object, [](void* o) { return vcl::AnsiString((static_cast<C*>(o)->*Get)()); },
          [](void* o, const vcl::AnsiString& value) { (static_cast<C*>(o)->*Set)(value); }, takesEmpty};
}

// Maps a text step to the property it names, typed by the component's actual class.
classtable::TextProperty TextPropertyOf(vcl::TComponent* component, Step step) {
  using vcl::TControl;
  switch (step) {
    case Step::kCaption:
      // TControl is tried first; a menu item is not a control, so it falls through to TMenuItem.
      return As<TControl, vcl::TMenuItem>(component, [](auto* c) {
        using C = std::remove_pointer_t<decltype(c)>;
        return Member<C, &C::Caption, &C::SetCaption>("Caption", c);
      });
    case Step::kHint:
      return As<TControl, vcl::TMenuItem>(component, [](auto* c) {
        using C = std::remove_pointer_t<decltype(c)>;
        return Member<C, &C::Hint, &C::SetHint>("Hint", c);
      });
    case Step::kHelpKeyword:
      return As<TControl>(component, [](TControl* c) {
        return Member<TControl, &TControl::HelpKeyword, &TControl::SetHelpKeyword>("HelpKeyword", c);
      });
    case Step::kText:
      return As<TControl>(component, [](TControl* c) {
        return Member<TControl, &TControl::Text, &TControl::SetText>("Text", c);
      });
    case Step::kCtrlName:
      return As<TQVEdit, TQVLabeledEdit, TQVMemo, TQVRichEdit, TQVComboBox, TQVComboBoxEx>(
          component, [](auto* c) {
            using C = std::remove_pointer_t<decltype(c)>;
            return Member<C, &C::CtrlName, &C::SetCtrlName>("CtrlName", c);
          });
    case Step::kStr:
      return As<TQVComboBox, TQVComboBoxEx>(component, [](auto* c) {
        using C = std::remove_pointer_t<decltype(c)>;
        return Member<C, &C::GetAnsiString, &C::SetAnsiString>("Str", c);
      });
    case Step::kSimpleText:
      return As<vcl::TCustomStatusBar>(component, [](vcl::TCustomStatusBar* c) {
        using C = vcl::TCustomStatusBar;
        return Member<C, &C::SimpleText, &C::SetSimpleText>("SimpleText", c);
      });
    case Step::kTitle:
      return As<vcl::TOpenDialog>(component, [](vcl::TOpenDialog* c) {
        using C = vcl::TOpenDialog;
        return Member<C, &C::Title, &C::SetTitle>("Title", c);
      });
    case Step::kFilter:
    case Step::kPictureFilter:
      return As<vcl::TOpenDialog>(component, [step](vcl::TOpenDialog* c) {
        using C = vcl::TOpenDialog;
        // Both steps write Filter; only the picture variant accepts empty content.
        return Member<C, &C::Filter, &C::SetFilter>("Filter", c, step == Step::kPictureFilter);
      });
    // Every step ApplyStep passes here has a case, so only a value outside the enumeration reaches
    // this.
    default:
      throw std::logic_error("class table: not a text step");
  }
}

}  // namespace

bool TBaseTemplateFrm::ApplyClassStrings(const QVIniPlus& resources, vcl::TComponent* control,
                                         std::span<const classtable::Step> row) {
  bool result = true;
  // The step runs before the && test, so every step of the row runs even after one fails, and the
  // result is false if any step fails. An empty row, such as the menus' row, gives true.
  for (const Step step : row) result = ApplyStep(resources, control, step) && result;
  return result;
}

bool TBaseTemplateFrm::ApplyStep(const QVIniPlus& resources, vcl::TComponent* control, Step step) {
  switch (step) {
    case Step::kFontCharset:
      // The identity lambda only checks the component is a TControl; As throws if it is not.
      return ApplyFontCharset(As<vcl::TControl>(control, [](vcl::TControl* c) { return c; }));
    case Step::kLanguage:
      return ApplyLanguage(control);
    case Step::kFontSize:
      return ApplyFontSize(As<vcl::TControl>(control, [](vcl::TControl* c) { return c; }));
    case Step::kImeName:
      return ClearImeName(As<vcl::TWinControl>(control, [](vcl::TWinControl* c) { return c; }));
    // Always true, so it never changes the row's result.
    case Step::kParentFont:
      As<vcl::TControl>(control, [](vcl::TControl* c) { c->SetParentFont(true); });
      return true;
    case Step::kLines:
      return As<vcl::TCustomMemo>(
          control, [&](vcl::TCustomMemo* c) { return ApplyStringList(resources, c, "Lines", c->Lines()); });
    case Step::kItems:
      // List boxes, combo boxes and radio groups all keep their strings in Items.
      return As<vcl::TCustomListBox, vcl::TCustomComboBox, vcl::TCustomRadioGroup>(
          control, [&](auto* c) { return ApplyStringList(resources, c, "Items", c->Items()); });
    case Step::kItemsExCaptions:
      return As<vcl::TCustomComboBoxEx>(
          control, [&](vcl::TCustomComboBoxEx* c) { return ApplyItemCaptions(resources, c); });
    case Step::kColumnsCaptions:
      return As<vcl::TCustomListView>(
          control, [&](vcl::TCustomListView* c) { return ApplyItemCaptions(resources, c); });
    default:
      // Each text step becomes a TextProperty and shares one path through ApplyTextProperty.
      return ApplyTextProperty(resources, control, TextPropertyOf(control, step));
  }
}

bool TBaseTemplateFrm::ApplyTextProperty(const QVIniPlus& resources, vcl::TComponent* control,
                                         const classtable::TextProperty& property) {
  // An empty design value has nothing to translate; the property is left as is and counts as
  // success.
  if (property.read(property.object).empty()) return true;
  const QVString content = GetControlString(resources, control, property.name);
  // Empty content from the resources is written only when the property takes it; otherwise the
  // design value stays and a failure is recorded.
  if (!content.empty() || property.takesEmpty) {
    property.write(property.object, content);
    return true;
  }
  AddFailure(control, property.name);
  return false;
}

bool TBaseTemplateFrm::ApplyStringList(const QVIniPlus& resources, vcl::TComponent* control,
                                       const std::string& name, vcl::TStrings* list) {
  const QVProperty records = CollectIndexedProperties(FindControlSection(resources, control), name);
  // A list that is empty and has no records counts as success.
  if (records.empty() && list->Count() == 0) return true;
  // The number of records must equal the number of entries: three items need exactly three
  // records.
  if (records.size() != static_cast<size_t>(list->Count())) {
    AddFailure(control, name);
    return false;
  }
  for (int i = 0; i < list->Count(); ++i) {
    // Records are keyed by index, as "Items.0", "Items.1" and so on.
    const auto record = records.find(QVString(name + "." + std::to_string(i)));
    if (record == records.end()) {
      AddFailure(control, name);
      return false;
    }
    list->SetStrings(i, record->second);
  }
  return true;
}

// Unlike string lists, item captions are matched one by one: an item with no "ItemsEx.<i>.Caption"
// record keeps its caption, and no count is checked.
bool TBaseTemplateFrm::ApplyItemCaptions(const QVIniPlus& resources, vcl::TCustomComboBoxEx* control) {
  const QVProperty records = CollectIndexedProperties(FindControlSection(resources, control), "ItemsEx");
  vcl::TComboExItems* items = control->ItemsEx();
  for (int i = 0; i < items->Count(); ++i) {
    const auto record = records.find(QVString("ItemsEx." + std::to_string(i) + ".Caption"));
    if (record != records.end()) items->Items(i)->SetCaption(record->second);
  }
  return true;
}

// Column captions use keys "Columns.<i>"; a missing record leaves its column unchanged, and the
// result is always true.
bool TBaseTemplateFrm::ApplyItemCaptions(const QVIniPlus& resources, vcl::TCustomListView* control) {
  const QVProperty records = CollectIndexedProperties(FindControlSection(resources, control), "Columns");
  vcl::TListColumns* columns = control->Columns();
  for (int i = 0; i < columns->Count(); ++i) {
    const auto record = records.find(QVString("Columns." + std::to_string(i)));
    if (record != records.end()) columns->Items(i)->SetCaption(record->second);
  }
  return true;
}

bool TBaseTemplateFrm::ApplyFontCharset(vcl::TControl* control) {
  // Throws TException for a code page the system does not support.
  control->Font()->SetCharset(ValuesOfCodePage().charset);
  return true;
}

bool TBaseTemplateFrm::ApplyLanguage(vcl::TComponent* control) {
  // The code page is read before the cast, so an unsupported code page throws before a class
  // mismatch would.
  const TLanguageType language = ValuesOfCodePage().language;
  As<TQVEdit, TQVLabeledEdit, TQVMemo, TQVRichEdit, TQVComboBox, TQVComboBoxEx, TQVListView>(
      control, [language](auto* c) { c->SetLanguage(language); });
  return true;
}

bool TBaseTemplateFrm::ApplyFontSize(vcl::TControl* control) {
  // On any other code page the size is left as it is, and no error is raised, unlike the charset
  // and language steps.
  const int codePage = LangGetCurrentCharset();
  if (codePage == platform::kCodePageGbk || codePage == platform::kCodePageBig5 ||
      codePage == platform::kCodePageUs) {
    control->Font()->SetSize(kFontSize);
  }
  return true;
}

bool TBaseTemplateFrm::ClearImeName(vcl::TWinControl* control) {
  control->SetImeName("");
  return true;
}

// For a control named Edit1 and the property Caption, the entry reads "Control Edit1 property
// Caption set failed."
void TBaseTemplateFrm::AddFailure(const vcl::TComponent* control, const std::string& property) {
  errorList_.push_back(QVString("Control " + control->Name() + " property " + property + " set failed."));
}
