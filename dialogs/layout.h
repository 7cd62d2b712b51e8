// The dialogs' layout helpers: each makes one control as a form resource describes it, owned by
// the dialog, on its parent, at its place, with its design text. The design texts are written
// here in UTF-8 and stored as the form resource holds them, in GBK; the form texts of the
// language database replace them at run time. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the layout helpers place QVBase's components"
#endif

#include "components/qvbitbtn.h"
#include "components/qvedit.h"
#include "components/qvlabel.h"
#include "components/qvspeedbutton.h"
#include "vcl/controls.h"

namespace layout {

// A design text, UTF-8 here, as the form resource holds it: GBK.
std::string Design(const char* text);

// A control of the dialog, named, on its parent, at its place (a height of 0 keeps the
// control's own).
template <class Control>
Control* Place(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top, int width,
               int height = 0) {
  auto* control = new Control(owner);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height == 0 ? control->Height() : height);
  return control;
}

// A label that sizes itself to its caption.
TQVLabel* Label(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption, int left,
                int top);

// A label of the given size that keeps it.
TQVLabel* FixedLabel(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                     int left, int top, int width, int height);

// An edit taking at most maxLength characters.
TQVEdit* Edit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top, int width,
              int maxLength, int helpContext, int tabOrder);

// A password edit: Edit showing '*' for each character.
TQVEdit* PasswordEdit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top,
                      int width, int maxLength, int helpContext, int tabOrder);

// A button with a glyph, of the given size.
TQVBitBtn* Button(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption, int left,
                  int top, int width, int height, int tabOrder);

// A flat speed button with its caption and, when given, its hint.
TQVSpeedButton* FlatButton(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                           const char* hint, int left, int top, int width, int height);

}  // namespace layout
