// Bitmap buttons and speed buttons. A TBitBtn is a push button (focusable, a form's default or
// cancel button); its Kind sets its ModalResult, Default and Cancel as the class library does,
// and its caption when it has none. A TSpeedButton is a graphic control (never focused).
#pragma once

#include "vcl/export.h"
#include "vcl/stdctrls.h"

namespace vcl {

enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class VCL_API TBitBtn : public TButton {
  VCL_CLASS(TBitBtn, TButton)
  explicit TBitBtn(TComponent* owner) : TButton(owner) {}

  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind kind);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int numGlyphs) { numGlyphs_ = numGlyphs; }
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing) { spacing_ = spacing; }
  int Margin() const { return margin_; }
  void SetMargin(int margin) { margin_ = margin; }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout) { layout_ = layout; }

  // A bkClose button closes its form, then runs OnClick; others as TButton.
  void Click() override;

 private:
  TBitBtnKind kind_ = bkCustom;
  int numGlyphs_ = 1;
  int spacing_ = 4;
  int margin_ = -1;
  TButtonLayout layout_ = blGlyphLeft;
};

class VCL_API TSpeedButton : public TGraphicControl {
  VCL_CLASS(TSpeedButton, TGraphicControl)
  explicit TSpeedButton(TComponent* owner);
  // Its accelerator clicks an enabled button that shows.
  bool DialogChar(char key) override;
  bool Flat() const { return flat_; }
  void SetFlat(bool flat) {
    if (flat == flat_) return;
    flat_ = flat;
    Changed("Flat");
  }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index) { groupIndex_ = index; }
  bool Down() const { return down_; }
  void SetDown(bool down) {
    if (down == down_) return;
    down_ = down;
    Changed("Down");
  }

 private:
  bool flat_ = false;
  int groupIndex_ = 0;
  bool down_ = false;
};

}  // namespace vcl
