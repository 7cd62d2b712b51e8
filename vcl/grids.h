// Grids: their classes, with the fonts and hints of any control.
#pragma once

#include "vcl/controls.h"
#include "vcl/export.h"

namespace vcl {

class VCL_API TCustomGrid : public TCustomControl {
  VCL_CLASS(TCustomGrid, TCustomControl)
  explicit TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    // A new grid is 320 by 120 at its parent's origin, and it is a tab stop.
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
  }
  // A grid takes the focus when it is clicked. It also wants typed characters itself, so Press
  // never offers them to the form as accelerators.
  bool TakesFocusOnClick() const override { return true; }
  bool WantsChars() const override { return true; }
};

class VCL_API TCustomDrawGrid : public TCustomGrid {
  VCL_CLASS(TCustomDrawGrid, TCustomGrid)
  explicit TCustomDrawGrid(TComponent* owner) : TCustomGrid(owner) {}
};

class VCL_API TDrawGrid : public TCustomDrawGrid {
  VCL_CLASS(TDrawGrid, TCustomDrawGrid)
  explicit TDrawGrid(TComponent* owner) : TCustomDrawGrid(owner) {}
};

class VCL_API TStringGrid : public TDrawGrid {
  VCL_CLASS(TStringGrid, TDrawGrid)
  explicit TStringGrid(TComponent* owner) : TDrawGrid(owner) {}
};

}  // namespace vcl
