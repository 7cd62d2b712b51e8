// TContactTipFrm (unit ContactTip): the notice shown once a certificate card has been bound to a
// login name for the first time while the binding waits for an administrator's approval. It
// names the user and login name concerned, lists the administrator's three steps and has one OK
// button.
//
// Made by vcl::Create<TContactTipFrm>(owner, text), shown with ShowModal and deleted by its
// caller, the card association of the login road (through ShowContactTip). After the base form's
// construction (whose form texts replace the design texts) NoteLb shows the text of "BAS0054"
// with text as its parameter: text is the reply's user name followed by the login name in
// parentheses. OK closes with mrOk, the close box with mrCancel; the caller ignores which.
// Runs on the thread of the windows.
//
// Both editions. QVBaseV1's controls are the class library's plain ones, and its notice is the
// edition's literal text around the parameter (MessageOf).
#pragma once

#include <string>

#include "dialogs/layout.h"
#include "edition/export.h"
#include "forms/basetemplatefrm.h"

class TContactTipFrm : public TBaseTemplateFrm {
  VCL_CLASS(TContactTipFrm, TBaseTemplateFrm)
  TContactTipFrm(vcl::TComponent* Owner, const std::string& text);
  ~TContactTipFrm() override;

  layout::TImage* Image1 = nullptr;
  layout::TLabel* NoteLb = nullptr;
  layout::TLabel* Label1 = nullptr;
  layout::TPanel* Panel1 = nullptr;  // holds Label2 to Label4, the administrator's steps
  layout::TLabel* Label2 = nullptr;
  layout::TLabel* Label3 = nullptr;
  layout::TLabel* Label4 = nullptr;
  layout::TBitBtn* OkBtn = nullptr;

 protected:
  void ReadDescription() override;
  void Constructed() override;

 private:
  std::string text_;
};

// The contact tip owned by owner (the application object when null), shown modally and deleted;
// its result is ignored.
void ShowContactTipDialog(vcl::TComponent* owner, const std::string& text);
