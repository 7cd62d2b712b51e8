/*
 * Builds the certificate-card approval notice in code and fills in its message after construction.
 * ReadDescription lays out the icon, the notice label, a heading and a lowered panel holding the
 * three step labels, then a single OK button. Constructed replaces the designed notice with
 * BAS0054, with text_ as its parameter. ShowContactTipDialog creates the form, shows it modally
 * and deletes it.
 */
#include "dialogs/contacttip.h"

#include <memory>

#include "dialogs/layout.h"
#include "sysinfo/messagetext.h"
#include "vcl/application.h"

namespace {

// A step of the administrator's: a fixed, word-wrapped label in the panel.
layout::TLabel* StepLabel(vcl::TComponent* owner, vcl::TWinControl* panel, const char* name,
                          const char* caption, int top) {
  // The fixed 302 x 25 box, starting at 16, ends at 318 inside the 329-wide panel, so a long step
  // wraps onto its second line instead of running past the border.
  auto* label = layout::FixedLabel(owner, panel, name, caption, 16, top, 302, 25);
  label->SetWordWrap(true);
  return label;
}

}  // namespace

// The text is kept until Constructed, where it becomes the notice's parameter.
TContactTipFrm::TContactTipFrm(vcl::TComponent* Owner, const std::string& text)
    : TBaseTemplateFrm(Owner), text_(text) {}

TContactTipFrm::~TContactTipFrm() = default;

void TContactTipFrm::ReadDescription() {
  TBaseTemplateFrm::ReadDescription();
  SetName("ContactTipFrm");
  SetCaption(platform::GbkText("关联数字证书卡提示"));
  SetClientWidth(350);
  SetClientHeight(238);
  SetHelpContext(10110300);
  SetOldCreateOrder(true);

  Image1 = layout::Place<layout::TImage>(this, this, "Image1", 8, 8, 17, 18);
  NoteLb = layout::FixedLabel(this, this, "NoteLb",
                              "您是第一次使用数字证书卡，请通知系统管理员对您使用该卡进行批准。"
                              "批准通过后，您才可以使用该数字证书卡登录岚桥网银系统。",
                              27, 8, 312, 36);
  NoteLb->SetWordWrap(true);
  NoteLb->SetTag(1);
  Label1 = layout::Label(this, this, "Label1", "批准步骤:", 12, 69);

  Panel1 = layout::Place<layout::TPanel>(this, this, "Panel1", 10, 85, 329, 105);
  Panel1->SetBevelInner(vcl::bvLowered);
  Panel1->SetBevelOuter(vcl::bvNone);
  Panel1->SetCaption("");
  Panel1->SetTabOrder(0);
  Label2 = layout::Label(this, Panel1, "Label2", "* 系统管理员登录进入系统。", 16, 10);
  Label3 = StepLabel(this, Panel1, "Label3",
                     "* 选择菜单“系统管理”->“用户管理”->“审批”，进入用户管理审批界面。", 33);
  Label4 =
      StepLabel(this, Panel1, "Label4", "* 选择审批种类为“证书卡关联”的系统管理请求，按“同意”批准。", 68);

  OkBtn = layout::Button(this, this, "OkBtn", "确定[&O]", 248, 205, 68, 23, 1);
  OkBtn->SetKind(vcl::bkOK);
  OkBtn->SetSpacing(2);
}

void TContactTipFrm::Constructed() {
  TBaseTemplateFrm::Constructed();
#if QV_EDITION_V1
  // QVBaseV1 passes the code and the parameter separately to MessageOf.
  NoteLb->SetCaption(MessageOf("BAS0054", text_));
#else
  // QVBase looks the message up by one key string: the code, then "  ;", then the parameter.
  // Setting it in Constructed rather than ReadDescription keeps the base form's construction from
  // overwriting it.
  NoteLb->SetCaption(GetMessageText("BAS0054  ;" + text_, false));
#endif
}

void ShowContactTipDialog(vcl::TComponent* owner, const std::string& text) {
  const std::unique_ptr<TContactTipFrm> form(
      vcl::Create<TContactTipFrm>(owner != nullptr ? owner : vcl::Application, text));
  form->ShowModal();
}
