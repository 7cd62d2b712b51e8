// TCustomTitle, the section title's base class on the class library's TCustomLabel, and
// TQVTitle (unit Qvtitle), the title component on it; TQVTitle is on palette page
// "QVComponents Stand". QVBase only.
//
// A title is its caption (the label's text) with a small picture beside it and a bevel line under
// or over it. The picture control (an 18 x 18 transparent TImage) and the bevel (a TBevel, shape
// bsBottomLine, 2 high) are owned by the title and placed on the title's parent beside it, not
// inside it; the title follows both with free notifications and forgets one that is destroyed
// elsewhere. Every move, resize or new caption of the title lays the parts out again (L, T, W, H
// the title's bounds, pw and ph the picture's size, s LabelSpacing, b BevelSpacing, bh the bevel's
// height; halves truncate toward zero):
//   picture by LabelPosition: lpAbove (L, T + H + s), lpBelow (L, T - ph - s),
//     lpLeft (L + W + s, T + (H - ph) / 2), lpRight (L - pw - s, T + (H - ph) / 2);
//   bevel: left L - 6 for lpLeft, else the picture's left - 6; top T - bh - b for bpAbove,
//     T + H + b for bpBelow; width W + s + pw + 24.
// Without the picture control, LabelPosition no longer changes and SetParent no longer places
// either part, Picture is null and SetPicture does nothing; the bevel then starts at L - 6 and is
// W + 24 wide. Without the bevel, BevelPosition no longer changes. Showing or hiding the title
// shows or hides its parts; a title given a parent gives its parts the parent and its own Visible.
#pragma once

#include <cstdint>

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVTitle belongs to QVBase only"
#endif

#include "vcl/extctrls.h"
#include "vcl/graphics.h"
#include "vcl/stdctrls.h"

// Where the bevel lies relative to the caption; forms store it as a number.
enum TBevelPosition : int32_t { bpAbove = 0, bpBelow = 1 };

class QV_API TCustomTitle : public vcl::TCustomLabel {
  VCL_CLASS(TCustomTitle, vcl::TCustomLabel)
  explicit TCustomTitle(vcl::TComponent* owner);
  ~TCustomTitle() override;

  // The picture control's picture; SetPicture copies the given one into it.
  vcl::TPicture* GetPicture() const { return picture_; }
  void SetPicture(vcl::TPicture* picture);
  // Where the caption lies relative to the picture; lpRight when made.
  vcl::TLabelPosition LabelPosition() const { return labelPosition_; }
  void SetLabelPosition(vcl::TLabelPosition position);
  // The gap between caption and picture; 8 when made.
  int LabelSpacing() const { return labelSpacing_; }
  void SetLabelSpacing(int spacing);
  // Bevel above or below the caption; bpBelow when made.
  TBevelPosition BevelPosition() const { return bevelPosition_; }
  void SetBevelPosition(TBevelPosition position);
  // The gap between caption and bevel; 5 when made.
  int BevelSpacing() const { return bevelSpacing_; }
  void SetBevelSpacing(int spacing);

  // The parts (null once destroyed elsewhere).
  vcl::TImage* PictureControl() const { return image_; }
  vcl::TBevel* Bevel() const { return bevel_; }

  void SetBounds(int left, int top, int width, int height) override;
  void SetParent(vcl::TWinControl* parent) override;
  void SetName(const vcl::AnsiString& name) override;
  // CM_VISIBLECHANGED to CMVisiblechanged, CM_TEXTCHANGED to CMTextChanged, the rest inherited.
  void Dispatch(void* message) override;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  // Makes the picture control and the bevel unless they exist.
  void SetupInternalLabel();
  void CMVisiblechanged(vcl::TMessage& message);
  void CMTextChanged(vcl::TMessage& message) override;

 private:
  vcl::TImage* image_ = nullptr;
  vcl::TBevel* bevel_ = nullptr;
  int labelSpacing_ = 8;
  int bevelSpacing_ = 5;
  vcl::TLabelPosition labelPosition_ = vcl::lpRight;
  TBevelPosition bevelPosition_ = bpBelow;
  vcl::TPicture* picture_ = nullptr;
};

// Publishes Picture, LabelPosition, LabelSpacing, BevelPosition, BevelSpacing, Font, AutoSize
// (true), Caption, Visible (true) and OnClick of its base.
class QV_API TQVTitle : public TCustomTitle {
  VCL_CLASS(TQVTitle, TCustomTitle)
  explicit TQVTitle(vcl::TComponent* owner);
};

namespace Qvtitle {

// Registers TQVTitle on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvtitle
