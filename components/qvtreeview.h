// TQVTreeView (unit Qvtreeview): the class library's TTreeView under the library's name, on palette page
// "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVTreeView belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVTreeView : public vcl::TTreeView {
  VCL_CLASS(TQVTreeView, vcl::TTreeView)
  explicit TQVTreeView(vcl::TComponent* owner);
};

namespace Qvtreeview {

// Registers TQVTreeView on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvtreeview
