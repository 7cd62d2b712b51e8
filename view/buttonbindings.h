// The bindings of the buttons: push buttons (TButton, TBitBtn; the default one marked) and check
// boxes (three states when grayed is allowed). A click is the model's; the widget shows the state
// the model then holds.
#pragma once

#include "view/binding.h"

namespace vcl {
class TButton;
class TCustomCheckBox;
}  // namespace vcl

namespace qvview {

class ButtonBinding : public Binding {
 public:
  ButtonBinding(View& view, vcl::TButton* button);

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Button; }
};

class CheckBoxBinding : public Binding {
 public:
  CheckBoxBinding(View& view, vcl::TCustomCheckBox* checkBox);

 protected:
  void SyncOwn(std::string_view property) override;
};

}  // namespace qvview
