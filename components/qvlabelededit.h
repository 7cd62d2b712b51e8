// TQVLabeledEdit (unit Qvlabelededit): the library's labeled edit on the class library's
// TLabeledEdit, on palette page "QVComponents Additional". It is a typed edit exactly as TQVEdit
// is (components/qvedit.h: qvedit::TypedEdit, its check, binding, entering and leaving), with its
// CtrlName. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVLabeledEdit belongs to QVBase only"
#endif

#include "components/qvedit.h"
#include "vcl/extctrls.h"

class QV_API TQVLabeledEdit : public vcl::TLabeledEdit, public qvedit::TypedEdit {
  VCL_CLASS(TQVLabeledEdit, vcl::TLabeledEdit)
  // Height 22.
  explicit TQVLabeledEdit(vcl::TComponent* owner);

  // A name for the control, apart from its component name, that the form's string resources
  // translate; empty when made. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return ctrlName_; }
  void SetCtrlName(vcl::AnsiString ctrlName);

 protected:
  // Reports the user's changes only (Modified set).
  void Change() override;
  // DoEnterEx, then OnEnter.
  void DoEnter() override;
  // DoExitEx, then OnExit.
  void DoExit() override;

 private:
  vcl::AnsiString ctrlName_;
};

namespace Qvlabelededit {

// Registers TQVLabeledEdit on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlabelededit
