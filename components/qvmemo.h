// TQVMemo (unit Qvmemo): the library's memo on the class library's TMemo, on palette page
// "QVComponents Stand". QVBase only.
//
// A memo is a text input (components/qvedit.h: qvedit::TextInput, its properties, check and
// binding) over its whole text, the lines joined by CR LF with no final one; the check's maximum
// length is the memo's MaxLength. It is made 50 high with CheckWhenExit false, and leaving it
// runs Check(false) every time, whatever CheckWhenExit holds (the property is stored only), then
// the class library's OnExit. It does not implement QVComponentsInterface: its operations are its
// own.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVMemo belongs to QVBase only"
#endif

#include "components/qvedit.h"
#include "vcl/stdctrls.h"

class QV_API TQVMemo : public vcl::TMemo, public qvedit::TextInput {
  VCL_CLASS(TQVMemo, vcl::TMemo)
  explicit TQVMemo(vcl::TComponent* owner);

  // A name for the control, apart from its component name, that the form's string resources
  // translate; empty when made. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return ctrlName_; }
  void SetCtrlName(vcl::AnsiString ctrlName);

 protected:
  // Check(false), then OnExit.
  void DoExit() override;

 private:
  vcl::AnsiString ctrlName_;
};

namespace Qvmemo {

// Registers TQVMemo on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvmemo
