// TQVListEdit (unit Qvlistedit): the list edit, derived from the library's own TQVEdit, with
// its Language and CtrlName; on palette page "QVComponents Extra". QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVListEdit belongs to QVBase only"
#endif

#include "components/qvedit.h"

class QV_API TQVListEdit : public TQVEdit {
  VCL_CLASS(TQVListEdit, TQVEdit)
  explicit TQVListEdit(vcl::TComponent* owner);
};

namespace Qvlistedit {

// Registers TQVListEdit on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlistedit
