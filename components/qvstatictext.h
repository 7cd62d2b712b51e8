// TQVStaticText (unit Qvstatictext): the class library's TStaticText under the library's name, on palette
// page "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVStaticText belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TQVStaticText : public vcl::TStaticText {
  VCL_CLASS(TQVStaticText, vcl::TStaticText)
  explicit TQVStaticText(vcl::TComponent* owner);
};

namespace Qvstatictext {

// Registers TQVStaticText on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvstatictext
