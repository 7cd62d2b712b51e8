/*
 * Implements the Kind presets of bitmap buttons and the key and click paths of bitmap and speed
 * buttons. DefaultsOf supplies the caption and modal result for each kind, and SetKind applies
 * them along with Default and Cancel.
 */
#include "vcl/buttons.h"

#include "vcl/forms.h"

namespace vcl {

namespace {

struct KindDefaults {
  const char* caption;
  TModalResult result;
};

// bkHelp and bkClose carry no modal result, and bkCustom maps to an empty caption, though SetKind
// never asks for that one.
KindDefaults DefaultsOf(TBitBtnKind kind) {
  switch (kind) {
    case bkOK:
      return {"OK", mrOk};
    case bkCancel:
      return {"Cancel", mrCancel};
    case bkHelp:
      return {"&Help", mrNone};
    case bkYes:
      return {"&Yes", mrYes};
    case bkNo:
      return {"&No", mrNo};
    case bkClose:
      return {"&Close", mrNone};
    case bkAbort:
      return {"Abort", mrAbort};
    case bkRetry:
      return {"&Retry", mrRetry};
    case bkIgnore:
      return {"&Ignore", mrIgnore};
    case bkAll:
      return {"&All", 8};
    case bkCustom:
      break;
  }
  return {"", mrNone};
}

}  // namespace

void TBitBtn::SetKind(TBitBtnKind kind) {
  if (kind == kind_) return;
  kind_ = kind;
  // A custom kind keeps the Default, Cancel, caption and modal result the button already has.
  if (kind == bkCustom) return;
  SetDefault(kind == bkOK || kind == bkYes);
  SetCancel(kind == bkCancel || kind == bkNo);
  const KindDefaults defaults = DefaultsOf(kind);
  if (Caption().empty()) SetCaption(defaults.caption);
  SetModalResult(defaults.result);
}

void TBitBtn::Click() {
  if (kind_ == bkClose) {
    if (TCustomForm* form = GetParentForm(this)) form->Close();
    // Calls TButtonControl's Click directly, skipping TButton::Click, after the parent form has
    // been asked to close.
    TButtonControl::Click();
    return;
  }
  TButton::Click();
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

bool TSpeedButton::DialogChar(char key) {
  if (!IsAccel(key, Caption()) || !Enabled()) return false;
  // The button and every parent up the chain must be visible; otherwise the key is left for other
  // controls.
  for (const TControl* c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible()) return false;
  }
  Click();
  return true;
}

}  // namespace vcl
