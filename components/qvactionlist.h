// TQVActionList (unit Qvactionlist): the class library's TActionList under the library's name, on palette
// page "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVActionList belongs to QVBase only"
#endif

#include "vcl/actnlist.h"

class QV_API TQVActionList : public vcl::TActionList {
  VCL_CLASS(TQVActionList, vcl::TActionList)
  explicit TQVActionList(vcl::TComponent* owner);
};

namespace Qvactionlist {

// Registers TQVActionList on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvactionlist
