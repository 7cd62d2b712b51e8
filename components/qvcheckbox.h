// TQVCheckBox (unit Qvcheckbox): the class library's TCheckBox bound to a data field, on palette page
// "QVComponents Stand". Its Checked state goes to and comes from a record as "y" or "n", and it can
// take a caption with line breaks inserted so that the caption fits its width. QVBase only; used on
// the thread that runs the windows.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVCheckBox belongs to QVBase only"
#endif

#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "vcl/stdctrls.h"

class QV_API TQVCheckBox : public vcl::TCheckBox {
  VCL_CLASS(TQVCheckBox, vcl::TCheckBox)
  explicit TQVCheckBox(vcl::TComponent* owner);

  // Published; the setter stores.
  const vcl::AnsiString& DataField() const { return dataField_; }
  void SetDataField(const vcl::AnsiString& dataField) { dataField_ = dataField; }

  // When the control is visible and DataField is not empty: Get puts "y" (checked) or "n" under
  // DataField (created when absent); Set reads that entry (created, empty, when absent) in any
  // letter case, "y" checking and "n" unchecking the control, any other value changing nothing.
  // Otherwise both do nothing.
  void Get(QVProperty& record) const;
  void Set(QVProperty& record);

  // Without WordWrap the text becomes the caption. With it, the caption is the text with CR LF
  // inserted where a line (measured with CR LF after it, in the system font of a device context
  // of the control's window) would reach the width; line breaks in the text stay. The height
  // becomes the sum of the lines' heights. See components/internal/wordwrap.h.
  void SetForWordWrap(const QVString& text);

 private:
  vcl::AnsiString dataField_;
};

namespace Qvcheckbox {

// Registers TQVCheckBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvcheckbox
