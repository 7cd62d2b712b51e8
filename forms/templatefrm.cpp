// The template form of both editions: its description and the after-show timer.
#include "forms/templatefrm.h"

#include <type_traits>

namespace {

// ShowForm sets this delay on the timer, so AfterShow runs once the show is done.
constexpr unsigned kAfterShowDelay = 50;  // ms after a show

}  // namespace

TTemplateFrm::TTemplateFrm(vcl::TComponent* Owner) : TBaseTemplateFrm(Owner) {}

TTemplateFrm::~TTemplateFrm() = default;

void TTemplateFrm::ReadDescription() {
  TBaseTemplateFrm::ReadDescription();
  SetClientHeight(300);
  SetClientWidth(474);

  // The type is taken from the StatusBar member's declared type, so the object built here always
  // matches it.
  StatusBar = new std::remove_pointer_t<decltype(StatusBar)>(this);
  StatusBar->SetName("StatusBar");
  StatusBar->SetParent(this);
  StatusBar->SetBounds(0, 278, 474, 22);
  StatusBar->SetBorderWidth(1);
  StatusBar->Panels()->Add()->SetWidth(360);
  // With SimplePanel set, the bar shows SimpleText, where ShowStatusMessage writes.
  StatusBar->SetSimplePanel(true);

  InitTm = new vcl::TTimer(this);
  InitTm->SetName("InitTm");
  // An interval of 0 keeps the timer from firing until FormShow sets the delay.
  InitTm->SetInterval(0);
  InitTm->OnTimer = vcl::Handler(this, &TTemplateFrm::InitTmTimer);
}

void TTemplateFrm::FormShow(vcl::TObject* Sender) {
  TBaseTemplateFrm::FormShow(Sender);
  // Each show starts the delay again.
  InitTm->SetInterval(kAfterShowDelay);
}

void TTemplateFrm::InitTmTimer(vcl::TObject* /*Sender*/) {
  // Zeroed first, so the timer fires once per show.
  InitTm->SetInterval(0);
  AfterShow();
}

// Does nothing here; derived forms override it to act once the form is visible.
void TTemplateFrm::AfterShow() {}
