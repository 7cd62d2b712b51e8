/*
 * Makes the Qt widget for each button class and copies the model's button state into it. Each
 * constructor creates the widget under the given parent and hands it to Binding. Each SyncOwn
 * updates only the property it is given, or every property when the name is empty, reading the
 * control and writing the widget through static casts. The widget never decides its own state:
 * radio buttons lose Qt's mutual exclusion, speed buttons become checkable so that Down can show
 * as pressed, and a push button's default look is worked out again from the form's focused
 * control.
 */
#include "view/buttonbindings.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "vcl/buttons.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace qvview {

ButtonBinding::ButtonBinding(View& view, vcl::TButton* button, QWidget* parent)
    : Binding(view, button, new QPushButton(parent)) {}

void ButtonBinding::SyncOwn(std::string_view property) {
  // These casts depend on the constructor having been given a TButton and having made a
  // QPushButton.
  const auto* button = static_cast<const vcl::TButton*>(Control());
  auto* widget = static_cast<QPushButton*>(Widget());
  if (Is(property, "Text")) widget->setText(Text(button->Caption()));
  if (Is(property, "Default")) {
    // Without a parent form, focused is null, so otherButton is false and Default alone decides.
    const vcl::TCustomForm* form = vcl::GetParentForm(button);
    const vcl::TWinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
    // Example: an edit has the focus and this button's Default is set, so otherButton is false and
    // the button shows as default. If another TButton has the focus, otherButton is true and only
    // the focused one shows as default.
    const bool otherButton = focused != button && dynamic_cast<const vcl::TButton*>(focused) != nullptr;
    widget->setDefault(focused == button || (button->Default() && !otherButton));
  }
}

CheckBoxBinding::CheckBoxBinding(View& view, vcl::TCustomCheckBox* checkBox, QWidget* parent)
    : Binding(view, checkBox, new QCheckBox(parent)) {}

void CheckBoxBinding::SyncOwn(std::string_view property) {
  const auto* checkBox = static_cast<const vcl::TCustomCheckBox*>(Control());
  auto* widget = static_cast<QCheckBox*>(Widget());
  if (Is(property, "Text")) widget->setText(Text(checkBox->Caption()));
  if (Is(property, "Checked")) {
    // Tristate is set before the state so that a cbGrayed state the model holds can show even when
    // AllowGrayed is false.
    widget->setTristate(checkBox->AllowGrayed() || checkBox->State() == vcl::cbGrayed);
    widget->setCheckState(checkBox->State() == vcl::cbChecked  ? Qt::Checked
                          : checkBox->State() == vcl::cbGrayed ? Qt::PartiallyChecked
                                                               : Qt::Unchecked);
  }
}

RadioButtonBinding::RadioButtonBinding(View& view, vcl::TRadioButton* radio, QWidget* parent)
    : Binding(view, radio, new QRadioButton(parent)) {
  // The model unchecks the buttons beside a checked one, not Qt.
  static_cast<QRadioButton*>(Widget())->setAutoExclusive(false);
}

void RadioButtonBinding::SyncOwn(std::string_view property) {
  const auto* radio = static_cast<const vcl::TRadioButton*>(Control());
  auto* widget = static_cast<QRadioButton*>(Widget());
  if (Is(property, "Text")) widget->setText(Text(radio->Caption()));
  if (Is(property, "Checked")) widget->setChecked(radio->Checked());
}

SpeedButtonBinding::SpeedButtonBinding(View& view, vcl::TSpeedButton* button, QWidget* parent)
    : Binding(view, button, new QToolButton(parent)) {
  // Checkable so that the model's Down can be shown as the checked, pressed state.
  static_cast<QToolButton*>(Widget())->setCheckable(true);
}

void SpeedButtonBinding::SyncOwn(std::string_view property) {
  const auto* button = static_cast<const vcl::TSpeedButton*>(Control());
  auto* widget = static_cast<QToolButton*>(Widget());
  if (Is(property, "Text")) widget->setText(Text(button->Caption()));
  if (Is(property, "Down")) widget->setChecked(button->Down());
  // A flat speed button shows as Qt's auto-raised tool button.
  if (Is(property, "Flat")) widget->setAutoRaise(button->Flat());
}

}  // namespace qvview
