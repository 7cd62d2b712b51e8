// Panels, radio groups, images, shapes, bevels, paint boxes, splitters, control bars and
// labeled edits.
#pragma once

#include <memory>

#include "vcl/controls.h"
#include "vcl/export.h"
#include "vcl/graphics.h"
#include "vcl/stdctrls.h"
#include "vcl/strings.h"

namespace vcl {

// Cut of a panel's inner or outer bevel.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

// Panel appearance: bevel cuts, bevel width and text alignment. Each setter ignores an unchanged
// value and otherwise calls Changed, with all three bevel setters reporting "Bevel".
class VCL_API TCustomPanel : public TCustomControl {
  VCL_CLASS(TCustomPanel, TCustomControl)
  explicit TCustomPanel(TComponent* owner);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut cut) {
    if (cut == bevelInner_) return;
    bevelInner_ = cut;
    Changed("Bevel");
  }
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut cut) {
    if (cut == bevelOuter_) return;
    bevelOuter_ = cut;
    Changed("Bevel");
  }
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width) {
    if (width == bevelWidth_) return;
    bevelWidth_ = width;
    Changed("Bevel");
  }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Changed("Alignment");
  }

 private:
  TBevelCut bevelInner_ = bvNone;
  // A new panel has only a raised outer bevel, 1 wide, and centred text.
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  TAlignment alignment_ = taCenter;
};

class VCL_API TPanel : public TCustomPanel {
  VCL_CLASS(TPanel, TCustomPanel)
  explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

// A group of choices: Items and the chosen one (ItemIndex; -1 for none, also for an index
// outside the items).
class VCL_API TCustomRadioGroup : public TCustomGroupBox {
  VCL_CLASS(TCustomRadioGroup, TCustomGroupBox)
  explicit TCustomRadioGroup(TComponent* owner);
  ~TCustomRadioGroup() override;
  TStrings* Items() const { return items_.get(); }
  // Copies the given strings into the owned list with Assign; any OnChange the list raises reaches
  // Changed("Items").
  void SetItems(TStrings* items) { items_->Assign(items); }
  int ItemIndex() const;
  // Runs Click (OnClick) when the choice changes.
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  // Any int is kept; no lower bound is checked.
  void SetColumns(int columns) {
    if (columns == columns_) return;
    columns_ = columns;
    Changed("Columns");
  }

 private:
  std::unique_ptr<TStringList> items_;
  // Stored as set; ItemIndex() hides a value past the current item count.
  int itemIndex_ = -1;
  int columns_ = 1;
};

class VCL_API TRadioGroup : public TCustomRadioGroup {
  VCL_CLASS(TRadioGroup, TCustomRadioGroup)
  explicit TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}
};

class VCL_API TImage : public TGraphicControl {
  VCL_CLASS(TImage, TGraphicControl)
  explicit TImage(TComponent* owner);
  ~TImage() override;
  // The image owns the picture; the pointer stays valid as long as the image exists and never
  // changes.
  TPicture* Picture() const { return picture_.get(); }
  // Copies the picture.
  void SetPicture(TPicture* picture) { picture_->Assign(picture); }
  bool Transparent() const { return transparent_; }
  // Transparent, Stretch and Center each report their own property name, and only when the value
  // differs.
  void SetTransparent(bool transparent) {
    if (transparent == transparent_) return;
    transparent_ = transparent;
    Changed("Transparent");
  }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    Changed("Stretch");
  }
  bool Center() const { return center_; }
  void SetCenter(bool center) {
    if (center == center_) return;
    center_ = center;
    Changed("Center");
  }

 private:
  std::unique_ptr<TPicture> picture_;
  bool transparent_ = false;
  bool stretch_ = false;
  bool center_ = false;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class VCL_API TShape : public TGraphicControl {
  VCL_CLASS(TShape, TGraphicControl)
  explicit TShape(TComponent* owner);
  TShapeType Shape() const { return shape_; }
  // Stores the shape without calling Changed, so no change is reported for it.
  void SetShape(TShapeType shape) { shape_ = shape; }

 private:
  TShapeType shape_ = stRectangle;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
// The style values share the bs prefix with TBevelShape but have distinct names.
enum TBevelStyle { bsLowered, bsRaised };

// Shape and style of a bevel; both setters report "Bevel" on a change.
class VCL_API TBevel : public TGraphicControl {
  VCL_CLASS(TBevel, TGraphicControl)
  explicit TBevel(TComponent* owner);
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape shape) {
    if (shape == shape_) return;
    shape_ = shape;
    Changed("Bevel");
  }
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed("Bevel");
  }

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

// The paint box, splitter and control bars add only constructors; their default sizes are set in
// those constructors.
class VCL_API TPaintBox : public TGraphicControl {
  VCL_CLASS(TPaintBox, TGraphicControl)
  explicit TPaintBox(TComponent* owner);
};

class VCL_API TSplitter : public TGraphicControl {
  VCL_CLASS(TSplitter, TGraphicControl)
  explicit TSplitter(TComponent* owner);
};

class VCL_API TCustomControlBar : public TCustomControl {
  VCL_CLASS(TCustomControlBar, TCustomControl)
  explicit TCustomControlBar(TComponent* owner);
};

class VCL_API TControlBar : public TCustomControlBar {
  VCL_CLASS(TControlBar, TCustomControlBar)
  explicit TControlBar(TComponent* owner) : TCustomControlBar(owner) {}
};

// Derives from TCustomEdit with no members of its own.
class VCL_API TCustomLabeledEdit : public TCustomEdit {
  VCL_CLASS(TCustomLabeledEdit, TCustomEdit)
  explicit TCustomLabeledEdit(TComponent* owner) : TCustomEdit(owner) {}
};

class VCL_API TLabeledEdit : public TCustomLabeledEdit {
  VCL_CLASS(TLabeledEdit, TCustomLabeledEdit)
  explicit TLabeledEdit(TComponent* owner) : TCustomLabeledEdit(owner) {}
};

}  // namespace vcl
