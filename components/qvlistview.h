// TQVListView (unit Qvlistview): the library's list view on the class library's TListView (its
// TCustomListView in the earlier edition), on palette page "QVComponents Win32" (QVBase registers it, the
// earlier edition does not). Its own behaviour comes with the component's later units; here it holds its
// Language.
#pragma once

#include <type_traits>

#include "components/qvtypes.h"
#include "edition/export.h"
#include "vcl/listview.h"

namespace qvlistview {

// The class library's base class of the edition.
using Base = std::conditional_t<QV_EDITION_V1 == 1, vcl::TCustomListView, vcl::TListView>;

}  // namespace qvlistview

class QV_API TQVListView : public qvlistview::Base {
  VCL_CLASS(TQVListView, qvlistview::Base)
  explicit TQVListView(vcl::TComponent* owner);

  // The language of the component's own messages (Msgpool::GetUiText); ltGB when made. The
  // setter only stores the value.
  TLanguageType Language() const { return language_; }
  void SetLanguage(TLanguageType language) { language_ = language; }

 private:
  TLanguageType language_ = ltGB;
};

#if !QV_EDITION_V1
namespace Qvlistview {

// Registers TQVListView on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlistview
#endif
