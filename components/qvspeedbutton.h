// TQVSpeedButton (unit Qvspeedbutton): a TBitBtn (not the class library's speed button) that
// publishes Flat; on palette page "QVComponents Additional". QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVSpeedButton belongs to QVBase only"
#endif

#include "vcl/buttons.h"

class QV_API TQVSpeedButton : public vcl::TBitBtn {
  VCL_CLASS(TQVSpeedButton, vcl::TBitBtn)
  explicit TQVSpeedButton(vcl::TComponent* owner);

  // Stored only: nothing the button does or shows depends on it. False until set (the
  // published default, true, only decides what a form file stores).
  bool Flat() const { return flat_; }
  void SetFlat(bool flat) { flat_ = flat; }

 private:
  bool flat_ = false;
};

namespace Qvspeedbutton {

// Registers TQVSpeedButton on its palette page; the form designer calls it, the library never
// does.
QV_API void Register();

}  // namespace Qvspeedbutton
