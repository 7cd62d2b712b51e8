// The declared shapes of QVBase's base form: its texts from the language database (resource
// sets and their lookups, the dispatch and the property steps), its tip, label alignment and
// saved geometry. Compile-time only.
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "components/balloontip.h"
#include "components/qvlabel.h"
#include "components/qvstatusbar.h"
#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "forms/basetemplatefrm.h"
#include "forms/templatefrm.h"
#include "vcl/comctrls.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"

// The base form's own balloon tip (an owned pointer, held as the house holds every owned
// object) and its error list, read through ErrorList().
static_assert(
    std::is_same_v<decltype(&TBaseTemplateFrm::Tip), std::unique_ptr<BalloonTip> TBaseTemplateFrm::*>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::ErrorList),
                             const QVStringVector& (TBaseTemplateFrm::*)() const>);

// The resource set of a form's class chain and its lookups; none reads the form it is called on.
static_assert(
    std::is_same_v<decltype(&TBaseTemplateFrm::FormCreate), void (TBaseTemplateFrm::*)(vcl::TObject*)>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::LoadFormStrings), QVIniPlus (*)(vcl::TComponent*)>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::FindControlSection),
                             const QVPropertyVector& (*)(const QVIniPlus&, const vcl::TComponent*)>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::FindPropertyContent),
                             QVString (*)(const QVPropertyVector&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::GetControlString),
                             QVString (*)(const QVIniPlus&, const vcl::TComponent*, const std::string&)>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::CollectIndexedProperties),
                             QVProperty (*)(const QVPropertyVector&, const std::string&)>);
static_assert(
    std::is_same_v<decltype(&FindRecordByProperty), QVProperty* (*)(QVPropertyVector&, const std::string&)>);

// The dispatch over the form's components, label alignment and the saved geometry.
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::SetComponetsStrings),
                             bool (TBaseTemplateFrm::*)(const QVIniPlus&, vcl::TComponent*)>);
static_assert(
    std::is_same_v<decltype(&TBaseTemplateFrm::AlignLabels), void (TBaseTemplateFrm::*)(vcl::TComponent*)>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::AlignLabel), void (TBaseTemplateFrm::*)(TQVLabel*)>);
static_assert(std::is_same_v<decltype(&RestoreFormGeometry), void (*)(vcl::TCustomForm*)>);

// The constructor's own steps and the property steps, for the form and its derived forms. A
// class applier runs the steps of its row of the class table (one table for the 54 classes, an
// earlier choice), a text step the row's property.
struct DeclaredBaseFormProbe : TBaseTemplateFrm {
  using TBaseTemplateFrm::ApplyClassStrings;
  using TBaseTemplateFrm::ApplyFontCharset;
  using TBaseTemplateFrm::ApplyFontSize;
  using TBaseTemplateFrm::ApplyItemCaptions;
  using TBaseTemplateFrm::ApplyLanguage;
  using TBaseTemplateFrm::ApplyStringList;
  using TBaseTemplateFrm::ApplyTextProperty;
  using TBaseTemplateFrm::ClearImeName;
  using TBaseTemplateFrm::InitForm;
};
static_assert(std::is_same_v<decltype(&DeclaredBaseFormProbe::InitForm), void (TBaseTemplateFrm::*)()>);
static_assert(std::is_same_v<decltype(&DeclaredBaseFormProbe::ApplyClassStrings),
                             bool (TBaseTemplateFrm::*)(const QVIniPlus&, vcl::TComponent*,
                                                        std::span<const classtable::Step>)>);
static_assert(std::is_same_v<decltype(&DeclaredBaseFormProbe::ApplyTextProperty),
                             bool (TBaseTemplateFrm::*)(const QVIniPlus&, vcl::TComponent*,
                                                        const classtable::TextProperty&)>);
static_assert(std::is_same_v<decltype(&DeclaredBaseFormProbe::ApplyStringList),
                             bool (TBaseTemplateFrm::*)(const QVIniPlus&, vcl::TComponent*,
                                                        const std::string&, vcl::TStrings*)>);
static_assert(std::is_same_v<
              decltype(static_cast<bool (TBaseTemplateFrm::*)(const QVIniPlus&, vcl::TCustomComboBoxEx*)>(
                  &DeclaredBaseFormProbe::ApplyItemCaptions)),
              bool (TBaseTemplateFrm::*)(const QVIniPlus&, vcl::TCustomComboBoxEx*)>);
static_assert(
    std::is_same_v<decltype(static_cast<bool (TBaseTemplateFrm::*)(const QVIniPlus&, vcl::TCustomListView*)>(
                       &DeclaredBaseFormProbe::ApplyItemCaptions)),
                   bool (TBaseTemplateFrm::*)(const QVIniPlus&, vcl::TCustomListView*)>);
static_assert(std::is_same_v<decltype(&DeclaredBaseFormProbe::ApplyFontCharset),
                             bool (TBaseTemplateFrm::*)(vcl::TControl*)>);
static_assert(std::is_same_v<decltype(&DeclaredBaseFormProbe::ApplyLanguage),
                             bool (TBaseTemplateFrm::*)(vcl::TComponent*)>);
static_assert(std::is_same_v<decltype(&DeclaredBaseFormProbe::ApplyFontSize),
                             bool (TBaseTemplateFrm::*)(vcl::TControl*)>);
static_assert(std::is_same_v<decltype(&DeclaredBaseFormProbe::ClearImeName),
                             bool (TBaseTemplateFrm::*)(vcl::TWinControl*)>);

// The template form's status line is the library's status bar.
static_assert(std::is_same_v<decltype(&TTemplateFrm::StatusBar), TQVStatusBar * TTemplateFrm::*>);
