/*
 * Holds the layout helpers written on the header's aliases (layout::TLabel and the rest), with
 * texts converted by platform::GbkText. Each helper places one control with Place, then sets what
 * its kind needs, in the same order as the component-based helpers in layout.base.cpp. Every
 * control gets owner as its owner and parent as its parent, and the helper returns the created
 * pointer.
 */
#include "dialogs/layout.h"

#include "platform/codepage.h"

namespace layout {

TLabel* Label(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
              int left, int top) {
  // Width 0 and no height, so Place keeps the label's current height.
  auto* label = Place<TLabel>(owner, parent, name, left, top, 0);
  label->SetCaption(platform::GbkText(caption));
  return label;
}

TLabel* FixedLabel(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                   int left, int top, int width, int height) {
  auto* label = Place<TLabel>(owner, parent, name, left, top, width, height);
  // Auto-size must be off before this second SetBounds, or the caption set next could resize the
  // label away from the given width and height.
  label->SetAutoSize(false);
  label->SetBounds(left, top, width, height);
  label->SetCaption(platform::GbkText(caption));
  return label;
}

TEdit* Edit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top, int width,
            int maxLength, int helpContext, int tabOrder) {
  // Passes no height, so the edit keeps its default height.
  auto* edit = Place<TEdit>(owner, parent, name, left, top, width);
  edit->SetMaxLength(maxLength);
  edit->SetHelpContext(helpContext);
  edit->SetTabOrder(tabOrder);
  return edit;
}

TEdit* PasswordEdit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top,
                    int width, int maxLength, int helpContext, int tabOrder) {
  auto* edit = Edit(owner, parent, name, left, top, width, maxLength, helpContext, tabOrder);
  // The same edit as Edit, with '*' shown for each character typed.
  edit->SetPasswordChar('*');
  return edit;
}

TBitBtn* Button(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                int left, int top, int width, int height, int tabOrder) {
  auto* button = Place<TBitBtn>(owner, parent, name, left, top, width, height);
  button->SetCaption(platform::GbkText(caption));
  button->SetTabOrder(tabOrder);
  return button;
}

TSpeedButton* FlatButton(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name,
                         const char* caption, const char* hint, int left, int top, int width, int height) {
  auto* button = Place<TSpeedButton>(owner, parent, name, left, top, width, height);
  button->SetFlat(true);
  button->SetCaption(platform::GbkText(caption));
  // The hint is set only when one is given; a null hint is never converted.
  if (hint != nullptr) button->SetHint(platform::GbkText(hint));
  return button;
}

}  // namespace layout
