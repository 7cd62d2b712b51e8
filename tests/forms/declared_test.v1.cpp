// The declared shapes of QVBaseV1's base form and its style engine. Compile-time only.
#include <string>
#include <type_traits>

#include "forms/basetemplatefrm.h"
#include "forms/formstyle.h"
#include "forms/templatefrm.h"
#include "vcl/comctrls.h"
#include "vcl/controls.h"

// The base form's styled flag (false while its constructor styles it), read through Styled().
static_assert(std::is_same_v<decltype(&TBaseTemplateFrm::Styled), bool (TBaseTemplateFrm::*)() const>);

// The style engine: a container's components styled for the form, and a caption normalised.
static_assert(std::is_same_v<decltype(&ApplyFormStyle), void (*)(TBaseTemplateFrm*, vcl::TWinControl*)>);
static_assert(std::is_same_v<decltype(&NormalizeCaption),
                             std::string (*)(const TBaseTemplateFrm*, const std::string&)>);

// The template form's status line is the class library's bar (plain controls in this edition).
static_assert(std::is_same_v<decltype(&TTemplateFrm::StatusBar), vcl::TStatusBar * TTemplateFrm::*>);
