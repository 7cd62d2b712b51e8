// TTemplateFrm: the base form with a status bar along its bottom edge for short messages and a
// hook, AfterShow, that runs once shortly after each show, when the form is already on the
// screen (the dialogs that talk to the bank's servers set up their connection there).
//
// The description adds StatusBar (one simple panel showing SimpleText) and InitTm (a timer,
// enabled, with interval 0: it does not run) and a client area of 474 x 300. FormShow, which
// takes the base form's place as the OnShow handler, runs the base's (the caption's help-context
// suffix) and then gives InitTm an interval of 50 ms; its first tick sets the interval back to 0
// and calls AfterShow. So AfterShow runs once for each show, from the message loop (a modal
// dialog's loop), never for a form deleted before the tick; an exception leaving it goes to
// Application->HandleException with the timer already stopped.
//
// ShowStatusMessage puts a message's text in the status bar: in QVBase the language library's
// text of a message code such as "BAS0069", any other text mapped to the current language; in
// QVBaseV1 the text given, through the thread's language object (TTranslate::Translate), a final
// "..." (when it is the text's first) kept outside it. A new form's status bar is empty.
// Everything runs on the thread that runs the windows; no lock.
#pragma once

#include <string>

#include "edition/export.h"
#include "forms/basetemplatefrm.h"
#include "vcl/timer.h"

#if QV_EDITION_V1
#include "vcl/comctrls.h"
#else
#include "components/qvstatusbar.h"
#endif

class QV_API TTemplateFrm : public TBaseTemplateFrm {
  VCL_CLASS(TTemplateFrm, TBaseTemplateFrm)
  explicit TTemplateFrm(vcl::TComponent* Owner);
  ~TTemplateFrm() override;

  // Published members, made by the description and owned by the form. The earlier edition has
  // no TQVStatusBar: its bar is the class library's.
#if QV_EDITION_V1
  vcl::TStatusBar* StatusBar = nullptr;
#else
  TQVStatusBar* StatusBar = nullptr;
#endif
  vcl::TTimer* InitTm = nullptr;

  // Published handlers.
  void FormShow(vcl::TObject* Sender) override;
  void InitTmTimer(vcl::TObject* Sender);

  // The after-show hook; does nothing here.
  virtual void AfterShow();

  // QVBase: the text of the code (GetMessageText with the flag true) becomes the bar's
  // SimpleText. QVBaseV1: the text as the language object gives it (above).
  void ShowStatusMessage(const std::string& code);

 protected:
  void ReadDescription() override;
};
