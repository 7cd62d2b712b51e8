// The dialogs' layout helpers, one set for both editions. How to use them:
//   1. Declare a dialog's controls with this header's class names: layout::TLabel* NoteLb.
//      QVBase takes the library's components (TQVLabel), QVBaseV1 the class library's plain
//      controls (vcl::TLabel); a dialog written on these names builds in both.
//   2. Make each control in ReadDescription with a helper below (Label, Edit, Button, Box...) or,
//      for any other class, Place<layout::TBevel>(this, parent, "Bevel1", left, top, w, h).
//   3. Design texts go in as UTF-8 literals; the helpers store them in GBK (platform::GbkText).
//   4. A class a dialog needs that is not listed: add its alias pair here, nowhere else.
//
// Each helper makes one control as a form resource describes it, owned by the dialog, on its
// parent, at its place, with its design text. QVBase's form-text localisation, QVBaseV1's style
// engine then replace or translate the texts at run time.
#pragma once

#include <string>

#include "edition/export.h"
#include "platform/codepage.h"
#include "vcl/controls.h"

#if QV_EDITION_V1
#include "vcl/buttons.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"
#else
#include "components/qvbevel.h"
#include "components/qvbitbtn.h"
#include "components/qvcheckbox.h"
#include "components/qvcomboboxex.h"
#include "components/qvedit.h"
#include "components/qvgroupbox.h"
#include "components/qvimage.h"
#include "components/qvlabel.h"
#include "components/qvlistview.h"
#include "components/qvmemo.h"
#include "components/qvpagecontrol.h"
#include "components/qvpanel.h"
#include "components/qvradiobutton.h"
#include "components/qvspeedbutton.h"
#endif

namespace layout {

// The edition's control classes.
#if QV_EDITION_V1
using TLabel = vcl::TLabel;
using TEdit = vcl::TEdit;
using TMemo = vcl::TMemo;
using TBitBtn = vcl::TBitBtn;
using TSpeedButton = vcl::TSpeedButton;
using TCheckBox = vcl::TCheckBox;
using TRadioButton = vcl::TRadioButton;
using TGroupBox = vcl::TGroupBox;
using TBevel = vcl::TBevel;
using TImage = vcl::TImage;
using TPanel = vcl::TPanel;
using TPageControl = vcl::TPageControl;
using TListView = vcl::TListView;
using TComboBoxEx = vcl::TComboBoxEx;
#else
using TLabel = TQVLabel;
using TEdit = TQVEdit;
using TMemo = TQVMemo;
using TBitBtn = TQVBitBtn;
using TSpeedButton = TQVSpeedButton;
using TCheckBox = TQVCheckBox;
using TRadioButton = TQVRadioButton;
using TGroupBox = TQVGroupBox;
using TBevel = TQVBevel;
using TImage = TQVImage;
using TPanel = TQVPanel;
using TPageControl = TQVPageControl;
using TListView = TQVListView;
using TComboBoxEx = TQVComboBoxEx;
#endif

// A control of the dialog, named, on its parent, at its place (a height of 0 keeps the
// control's own).
template <class Control>
Control* Place(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top,
               int width, int height = 0) {
  auto* control = new Control(owner);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height == 0 ? control->Height() : height);
  return control;
}

// A check box or radio button with its caption, help context and tab order.
template <class Control>
Control* Box(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
             int left, int top, int width, int helpContext, int tabOrder) {
  auto* box = Place<Control>(owner, parent, name, left, top, width);
  box->SetCaption(platform::GbkText(caption));
  box->SetHelpContext(helpContext);
  box->SetTabOrder(tabOrder);
  return box;
}

// A label that sizes itself to its caption.
TLabel* Label(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
              int left, int top);

// A label of the given size that keeps it.
TLabel* FixedLabel(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                   int left, int top, int width, int height);

// An edit taking at most maxLength characters.
TEdit* Edit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top, int width,
            int maxLength, int helpContext, int tabOrder);

// A password edit: Edit showing '*' for each character.
TEdit* PasswordEdit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left, int top,
                    int width, int maxLength, int helpContext, int tabOrder);

// A button with a glyph, of the given size.
TBitBtn* Button(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                int left, int top, int width, int height, int tabOrder);

// A flat speed button with its caption and, when given, its hint.
TSpeedButton* FlatButton(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name,
                         const char* caption, const char* hint, int left, int top, int width, int height);

}  // namespace layout
