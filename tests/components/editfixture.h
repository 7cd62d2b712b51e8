// The typed edits' test fixture: a shown form with an edit named "Edit" (English messages) and
// the buttons "OkBtn" and "CancelBtn", on the loop clock and on Windows XP, with the shared
// balloon tip down at the start.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "components/componentsbase.h"
#include "components/msgpool.h"
#include "components/qvedit.h"
#include "platform/tooltip.h"
#include "platform/version.h"
#include "tests/support/loop_clock.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace testsupport {

class EditFixture : public ::testing::Test {
 protected:
  EditFixture() {
    platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 5, 1, 0});
    form_ = new vcl::TForm(nullptr);
    form_->SetBounds(0, 0, 300, 200);
    edit_ = Add<TQVEdit>("Edit", 10);
    edit_->SetLanguage(ltAnsi);
    ok_ = Add<vcl::TButton>("OkBtn", 40);
    cancel_ = Add<vcl::TButton>("CancelBtn", 70);
    form_->Show();
    HideBalloon();
  }
  ~EditFixture() override {
    HideBalloon();
    delete form_;
    platform::ResetWinVersion();
  }

  // A control of the form at (10, top), 100 x 22.
  template <class T>
  T* Add(const char* name, int top, vcl::TWinControl* parent = nullptr) {
    auto* control = new T(form_);
    control->SetName(name);
    control->SetParent(parent == nullptr ? form_ : parent);
    control->SetBounds(10, top, 100, 22);
    return control;
  }

  // Moves the focus from the edit to OkBtn without a check that fails on the way: the edit is
  // emptied and takes any text first.
  static void Leave(qvedit::TextInput* typed, vcl::TCustomEdit* edit, vcl::TWinControl* to) {
    typed->SetTextType(ttAny);
    typed->SetCanBeEmpty(true);
#if !QV_EDITION_V1
    typed->SetMinLength(0);
#endif
    edit->SetText("");
    to->SetFocus();
  }
  template <class T>
  void Leave(T* edit) {
    Leave(edit, edit, ok_);
  }

  // The text of the shared balloon tip when it is up, else "(none)".
  static std::string Balloon() {
    platform::TooltipState state;
    platform::GetTooltipState(Componentsbase::SharedBalloonTip().Window(), &state);
    return state.active ? state.text : "(none)";
  }
  static void HideBalloon() { Componentsbase::SharedBalloonTip().HideTimer(nullptr); }
  // The English message of the key, followed by suffix.
  static std::string Message(const char* key, const std::string& suffix = "") {
    return Msgpool::GetUiText(key, ltAnsi) + suffix;
  }

  LoopClock clock_;
  vcl::TForm* form_;
  TQVEdit* edit_;
  vcl::TButton* ok_;
  vcl::TButton* cancel_;
};

}  // namespace testsupport
