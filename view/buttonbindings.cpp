#include "view/buttonbindings.h"

#include <QCheckBox>
#include <QPushButton>

#include "vcl/stdctrls.h"
#include "view/viewtext.h"

namespace qvview {

ButtonBinding::ButtonBinding(View& view, vcl::TButton* button) : Binding(view, button, new QPushButton()) {}

void ButtonBinding::SyncOwn(std::string_view property) {
  const auto* button = static_cast<const vcl::TButton*>(Control());
  auto* widget = static_cast<QPushButton*>(Widget());
  if (Is(property, "Text")) widget->setText(viewtext::ToUnicode(button->Caption()));
  if (Is(property, "Default")) widget->setDefault(button->Default());
}

CheckBoxBinding::CheckBoxBinding(View& view, vcl::TCustomCheckBox* checkBox)
    : Binding(view, checkBox, new QCheckBox()) {}

void CheckBoxBinding::SyncOwn(std::string_view property) {
  const auto* checkBox = static_cast<const vcl::TCustomCheckBox*>(Control());
  auto* widget = static_cast<QCheckBox*>(Widget());
  if (Is(property, "Text")) widget->setText(viewtext::ToUnicode(checkBox->Caption()));
  if (Is(property, "Checked")) {
    widget->setTristate(checkBox->AllowGrayed() || checkBox->State() == vcl::cbGrayed);
    widget->setCheckState(checkBox->State() == vcl::cbChecked   ? Qt::Checked
                          : checkBox->State() == vcl::cbGrayed ? Qt::PartiallyChecked
                                                                : Qt::Unchecked);
  }
}

}  // namespace qvview
