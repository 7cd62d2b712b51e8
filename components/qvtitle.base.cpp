/*
 * Two free functions place the picture control and the bevel, and every change of spacing,
 * position, bounds or caption goes through SetLabelPosition. That setter places the picture and
 * then calls SetBevelPosition, because the bevel's left edge and width depend on the picture. Each
 * setter stores nothing and places nothing once its part is gone; Notification clears the part
 * pointers. The constructor makes the parts before its Set calls, so those calls lay them out.
 */
#include "components/qvtitle.h"

#include "components/internal/family.h"
#include "vcl/messages.h"

namespace {

constexpr int kBevelLeftOffset = 6;
constexpr int kBevelExtraWidth = 24;

// The picture beside the caption by LabelPosition; it keeps its size.
void PlacePicture(const TCustomTitle& title, vcl::TImage& image) {
  const int pw = image.Width();
  const int ph = image.Height();
  const int s = title.LabelSpacing();
  int left = title.Left();
  // Default for lpLeft and lpRight: centred on the caption, e.g. top 10, height 21 and picture 18
  // give 10 + (21 - 18) / 2 = 11.
  int top = title.Top() + (title.Height() - ph) / 2;
  switch (title.LabelPosition()) {
    case vcl::lpAbove:
      top = title.Top() + title.Height() + s;
      break;
    case vcl::lpBelow:
      top = title.Top() - ph - s;
      break;
    case vcl::lpLeft:
      left = title.Left() + title.Width() + s;
      break;
    case vcl::lpRight:
      // The default lpRight: with the caption at left 100, a picture 18 wide and spacing 8, the
      // picture goes to 74.
      left = title.Left() - pw - s;
      break;
  }
  image.SetBounds(left, top, pw, ph);
}

// The bevel under or over the caption, from the leftmost part on: the picture, or the caption
// when it lies left of the picture or the picture control is gone.
void PlaceBevel(const TCustomTitle& title, const vcl::TImage* image, vcl::TBevel& bevel) {
  // Testing image for null here also keeps it from being dereferenced on the next line.
  const bool captionLeftmost = title.LabelPosition() == vcl::lpLeft || image == nullptr;
  const int left = (captionLeftmost ? title.Left() : image->Left()) - kBevelLeftOffset;
  const int bh = bevel.Height();
  const int b = title.BevelSpacing();
  // With bpBelow, top 10, height 21 and spacing 5 put the bevel at 36.
  const int top = title.BevelPosition() == bpAbove ? title.Top() - bh - b : title.Top() + title.Height() + b;
  // E.g. caption 60 wide, picture 18, spacing 8: the bevel is 60 + 26 + 24 = 110 wide.
  const int picture = image == nullptr ? 0 : title.LabelSpacing() + image->Width();
  bevel.SetBounds(left, top, title.Width() + picture + kBevelExtraWidth, bh);
}

}  // namespace

TCustomTitle::TCustomTitle(vcl::TComponent* owner) : vcl::TCustomLabel(owner) {
  SetupInternalLabel();
  SetLabelSpacing(8);
  SetBevelSpacing(5);
  SetLabelPosition(vcl::lpRight);
  SetBevelPosition(bpBelow);
}

TCustomTitle::~TCustomTitle() {
  // Each delete reaches Notification, which clears the member.
  delete image_;
  delete bevel_;
}

void TCustomTitle::SetupInternalLabel() {
  // An existing picture control also skips making the bevel, even when the bevel is missing.
  if (image_ != nullptr) return;
  image_ = new vcl::TImage(this);
  image_->SetHeight(18);
  image_->SetWidth(18);
  // Its destruction then reaches Notification here, which nulls image_ and picture_.
  image_->FreeNotification(this);
  picture_ = image_->Picture();
  image_->SetTransparent(true);
  if (bevel_ != nullptr) return;
  bevel_ = new vcl::TBevel(this);
  bevel_->SetShape(vcl::bsBottomLine);
  bevel_->SetHeight(2);
  bevel_->SetWidth(Width());
  bevel_->FreeNotification(this);
}

void TCustomTitle::SetPicture(vcl::TPicture* picture) {
  if (picture_ != nullptr) picture_->Assign(picture);
}

void TCustomTitle::SetLabelPosition(vcl::TLabelPosition position) {
  if (image_ == nullptr) return;
  labelPosition_ = position;
  PlacePicture(*this, *image_);
  // The bevel is placed again because its left edge and width follow the picture.
  SetBevelPosition(bevelPosition_);
}

void TCustomTitle::SetBevelPosition(TBevelPosition position) {
  if (bevel_ == nullptr) return;
  bevelPosition_ = position;
  PlaceBevel(*this, image_, *bevel_);
}

void TCustomTitle::SetLabelSpacing(int spacing) {
  labelSpacing_ = spacing;
  // The new gap only shows once placement reruns with the current position.
  SetLabelPosition(labelPosition_);
}

void TCustomTitle::SetBevelSpacing(int spacing) {
  bevelSpacing_ = spacing;
  SetBevelPosition(bevelPosition_);
}

void TCustomTitle::SetBounds(int left, int top, int width, int height) {
  vcl::TCustomLabel::SetBounds(left, top, width, height);
  // The base moves the caption first, so placement reads the new bounds.
  SetLabelPosition(labelPosition_);
  SetBevelPosition(bevelPosition_);
}

void TCustomTitle::SetParent(vcl::TWinControl* parent) {
  vcl::TCustomLabel::SetParent(parent);
  if (image_ == nullptr) return;
  // As in SetupInternalLabel, a missing picture control also leaves the bevel without the parent.
  image_->SetParent(parent);
  image_->SetVisible(Visible());
  if (bevel_ == nullptr) return;
  bevel_->SetParent(parent);
  bevel_->SetVisible(Visible());
}

void TCustomTitle::SetName(const vcl::AnsiString& name) { vcl::TCustomLabel::SetName(name); }

void TCustomTitle::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  vcl::TCustomLabel::Notification(component, operation);
  if (operation != vcl::opRemove) return;
  if (component == image_) {
    image_ = nullptr;
    picture_ = nullptr;
  }
  if (component == bevel_) bevel_ = nullptr;
}

void TCustomTitle::Dispatch(void* message) {
  // The two handled messages never reach the base Dispatch, so each handler calls the base handler
  // itself.
  auto& record = *static_cast<vcl::TMessage*>(message);
  switch (record.Msg) {
    case vcl::CM_VISIBLECHANGED:
      CMVisiblechanged(record);
      return;
    case vcl::CM_TEXTCHANGED:
      CMTextChanged(record);
      return;
    default:
      vcl::TCustomLabel::Dispatch(message);
  }
}

void TCustomTitle::CMVisiblechanged(vcl::TMessage& message) {
  vcl::TCustomLabel::CMVisibleChanged(message);
  if (image_ != nullptr) image_->SetVisible(Visible());
  if (bevel_ != nullptr) bevel_->SetVisible(Visible());
}

void TCustomTitle::CMTextChanged(vcl::TMessage& message) {
  vcl::TCustomLabel::CMTextChanged(message);
  // The caption may have changed the title's size, so both parts are placed again.
  SetLabelPosition(labelPosition_);
  SetBevelPosition(bevelPosition_);
}

TQVTitle::TQVTitle(vcl::TComponent* owner) : TCustomTitle(owner) {}

void Qvtitle::Register() { family::RegisterOn<TQVTitle>(family::kPageStand); }
