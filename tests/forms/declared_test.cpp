// The declared shapes of the base form and the template form, both editions. Compile-time only.
#include <string>
#include <type_traits>

#include "forms/basetemplatefrm.h"
#include "forms/templatefrm.h"
#include "vcl/forms.h"
#include "vcl/timer.h"

// TBaseTemplateFrm: a form of the class library made with its owner; the input-check flag and
// the published key and show handlers (FormShow virtual, so that a derived form's replaces it
// as the description's handler: the class library's rule for a handler bound by name).
static_assert(std::is_base_of_v<vcl::TForm, TBaseTemplateFrm> &&
              std::has_virtual_destructor_v<TBaseTemplateFrm>);
static_assert(std::is_constructible_v<TBaseTemplateFrm, vcl::TComponent*> &&
              !std::is_convertible_v<vcl::TComponent*, TBaseTemplateFrm>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::InputValid), bool TBaseTemplateFrm::*>);
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::FormKeyPress),
                             void (TBaseTemplateFrm::*)(vcl::TObject*, char&)>);
static_assert(
    std::is_same_v<decltype(&TBaseTemplateFrm::FormShow), void (TBaseTemplateFrm::*)(vcl::TObject*)>);
// CreateNew is not declared: the class library has no bare form constructor (an earlier choice).

// TTemplateFrm: the base form with the status line and the after-show timer (the earlier
// edition's status line is the class library's own bar, its forms being on plain controls),
// the published show and timer handlers, the virtual after-show hook and the status message.
static_assert(std::is_base_of_v<TBaseTemplateFrm, TTemplateFrm> &&
              std::is_constructible_v<TTemplateFrm, vcl::TComponent*>);
static_assert(std::is_same_v<decltype(&TTemplateFrm::InitTm), vcl::TTimer * TTemplateFrm::*>);
static_assert(std::is_same_v<decltype(&TTemplateFrm::FormShow), void (TTemplateFrm::*)(vcl::TObject*)>);
static_assert(std::is_same_v<decltype(&TTemplateFrm::InitTmTimer), void (TTemplateFrm::*)(vcl::TObject*)>);
static_assert(std::is_same_v<decltype(&TTemplateFrm::AfterShow), void (TTemplateFrm::*)()>);
static_assert(
    std::is_same_v<decltype(&TTemplateFrm::ShowStatusMessage), void (TTemplateFrm::*)(const std::string&)>);
struct DeclaredTemplateFrmProbe : TTemplateFrm {
  void AfterShow() override;                     // the hook is virtual
  void FormShow(vcl::TObject* Sender) override;  // and so is the show handler
};
static_assert(std::is_polymorphic_v<DeclaredTemplateFrmProbe>);
