// Internal to components/ (not part of any API): the check box's and the radio button's exchange
// of Checked with a record as "y" or "n". QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "the y/n exchange belongs to QVBase only"
#endif

#include "core/qvproperty.h"
#include "core/qvstring.h"

namespace yesno {

// Get: a visible control with a DataField puts "y" (checked) or "n" under that field (created
// when absent).
template <class Control>
void Get(const Control& control, QVProperty& record) {
  if (control.Visible() && !control.DataField().empty())
    record[control.DataField()] = control.Checked() ? "y" : "n";
}

// Set: a visible control with a DataField reads that field (created, empty, when absent) in any
// letter case: "y" checks it, "n" unchecks it, anything else leaves it as it was.
template <class Control>
void Set(Control& control, QVProperty& record) {
  if (!control.Visible() || control.DataField().empty()) return;
  const QVString value = QVString::LowerCase(record[control.DataField()]);
  if (value == "y") control.SetChecked(true);
  if (value == "n") control.SetChecked(false);
}

}  // namespace yesno
