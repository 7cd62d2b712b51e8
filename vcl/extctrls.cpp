/*
 * Defines the constructors and the few out-of-line methods of the extra controls, each constructor
 * setting a default size through SetBounds. The radio group and the image hook the OnChange of the
 * list or picture they own, so changes inside it are reported as Changed("Items") or
 * Changed("Picture"). Their destructors clear that hook first, because the lambda captures this
 * and the owned object outlives the control's own destructor body.
 */
#include "vcl/extctrls.h"

namespace vcl {

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 185, 41); }

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomGroupBox(owner), items_(std::make_unique<TStringList>()) {
  items_->OnChange = [this](TObject*) { Changed("Items"); };
}

TCustomRadioGroup::~TCustomRadioGroup() { items_->OnChange = nullptr; }

// itemIndex_ can point past the end after the items shrink; it is then read as -1 but left stored.
int TCustomRadioGroup::ItemIndex() const { return itemIndex_ < items_->Count() ? itemIndex_ : -1; }

void TCustomRadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= items_->Count()) index = -1;
  // Compares with the reported index, so setting -1 while a stale stored index already reads as -1
  // raises nothing.
  if (index == ItemIndex()) return;
  itemIndex_ = index;
  Changed("ItemIndex");
  Click();
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  SetBounds(0, 0, 105, 105);
  picture_->OnChange = [this](TObject*) { Changed("Picture"); };
}

TImage::~TImage() { picture_->OnChange = nullptr; }

TShape::TShape(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 65, 65); }

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 50, 50); }

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 105, 105); }

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 3, 100);
  // A splitter starts 3 wide and aligned to the left.
  SetAlign(alLeft);
}

TCustomControlBar::TCustomControlBar(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 100, 50); }

}  // namespace vcl
