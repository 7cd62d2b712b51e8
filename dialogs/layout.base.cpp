/*
 * Holds the layout helpers built directly on the library's components. Each helper places one
 * control with Place, sets the few properties its kind needs and passes its UTF-8 design text
 * through Design before it reaches the control. Controls are created with owner as their owner and
 * parent as their parent, and the raw pointers go back to the dialog's fields.
 */
#include "dialogs/layout.h"

#include "platform/codepage.h"

namespace layout {

// Converts a UTF-8 literal into the GBK code page; every caption and hint in these helpers goes
// through it.
std::string Design(const char* text) { return platform::CodePageText(platform::kCodePageGbk, text); }

TQVLabel* Label(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption, int left,
                int top) {
  // Passes width 0; with the default height of 0, Place keeps the label's current height.
  auto* label = Place<TQVLabel>(owner, parent, name, left, top, 0);
  label->SetCaption(Design(caption));
  return label;
}

TQVLabel* FixedLabel(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                     int left, int top, int width, int height) {
  auto* label = Place<TQVLabel>(owner, parent, name, left, top, width, height);
  // Auto-size is switched off before the bounds are set again. Place's earlier SetBounds ran while
  // the label could still resize itself, so without this the caption could override the given
  // width and height.
  label->SetAutoSize(false);
  label->SetBounds(left, top, width, height);
  label->SetCaption(Design(caption));
  return label;
}

TQVEdit* Edit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top, int width,
              int maxLength, int helpContext, int tabOrder) {
  // No height is given, so the edit keeps its own default height.
  auto* edit = Place<TQVEdit>(owner, parent, name, left, top, width);
  edit->SetMaxLength(maxLength);
  edit->SetHelpContext(helpContext);
  edit->SetTabOrder(tabOrder);
  return edit;
}

TQVEdit* PasswordEdit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top,
                      int width, int maxLength, int helpContext, int tabOrder) {
  auto* edit = Edit(owner, parent, name, left, top, width, maxLength, helpContext, tabOrder);
  // Built exactly as Edit, then masks each typed character with '*'.
  edit->SetPasswordChar('*');
  return edit;
}

TQVBitBtn* Button(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption, int left,
                  int top, int width, int height, int tabOrder) {
  auto* button = Place<TQVBitBtn>(owner, parent, name, left, top, width, height);
  button->SetCaption(Design(caption));
  button->SetTabOrder(tabOrder);
  return button;
}

TQVSpeedButton* FlatButton(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                           const char* hint, int left, int top, int width, int height) {
  auto* button = Place<TQVSpeedButton>(owner, parent, name, left, top, width, height);
  button->SetFlat(true);
  button->SetCaption(Design(caption));
  // A null hint leaves the button's hint as it is and keeps Design from ever receiving a null
  // pointer.
  if (hint != nullptr) button->SetHint(Design(hint));
  return button;
}

}  // namespace layout
