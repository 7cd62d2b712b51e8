// The binding of each control class, and the plain panel of the classes without a widget of
// their own.
#include <QFrame>

#include "vcl/buttons.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "view/binding.h"
#include "view/buttonbindings.h"
#include "view/formbinding.h"
#include "view/textbindings.h"

namespace qvview {

namespace {

// A control class without a widget of its own: a plain panel that holds its children.
class PlainPanelBinding : public Binding {
 public:
  PlainPanelBinding(View& view, vcl::TControl* control) : Binding(view, control, new QFrame()) {}
};

}  // namespace

std::unique_ptr<Binding> MakeBinding(View& view, vcl::TControl* control) {
  if (auto* form = dynamic_cast<vcl::TCustomForm*>(control)) return std::make_unique<FormBinding>(view, form);
  if (dynamic_cast<vcl::TCustomMemo*>(control) != nullptr) return std::make_unique<PlainPanelBinding>(view, control);
  if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(control)) return std::make_unique<EditBinding>(view, edit);
  if (auto* label = dynamic_cast<vcl::TCustomLabel*>(control)) return std::make_unique<LabelBinding>(view, label);
  if (auto* button = dynamic_cast<vcl::TButton*>(control)) return std::make_unique<ButtonBinding>(view, button);
  if (auto* check = dynamic_cast<vcl::TCustomCheckBox*>(control))
    return std::make_unique<CheckBoxBinding>(view, check);
  return std::make_unique<PlainPanelBinding>(view, control);
}

}  // namespace qvview
