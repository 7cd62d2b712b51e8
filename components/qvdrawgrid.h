// TQVDrawGrid (unit Qvdrawgrid): the class library's TDrawGrid under the library's name, on palette page
// "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVDrawGrid belongs to QVBase only"
#endif

#include "vcl/grids.h"

class QV_API TQVDrawGrid : public vcl::TDrawGrid {
  VCL_CLASS(TQVDrawGrid, vcl::TDrawGrid)
  explicit TQVDrawGrid(vcl::TComponent* owner);
};

namespace Qvdrawgrid {

// Registers TQVDrawGrid on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvdrawgrid
