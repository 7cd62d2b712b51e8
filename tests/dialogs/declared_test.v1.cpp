// The declared shapes of QVBaseV1's account dialogs, on plain class-library controls.
// Compile-time only.
#include <string>
#include <type_traits>

#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinelogin.h"
#include "dialogs/onlinepwdmodify.h"
#include "vcl/buttons.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"

// The online login dialog's controls (no settings button in this edition).
static_assert(std::is_same_v<decltype(&TOnlineLoginFrm::LgnTyp), vcl::TLabel * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::FingerImg), vcl::TImage * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::LgnNamLb), vcl::TLabel * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::LgnPwdLb), vcl::TLabel * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::IccPwdLb), vcl::TLabel * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::LgnNamCbx), vcl::TComboBoxEx * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::LoginBtn), vcl::TSpeedButton * TOnlineLoginFrm::*> &&
              std::is_same_v<decltype(&TOnlineLoginFrm::ExitBtn), vcl::TSpeedButton * TOnlineLoginFrm::*>);

// The contact tip's controls.
static_assert(std::is_same_v<decltype(&TContactTipFrm::Image1), vcl::TImage * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::NoteLb), vcl::TLabel * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::Panel1), vcl::TPanel * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::OkBtn), vcl::TBitBtn * TContactTipFrm::*>);

// The certificate viewer's controls (no state query in this edition).
static_assert(std::is_same_v<decltype(&TCertViewFrm::CertPctrl), vcl::TPageControl * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::NormalMo), vcl::TMemo * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::DetailLview), vcl::TListView * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::DetailMo), vcl::TMemo * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::RenewBtn), vcl::TSpeedButton * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::DownloadBtn), vcl::TSpeedButton * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::OkBtn), vcl::TBitBtn * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::HelpBtn), vcl::TBitBtn * TCertViewFrm::*>);

// The change dialogs' edits and the login-name check.
static_assert(
    std::is_same_v<decltype(&TModifyLoginNameFrm::CurName), vcl::TLabel * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::NewNameEd), vcl::TEdit * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::ConfNewNameEd), vcl::TEdit * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::CheckNewLoginName),
                   bool (TModifyLoginNameFrm::*)(vcl::TEdit*)> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::PwdEd), vcl::TEdit * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::NewPwdEd), vcl::TEdit * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::ConfNewPwdEd), vcl::TEdit * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::oldPwdEd), vcl::TEdit * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::newPwdEd), vcl::TEdit * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::confNewPwdEd), vcl::TEdit * TIDCardPwdModifyFrm::*>);

// The communication settings dialog's proxy controls (no server list in this edition).
static_assert(std::is_same_v<decltype(&TComParmCfgFrm::ProxyGrp), vcl::TGroupBox * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::AutoRbtn), vcl::TRadioButton * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ManualRbtn), vcl::TRadioButton * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ProxyChk), vcl::TCheckBox * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ProxyAddrEd), vcl::TEdit * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ProxyPortEd), vcl::TEdit * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::VerifyChk), vcl::TCheckBox * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::UserNameEd), vcl::TEdit * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::PasswdEd), vcl::TEdit * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::OkBtn), vcl::TBitBtn * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::CancelBtn), vcl::TBitBtn * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::HelpBtn), vcl::TBitBtn * TComParmCfgFrm::*>);
