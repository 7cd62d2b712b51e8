// TQVEdit (unit Qvedit): the library's edit on the class library's TEdit (its TCustomEdit in the
// earlier edition), on palette page "QVComponents Stand" (QVBase registers it, the earlier edition does not).
// Its own behaviour comes with the component's later units; here it holds its Language and, in QVBase, its
// CtrlName.
#pragma once

#include <type_traits>

#include "components/qvtypes.h"
#include "core/export.h"
#include "vcl/stdctrls.h"

namespace qvedit {

// The class library's base class of the edition.
using Base = std::conditional_t<QV_EDITION_V1 == 1, vcl::TCustomEdit, vcl::TEdit>;

}  // namespace qvedit

class QV_API TQVEdit : public qvedit::Base {
  VCL_CLASS(TQVEdit, qvedit::Base)
  explicit TQVEdit(vcl::TComponent* owner);

  // The language of the component's own messages (Msgpool::GetUiText); ltGB when made. The
  // setter only stores the value.
  TLanguageType Language() const { return language_; }
  void SetLanguage(TLanguageType language) { language_ = language; }

#if !QV_EDITION_V1
  // A name for the control, apart from its component name, that the form's string resources
  // translate; empty when made. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return ctrlName_; }
  void SetCtrlName(vcl::AnsiString ctrlName);
#endif

 private:
  TLanguageType language_ = ltGB;
#if !QV_EDITION_V1
  vcl::AnsiString ctrlName_;
#endif
};

#if !QV_EDITION_V1
namespace Qvedit {

// Registers TQVEdit on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvedit
#endif
