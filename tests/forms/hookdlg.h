// A template form for the tests of the after-show hook: it notes each call with the caption the
// form had then, and may throw from it. Caption "Login", help context 11020100.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "forms/templatefrm.h"

class THookDlg : public TTemplateFrm {
  VCL_CLASS(THookDlg, TTemplateFrm)
  THookDlg(vcl::TComponent* owner, std::vector<std::string>* calls) : TTemplateFrm(owner), calls_(calls) {}
  bool failing = false;

  void AfterShow() override {
    calls_->push_back(Caption());
    if (failing) throw std::runtime_error("hook failed");
  }

 protected:
  void ReadDescription() override {
    TTemplateFrm::ReadDescription();
    SetCaption("Login");
    SetHelpContext(11020100);
  }

 private:
  std::vector<std::string>* calls_;
};
