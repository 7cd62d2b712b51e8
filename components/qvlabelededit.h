// TQVLabeledEdit (unit Qvlabelededit): the library's labeled edit on the class library's TLabeledEdit, on
// palette page "QVComponents Additional". Its own behaviour comes with the component's later units; here it
// holds its Language and its CtrlName. QVBase only.
#pragma once

#include "core/export.h"

#if QV_EDITION_V1
#error "TQVLabeledEdit belongs to QVBase only"
#endif

#include "components/qvtypes.h"
#include "vcl/extctrls.h"

class QV_API TQVLabeledEdit : public vcl::TLabeledEdit {
  VCL_CLASS(TQVLabeledEdit, vcl::TLabeledEdit)
  explicit TQVLabeledEdit(vcl::TComponent* owner);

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

namespace Qvlabelededit {

// Registers TQVLabeledEdit on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlabelededit
