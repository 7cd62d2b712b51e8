// TQVStringGrid (unit Qvstringgrid): the class library's TStringGrid under the library's name, on palette
// page "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVStringGrid belongs to QVBase only"
#endif

#include "vcl/grids.h"

class QV_API TQVStringGrid : public vcl::TStringGrid {
  VCL_CLASS(TQVStringGrid, vcl::TStringGrid)
  explicit TQVStringGrid(vcl::TComponent* owner);
};

namespace Qvstringgrid {

// Registers TQVStringGrid on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvstringgrid
