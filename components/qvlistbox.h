// TQVListBox (unit Qvlistbox): the class library's TListBox under the library's name, on palette page
// "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVListBox belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TQVListBox : public vcl::TListBox {
  VCL_CLASS(TQVListBox, vcl::TListBox)
  explicit TQVListBox(vcl::TComponent* owner);
};

namespace Qvlistbox {

// Registers TQVListBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlistbox
