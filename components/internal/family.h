// Internal to components/ (not part of any API): the palette pages of the library's component
// family and the registration that every unit's Register performs.
#pragma once

#include "vcl/component.h"

namespace family {

inline constexpr const char* kPageStand = "QVComponents Stand";
inline constexpr const char* kPageAdditional = "QVComponents Additional";
inline constexpr const char* kPageWin32 = "QVComponents Win32";
inline constexpr const char* kPageDialogs = "QVComponents Dialogs";
inline constexpr const char* kPageExtra = "QVComponents Extra";

// Registers the one class T on the palette page.
template <class T>
void RegisterOn(const char* page) {
  vcl::RegisterComponents(page, {T::StaticClass()});
}

}  // namespace family
