// TQVMemo (unit Qvmemo): the library's memo on the class library's TMemo, on palette page
// "QVComponents Stand". Its own behaviour comes with the component's later units; here it holds its
// Language and its CtrlName. QVBase only.
#pragma once

#include "core/export.h"

#if QV_EDITION_V1
#error "TQVMemo belongs to QVBase only"
#endif

#include "components/qvtypes.h"
#include "vcl/stdctrls.h"

class QV_API TQVMemo : public vcl::TMemo {
  VCL_CLASS(TQVMemo, vcl::TMemo)
  explicit TQVMemo(vcl::TComponent* owner);

  // The language of the component's own messages (Msgpool::GetUiText); ltGB when made. The
  // setter only stores the value.
  TLanguageType Language() const { return language_; }
  void SetLanguage(TLanguageType language) { language_ = language; }

  // A name for the control, apart from its component name, that the form's string resources
  // translate; empty when made. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return ctrlName_; }
  void SetCtrlName(vcl::AnsiString ctrlName);

 private:
  TLanguageType language_ = ltGB;
  vcl::AnsiString ctrlName_;
};

namespace Qvmemo {

// Registers TQVMemo on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvmemo
