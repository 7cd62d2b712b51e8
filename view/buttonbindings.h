// The bindings of the buttons: push buttons (TButton, TBitBtn; the default one marked), check
// boxes (three states when grayed is allowed), radio buttons and speed buttons (flat, down). A
// click is the model's; the widget shows the state the model then holds.
#pragma once

#include "view/binding.h"

namespace vcl {
class TButton;
class TCustomCheckBox;
class TRadioButton;
class TSpeedButton;
}  // namespace vcl

namespace qvview {

// A push button shows as the default one when Enter clicks it: when it has the focus, or when
// it is the form's Default button and no other button has the focus (the view syncs "Default"
// on every focus change).
class ButtonBinding : public Binding {
 public:
  ButtonBinding(View& view, vcl::TButton* button, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Button; }
};

class CheckBoxBinding : public Binding {
 public:
  CheckBoxBinding(View& view, vcl::TCustomCheckBox* checkBox, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

class RadioButtonBinding : public Binding {
 public:
  RadioButtonBinding(View& view, vcl::TRadioButton* radio, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

class SpeedButtonBinding : public Binding {
 public:
  SpeedButtonBinding(View& view, vcl::TSpeedButton* button, QWidget* parent);

 protected:
  void SyncOwn(std::string_view property) override;
};

}  // namespace qvview
