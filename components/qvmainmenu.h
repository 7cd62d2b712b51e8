// TQVMainMenu (unit Qvmainmenu): the class library's TMainMenu under the library's name, on palette page
// "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVMainMenu belongs to QVBase only"
#endif

#include "vcl/menus.h"

class QV_API TQVMainMenu : public vcl::TMainMenu {
  VCL_CLASS(TQVMainMenu, vcl::TMainMenu)
  explicit TQVMainMenu(vcl::TComponent* owner);
};

namespace Qvmainmenu {

// Registers TQVMainMenu on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvmainmenu
