// TQVButton (unit Qvbutton): the library's push button, a TBitBtn made 68 by 22 pixels, with a
// caption setter; on palette page "QVComponents Stand". QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVButton belongs to QVBase only"
#endif

#include "vcl/buttons.h"

class QV_API TQVButton : public vcl::TBitBtn {
  VCL_CLASS(TQVButton, vcl::TBitBtn)
  // Sets Height 22, then Width 68.
  explicit TQVButton(vcl::TComponent* owner);

  // Sets the caption to the text.
  void SetStr(const vcl::AnsiString& text);
};

namespace Qvbutton {

// Registers TQVButton on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvbutton
