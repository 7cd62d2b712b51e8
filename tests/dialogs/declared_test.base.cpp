// The declared shapes of QVBase's account dialogs: their controls of the component family, the
// members and handlers this edition adds, the offline login dialog and its form variable.
// Compile-time only.
#include <map>
#include <string>
#include <type_traits>

#include "components/qvbevel.h"
#include "components/qvbitbtn.h"
#include "components/qvcheckbox.h"
#include "components/qvcomboboxex.h"
#include "components/qvedit.h"
#include "components/qvgroupbox.h"
#include "components/qvimage.h"
#include "components/qvlabel.h"
#include "components/qvlistview.h"
#include "components/qvmemo.h"
#include "components/qvpagecontrol.h"
#include "components/qvpanel.h"
#include "components/qvradiobutton.h"
#include "components/qvspeedbutton.h"
#include "core/qvstring.h"
#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/offlinelogin.h"
#include "dialogs/onlinelogin.h"
#include "dialogs/onlinepwdmodify.h"
#include "vcl/comctrls.h"

// The online login dialog's controls, the prepared server and the settings button's handler.
static_assert(
    std::is_same_v<decltype(&TOnlineLoginFrm::LgnTyp), TQVLabel * TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::FingerImg), TQVImage * TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::LgnNamLb), TQVLabel * TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::LgnPwdLb), TQVLabel * TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::IccPwdLb), TQVLabel * TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::LgnNamCbx), TQVComboBoxEx * TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::LoginBtn), TQVSpeedButton * TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::btnCommConfig), TQVSpeedButton * TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::ExitBtn), TQVSpeedButton * TOnlineLoginFrm::*>);
// Taking a member's address under decltype gives its exact pointer-to-member type, so these checks
// fail if PreparedServer changes from std::string or becomes static. They also fail if
// btnCommConfigClick gains a parameter, a const qualifier or an overload. An overloaded name has
// no single address, so decltype of it does not compile. A static member's address is a plain
// pointer, which never matches a TOnlineLoginFrm::* type.
static_assert(
    std::is_same_v<decltype(&TOnlineLoginFrm::PreparedServer), std::string TOnlineLoginFrm::*> &&
    std::is_same_v<decltype(&TOnlineLoginFrm::btnCommConfigClick), void (TOnlineLoginFrm::*)(vcl::TObject*)>);

// The offline login dialog: its controls, result message, handlers, form variable and message.
static_assert(std::is_base_of_v<TBaseTemplateFrm, TOfflineLoginFrm> &&
              std::is_constructible_v<TOfflineLoginFrm, vcl::TComponent*>);
// If a member is declared in a base class, &TOfflineLoginFrm::X yields a pointer to a member of
// that base, not of TOfflineLoginFrm. So besides the control classes, each check here also
// requires the member to be declared in TOfflineLoginFrm itself rather than inherited from
// TBaseTemplateFrm. ResultMessage must be exactly std::string: a QVString or a const-qualified
// member gives a different type and fails.
static_assert(std::is_same_v<decltype(&TOfflineLoginFrm::ICPWLb), TQVLabel * TOfflineLoginFrm::*> &&
              std::is_same_v<decltype(&TOfflineLoginFrm::IccPwdEd), TQVEdit * TOfflineLoginFrm::*> &&
              std::is_same_v<decltype(&TOfflineLoginFrm::LoginBtn), TQVSpeedButton * TOfflineLoginFrm::*> &&
              std::is_same_v<decltype(&TOfflineLoginFrm::ExitBtn), TQVSpeedButton * TOfflineLoginFrm::*> &&
              std::is_same_v<decltype(&TOfflineLoginFrm::ResultMessage), std::string TOfflineLoginFrm::*>);
// The key handler takes the key as a non-const vcl::WORD reference and the shift state by value.
// The other three handlers keep the one-argument vcl::TObject* shape. A handler made const, made
// static or given a default-free extra parameter no longer matches its member-function-pointer
// type.
static_assert(
    std::is_same_v<decltype(&TOfflineLoginFrm::LoginBtnClick), void (TOfflineLoginFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOfflineLoginFrm::ExitBtnClick), void (TOfflineLoginFrm::*)(vcl::TObject*)> &&
    std::is_same_v<decltype(&TOfflineLoginFrm::IccPwdEdKeyDown),
                   void (TOfflineLoginFrm::*)(vcl::TObject*, vcl::WORD&, vcl::TShiftState)> &&
    std::is_same_v<decltype(&TOfflineLoginFrm::IccPwdEdExit), void (TOfflineLoginFrm::*)(vcl::TObject*)>);
// OfflineLoginFrm must be a variable of type TOfflineLoginFrm*, since its address is compared with
// TOfflineLoginFrm**. A reference or a smart pointer in its place changes that type and fails.
// GetOfflineLoginMessage must be a single free function taking the form by const reference and
// returning std::string by value. A second overload would make its address ambiguous and stop the
// build.
static_assert(std::is_same_v<decltype(&OfflineLoginFrm), TOfflineLoginFrm**> &&
              std::is_same_v<decltype(&GetOfflineLoginMessage), std::string (*)(const TOfflineLoginFrm&)>);

// The contact tip's controls.
static_assert(std::is_same_v<decltype(&TContactTipFrm::Image1), TQVImage * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::NoteLb), TQVLabel * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::Label1), TQVLabel * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::Panel1), TQVPanel * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::Label2), TQVLabel * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::Label3), TQVLabel * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::Label4), TQVLabel * TContactTipFrm::*> &&
              std::is_same_v<decltype(&TContactTipFrm::OkBtn), TQVBitBtn * TContactTipFrm::*>);

// The certificate viewer's controls and the state query's handler.
static_assert(std::is_same_v<decltype(&TCertViewFrm::CertPctrl), TQVPageControl * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::NormalSht), vcl::TTabSheet * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::NormalMo), TQVMemo * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::DetailSht), vcl::TTabSheet * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::DetailLview), TQVListView * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::DetailMo), TQVMemo * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::RenewBtn), TQVSpeedButton * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::DownloadBtn), TQVSpeedButton * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::StatusBtn), TQVSpeedButton * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::OkBtn), TQVBitBtn * TCertViewFrm::*> &&
              std::is_same_v<decltype(&TCertViewFrm::HelpBtn), TQVBitBtn * TCertViewFrm::*>);
// The state query's handler has the same one-argument shape as the other click handlers. Because
// it is checked as a TCertViewFrm member pointer, it must be declared in TCertViewFrm itself and
// not only inherited from TTemplateFrm.
static_assert(std::is_same_v<decltype(&TCertViewFrm::StatusBtnClick), void (TCertViewFrm::*)(vcl::TObject*)>);

// The change dialogs' controls and the login-name check.
static_assert(
    std::is_same_v<decltype(&TModifyLoginNameFrm::Label2), TQVLabel * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::CurName), TQVLabel * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::Label1), TQVLabel * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::NewNameEd), TQVEdit * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::Label4), TQVLabel * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::ConfNewNameEd), TQVEdit * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::OkBtn), TQVBitBtn * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::CancelBtn), TQVBitBtn * TModifyLoginNameFrm::*> &&
    std::is_same_v<decltype(&TModifyLoginNameFrm::CheckNewLoginName),
                   bool (TModifyLoginNameFrm::*)(TQVEdit*)>);
// Member names are matched exactly as spelled, case included: the labels start in lower case
// (oldPwdLb, newPwdLb, confNewPwdLb) while the edits do not (PwdEd, NewPwdEd, ConfNewPwdEd).
// Renaming either form breaks this check. The edits here are TQVEdit, and the buttons are
// TQVBitBtn rather than the speed buttons of the login dialogs.
static_assert(
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::Image1), TQVImage * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::Label1), TQVLabel * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::Bevel1), TQVBevel * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::oldPwdLb), TQVLabel * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::PwdEd), TQVEdit * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::newPwdLb), TQVLabel * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::NewPwdEd), TQVEdit * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::confNewPwdLb), TQVLabel * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::ConfNewPwdEd), TQVEdit * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::OkBtn), TQVBitBtn * TOnlinePwdModifyFrm::*> &&
    std::is_same_v<decltype(&TOnlinePwdModifyFrm::CancelBtn), TQVBitBtn * TOnlinePwdModifyFrm::*>);
// Unlike the online password dialog, this dialog spells its edits in lower case too (oldPwdEd,
// newPwdEd, confNewPwdEd). Its image, label and bevel carry the Base prefix instead of numbered
// names. Each spelling and each control class must match exactly for the build to pass.
static_assert(
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::BaseImg), TQVImage * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::BaseLb), TQVLabel * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::BaseBev), TQVBevel * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::oldPwdLb), TQVLabel * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::newPwdLb), TQVLabel * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::confNewPwdLb), TQVLabel * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::oldPwdEd), TQVEdit * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::newPwdEd), TQVEdit * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::confNewPwdEd), TQVEdit * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::NoteLb), TQVLabel * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::OkBtn), TQVBitBtn * TIDCardPwdModifyFrm::*> &&
    std::is_same_v<decltype(&TIDCardPwdModifyFrm::CancelBtn), TQVBitBtn * TIDCardPwdModifyFrm::*>);

// The communication settings dialog's controls, its server list, the host map and the list
// request, and its help handler.
static_assert(std::is_same_v<decltype(&TComParmCfgFrm::lbServers), TQVLabel * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::cbxServers), TQVComboBoxEx * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ProxyGrp), TQVGroupBox * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::AutoRbtn), TQVRadioButton * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ManualRbtn), TQVRadioButton * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::Bevel1), TQVBevel * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ProxyChk), TQVCheckBox * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::Label3), TQVLabel * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ProxyAddrEd), TQVEdit * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::Label4), TQVLabel * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::ProxyPortEd), TQVEdit * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::VerifyChk), TQVCheckBox * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::UserNameLb), TQVLabel * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::UserNameEd), TQVEdit * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::PasswdLb), TQVLabel * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::PasswdEd), TQVEdit * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::OkBtn), TQVBitBtn * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::CancelBtn), TQVBitBtn * TComParmCfgFrm::*> &&
              std::is_same_v<decltype(&TComParmCfgFrm::HelpBtn), TQVBitBtn * TComParmCfgFrm::*>);
// HostByIndex must be exactly std::map<int, QVString> with the default comparator and allocator. A
// different key type, a std::string value, a custom comparator or an unordered map gives a
// different member type and fails. RefreshHostList is checked as a plain function pointer taking
// nothing and returning void, so it must be a free or namespace-scope function, not a non-static
// member of TComParmCfgFrm. HelpBtnClick keeps the usual click-handler shape.
static_assert(
    std::is_same_v<decltype(&TComParmCfgFrm::HostByIndex), std::map<int, QVString> TComParmCfgFrm::*> &&
    std::is_same_v<decltype(&RefreshHostList), void (*)()> &&
    std::is_same_v<decltype(&TComParmCfgFrm::HelpBtnClick), void (TComParmCfgFrm::*)(vcl::TObject*)>);
