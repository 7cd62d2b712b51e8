// The small dialogs of the control checks' tests: a control added to a form, below the controls
// its parent already holds.
#pragma once

#include "vcl/controls.h"
#include "vcl/forms.h"

namespace testsupport {

// A control owned by form, named name, in parent, 100 by 22 pixels below the controls there.
template <class T>
T* AddControl(vcl::TForm* form, const char* name, vcl::TWinControl* parent) {
  auto* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(10, 10 + 30 * parent->ControlCount(), 100, 22);
  return control;
}

}  // namespace testsupport
