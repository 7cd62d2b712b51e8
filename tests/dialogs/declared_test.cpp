// The declared shapes of the account dialogs both editions hold: each form on its base form,
// made with the Part's arguments, its handlers and helpers, and the launchers that show them.
// The controls' classes differ by edition (declared_test.base.cpp, declared_test.v1.cpp).
// Compile-time only.
#include <string>
#include <type_traits>
#include <utility>

#include "components/qvshieldpad.h"
#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinelogin.h"
#include "dialogs/onlinepwdmodify.h"
#include "forms/basetemplatefrm.h"
#include "forms/templatefrm.h"
#include "vcl/component.h"
#include "vcl/listview.h"
#include "vcl/sysutils.h"

// The forms, their bases and their constructors' arguments (a name by value, the viewer's and
// the settings dialog's flags, the contact tip's display text).
static_assert(std::is_base_of_v<TTemplateFrm, TOnlineLoginFrm> &&
              std::is_constructible_v<TOnlineLoginFrm, vcl::TComponent*>);
static_assert(std::is_base_of_v<TBaseTemplateFrm, TContactTipFrm> &&
              std::is_constructible_v<TContactTipFrm, vcl::TComponent*, const std::string&>);
static_assert(std::is_base_of_v<TTemplateFrm, TCertViewFrm> &&
              std::is_constructible_v<TCertViewFrm, vcl::TComponent*, bool>);
static_assert(std::is_base_of_v<TBaseTemplateFrm, TComParmCfgFrm> &&
              std::is_constructible_v<TComParmCfgFrm, vcl::TComponent*, bool>);
static_assert(std::is_base_of_v<TTemplateFrm, TModifyLoginNameFrm> &&
              std::is_constructible_v<TModifyLoginNameFrm, vcl::TComponent*, std::string>);
static_assert(std::is_base_of_v<TTemplateFrm, TOnlinePwdModifyFrm> &&
              std::is_constructible_v<TOnlinePwdModifyFrm, vcl::TComponent*, std::string>);
static_assert(std::is_base_of_v<TBaseTemplateFrm, TIDCardPwdModifyFrm> &&
              std::is_constructible_v<TIDCardPwdModifyFrm, vcl::TComponent*>);

// The online login dialog: the secure fields, the result message, the handlers and helpers;
// AfterShow overrides the template form's hook.
static_assert(std::is_same_v<decltype(&TOnlineLoginFrm::LgnPwdEd), TQVShieldpad * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::IccPwdEd), TQVShieldpad * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::ResultMessage), std::string TOnlineLoginFrm::*>);
static_assert(
    std::is_same_v<decltype(&TOnlineLoginFrm::LoginBtnClick), void (TOnlineLoginFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::FormKeyDown),
                   void (TOnlineLoginFrm::*)(vcl::TObject*, vcl::WORD&, vcl::TShiftState)> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::LgnTypClick), void (TOnlineLoginFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::LgnPwdEdExit), void (TOnlineLoginFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::IccPwdEdExit), void (TOnlineLoginFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::ExitBtnClick), void (TOnlineLoginFrm::*)(vcl::TObject*)>);
static_assert(
    std::is_same_v<decltype(&TOnlineLoginFrm::CheckSecurePassword),
                   bool (TOnlineLoginFrm::*)(TQVShieldpad*, vcl::TWinControl*, int)> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::SetLoginTypeView), void (TOnlineLoginFrm::*)(bool)> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::TrimChars), void (*)(std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&GetOnlineLoginMessage), std::string (*)(const TOnlineLoginFrm&)>);
struct DeclaredOnlineLoginProbe : TOnlineLoginFrm {
  void AfterShow() override;
};
static_assert(std::is_polymorphic_v<DeclaredOnlineLoginProbe>);

// The certificate viewer: its display and actions (the end date read through EndDate()), the
// handlers; AfterShow overrides the hook.
static_assert(
    std::is_same_v<decltype(&TCertViewFrm::ShowCertificate), void (TCertViewFrm::*)()> &&
    std::is_same_v<decltype(&TCertViewFrm::DetailLviewSelectItem),
                   void (TCertViewFrm::*)(vcl::TObject*, vcl::TListItem*, bool)> &&
    std::is_same_v<decltype(&TCertViewFrm::HelpBtnClick), void (TCertViewFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TCertViewFrm::RenewBtnClick), void (TCertViewFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TCertViewFrm::DownloadBtnClick), void (TCertViewFrm::*)(vcl::TObject*)>);
static_assert(std::is_same_v<decltype(&TCertViewFrm::CheckRenewal), bool (TCertViewFrm::*)()> &&
              std::is_same_v<decltype(&TCertViewFrm::LoadCardCertificate), void (TCertViewFrm::*)()> &&
              std::is_same_v<decltype(&TCertViewFrm::SendRenewalRequest), void (TCertViewFrm::*)()> &&
              std::is_same_v<decltype(&TCertViewFrm::DownloadCertificate), void (TCertViewFrm::*)()> &&
              std::is_same_v<decltype(&TCertViewFrm::EndDate), vcl::TDateTime (TCertViewFrm::*)() const>);
struct DeclaredCertViewProbe : TCertViewFrm {
  void AfterShow() override;
};
static_assert(std::is_polymorphic_v<DeclaredCertViewProbe>);

// The communication settings dialog's handlers.
static_assert(
    std::is_same_v<decltype(&TComParmCfgFrm::OkBtnClick), void (TComParmCfgFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TComParmCfgFrm::ProxyChkClick), void (TComParmCfgFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TComParmCfgFrm::ProxyAddrEdExit), void (TComParmCfgFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TComParmCfgFrm::ProxyPortEdExit), void (TComParmCfgFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TComParmCfgFrm::ManualRbtnClick), void (TComParmCfgFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TComParmCfgFrm::AutoRbtnClick), void (TComParmCfgFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TComParmCfgFrm::VerifyChkClick), void (TComParmCfgFrm::*)(vcl::TObject*)>);

// The change dialogs: their handlers, the login-name check, the password dialog's account
// name, and the two exported form variables.
static_assert(
    std::is_same_v<decltype(&TModifyLoginNameFrm::OkBtnClick),
                   void (TModifyLoginNameFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::OkBtnClick),
                   void (TOnlinePwdModifyFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::PwdEdExit), void (TOnlinePwdModifyFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::AccountName), std::string TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::OkBtnClick),
                   void (TIDCardPwdModifyFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::oldPwdEdExit),
                   void (TIDCardPwdModifyFrm::*)(vcl::TObject*)>);
static_assert(std::is_same_v<decltype(&ModifyLoginNameFrm), TModifyLoginNameFrm**> &&
              std::is_same_v<decltype(&OnlinePwdModifyFrm), TOnlinePwdModifyFrm**>);

// The settings dialogs' launchers (the host's error buffer as text, as for the bodies). One
// ShowModifyLoginName serves both editions, its owner defaulting to the application (an
// earlier choice: the earlier edition's has no owner argument).
static_assert(std::is_same_v<decltype(&ShowComParmConfig), int (*)(std::string&)> &&
              std::is_same_v<decltype(&ShowModifyLoginName),
                             int (*)(const std::string&, std::string&, vcl::TComponent*)> &&
              std::is_same_v<decltype(ShowModifyLoginName(std::declval<const std::string&>(),
                                                          std::declval<std::string&>())),
                             int> &&
              std::is_same_v<decltype(&ShowOnlinePwdModify), int (*)(const std::string&, std::string&)> &&
              std::is_same_v<decltype(&ShowIDCardPwdModify), int (*)(std::string&)> &&
              std::is_same_v<decltype(&ShowCertView), int (*)(std::string&)>);
