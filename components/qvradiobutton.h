// TQVRadioButton (unit Qvradiobutton): the class library's TRadioButton bound to a data field, on
// palette page "QVComponents Stand"; it behaves exactly like TQVCheckBox. Its Checked state goes to
// and comes from a record as "y" or "n" (checking it unchecks the radio buttons beside it, as the
// class library does), and it can take a caption with line breaks inserted so that the caption
// fits its width. QVBase only; used on the thread that runs the windows.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVRadioButton belongs to QVBase only"
#endif

#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "vcl/stdctrls.h"

class QV_API TQVRadioButton : public vcl::TRadioButton {
  VCL_CLASS(TQVRadioButton, vcl::TRadioButton)
  explicit TQVRadioButton(vcl::TComponent* owner);

  // DataField, Get, Set and SetForWordWrap as TQVCheckBox's (components/qvcheckbox.h).
  const vcl::AnsiString& DataField() const { return dataField_; }
  void SetDataField(const vcl::AnsiString& dataField) { dataField_ = dataField; }
  void Get(QVProperty& record) const;
  void Set(QVProperty& record);
  void SetForWordWrap(const QVString& text);

 private:
  vcl::AnsiString dataField_;
};

namespace Qvradiobutton {

// Registers TQVRadioButton on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvradiobutton
