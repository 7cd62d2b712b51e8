// What the base form of both editions shares: the description, the Enter key and the help
// context in the caption.
#include "forms/basetemplatefrm.h"

#include <string>

#include "platform/codepage.h"
#include "vcl/graphics.h"

namespace {

constexpr char kFontName[] = "宋体";  // the description's face, in GBK
constexpr int kFontHeight = -12;      // 9 points at 96 pixels per inch
constexpr char kEnter = 13;
constexpr size_t kHelpDigits = 6;  // of the HelpContext shown in the caption

}  // namespace

TBaseTemplateFrm::TBaseTemplateFrm(vcl::TComponent* Owner) : vcl::TForm(Owner) {}

void TBaseTemplateFrm::ReadDescription() {
  vcl::TForm::ReadDescription();
  SetLeft(363);
  SetTop(265);
  SetBorderIcons(vcl::biSystemMenu | vcl::biMinimize | vcl::biHelp);
  SetBorderStyle(vcl::bsDialog);
  SetClientHeight(221);
  SetClientWidth(346);
  SetColor(vcl::clBtnFace);
  Font()->SetCharset(vcl::GB2312_CHARSET);
  Font()->SetColor(vcl::clWindowText);
  Font()->SetHeight(kFontHeight);
  Font()->SetName(platform::GbkText(kFontName));
  Font()->SetStyle(0);
  SetKeyPreview(true);
  SetOldCreateOrder(false);
  SetPosition(vcl::poScreenCenter);
  SetScaled(false);
  SetShowHint(true);
  SetPixelsPerInch(96);
#if !QV_EDITION_V1
  OnCreate = vcl::Handler(this, &TBaseTemplateFrm::FormCreate);
#endif
  OnKeyPress = vcl::Handler(this, &TBaseTemplateFrm::FormKeyPress);
  OnShow = vcl::Handler(this, &TBaseTemplateFrm::FormShow);
}

void TBaseTemplateFrm::FormKeyPress(vcl::TObject* /*Sender*/, char& Key) {
  if (Key != kEnter || !SimulateTab()) return;
  Key = 0;
  SelectNext(ActiveControl(), true, true);
}

void TBaseTemplateFrm::FormShow(vcl::TObject* /*Sender*/) {
  const std::string digits = std::to_string(HelpContext());
  if (HelpContext() == 0 || digits.size() < kHelpDigits) return;
  const std::string suffix = " (" + digits.substr(0, kHelpDigits) + ")";
  if (Caption().ends_with(suffix)) return;
  SetCaption(Caption() + suffix);
}
