// TQVPopupMenu (unit Qvpopupmenu): the class library's TPopupMenu under the library's name, on palette page
// "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVPopupMenu belongs to QVBase only"
#endif

#include "vcl/menus.h"

class QV_API TQVPopupMenu : public vcl::TPopupMenu {
  VCL_CLASS(TQVPopupMenu, vcl::TPopupMenu)
  explicit TQVPopupMenu(vcl::TComponent* owner);
};

namespace Qvpopupmenu {

// Registers TQVPopupMenu on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvpopupmenu
