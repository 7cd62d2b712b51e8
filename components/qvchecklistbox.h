// TQVCheckListBox (unit Qvchecklistbox): the class library's TCheckListBox under the library's name, on
// palette page "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVCheckListBox belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TQVCheckListBox : public vcl::TCheckListBox {
  VCL_CLASS(TQVCheckListBox, vcl::TCheckListBox)
  explicit TQVCheckListBox(vcl::TComponent* owner);
};

namespace Qvchecklistbox {

// Registers TQVCheckListBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvchecklistbox
