// Every form of the edition opened under code pages 936 (Simplified Chinese, GBK), 950
// (Traditional Chinese, Big5) and 437 (English): each text its user reads (the form's caption,
// every control's caption and hint, the list's column headers, the status line and the status
// message the form shows) is the form's text in the code page's language, in that code page's
// bytes, and there is no other. QVBase takes its texts from the language database's form texts
// and messages; QVBaseV1 keeps its literal GBK texts under every code page.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/qvshieldpad.h"
#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinelogin.h"
#include "dialogs/onlinepwdmodify.h"
#if !QV_EDITION_V1
#include "dialogs/offlinelogin.h"
#include "sysinfo/settingsstore.h"
#endif
#include "platform/codepage.h"
#include "platform/com.h"
#include "sysinfo/messagetext.h"
#include "tests/support/codepagescope.h"
#include "tests/support/hostapi_fixture.h"
#include "vcl/application.h"
#include "vcl/comctrls.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"

namespace {

// QVBaseV1 shows its literal texts whatever the code page.
constexpr bool kLiteralTexts = QV_EDITION_V1;

// Texts the user reads on the form, by "<control>.<property>" ("Form.Caption" for the form's
// own): what the user types or picks (edits, combo boxes, lists, secure fields) is not among them.
using FormTexts = std::map<std::string, std::string>;

FormTexts ShownTexts(const vcl::TCustomForm& form) {
  FormTexts texts;
  const auto put = [&texts](const std::string& key, const std::string& text) {
    if (!text.empty()) texts[key] = text;
  };
  put("Form.Caption", form.Caption());
  put("Form.Hint", form.Hint());
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* control = dynamic_cast<vcl::TControl*>(form.Components(i));
    if (control == nullptr) continue;
    const std::string name = control->Name();
    put(name + ".Hint", control->Hint());
    if (auto* bar = dynamic_cast<vcl::TCustomStatusBar*>(control)) {
      put(name + ".SimpleText", bar->SimpleText());
    } else if (auto* list = dynamic_cast<vcl::TCustomListView*>(control)) {
      for (int c = 0; c < list->Columns()->Count(); ++c) {
        put(name + ".Columns." + std::to_string(c), list->Columns()->Items(c)->Caption());
      }
    } else if (dynamic_cast<vcl::TCustomEdit*>(control) == nullptr &&
               dynamic_cast<vcl::TCustomComboBox*>(control) == nullptr &&
               dynamic_cast<vcl::TCustomListBox*>(control) == nullptr &&
               dynamic_cast<TQVShieldpad*>(control) == nullptr) {
      put(name + ".Caption", control->Caption());
    }
  }
  return texts;
}

// A text of a form in the three languages (UTF-8 here), and QVBaseV1's where it differs from
// the Simplified one (kNotInV1: that edition's form has no such text).
struct LanguageTexts {
  const char* key;
  const char* simplified;
  const char* traditional;
  const char* english;
  const char* v1 = nullptr;
};
constexpr char kNotInV1[] = "";

// A form: how it is made, its texts as it opens, and for a form with a status line the message
// it shows there and that message's text.
struct FormCase {
  const char* name;
  std::function<vcl::TCustomForm*()> make;
  std::vector<LanguageTexts> texts;
  const char* statusCode = nullptr;
  LanguageTexts status = {};
};

// The bytes the user reads for the texts on the code page, in this edition.
FormTexts Expected(const std::vector<LanguageTexts>& texts, unsigned codePage) {
  FormTexts expected;
  for (const LanguageTexts& text : texts) {
    if (kLiteralTexts) {
      const char* v1 = text.v1 != nullptr ? text.v1 : text.simplified;
      if (v1 != kNotInV1) expected[text.key] = platform::GbkText(v1);
      continue;
    }
    const char* shown = codePage == platform::kCodePageGbk    ? text.simplified
                        : codePage == platform::kCodePageBig5 ? text.traditional
                                                              : text.english;
    expected[text.key] = platform::CodePageText(codePage, shown);
  }
  return expected;
}

// Each text that differs, read in the code page: "<key>: shown [...] expected [...]".
std::string Differences(const FormTexts& shown, const FormTexts& expected, unsigned codePage) {
  const auto readable = [codePage](const FormTexts& texts, const std::string& key) {
    const auto found = texts.find(key);
    if (found == texts.end()) return std::string("(none)");
    std::string utf8;
    platform::ConvertCodePage(found->second, codePage, platform::kCodePageUtf8, utf8);
    return "[" + utf8 + "]";
  };
  FormTexts keys = shown;
  keys.insert(expected.begin(), expected.end());
  std::string differences;
  for (const auto& [key, unused] : keys) {
    const auto a = shown.find(key);
    const auto b = expected.find(key);
    if (a != shown.end() && b != expected.end() && a->second == b->second) continue;
    differences += "\n  " + key + ": shown " + readable(shown, key) + " expected " + readable(expected, key);
  }
  return differences;
}

// QVBase: every text the form's controls hold had its record among the form texts (QVBaseV1 has
// none to look up).
void ExpectNoFailedStep(const vcl::TCustomForm& form) {
#if !QV_EDITION_V1
  EXPECT_EQ(testing::PrintToString(dynamic_cast<const TBaseTemplateFrm&>(form).ErrorList()), "{}");
#endif
  static_cast<void>(form);
}

// The installation with the language database (QVBase) or the thread's objects (QVBaseV1), the
// library initialised, COM on the thread for the secure fields; QVBase's communication settings
// find the bank's server list.
class FormTextsTest : public hostapi_test::HostApiTest {
 protected:
  FormTextsTest() {
    install_.WithFolder("SysProp");
    EXPECT_EQ(platform::CoInitialize(nullptr), platform::S_OK);
    Init();
#if !QV_EDITION_V1
    SetSetting("connect", "url", "https://demo.quorvane.test/hostlist");
#endif
  }
  ~FormTextsTest() override { platform::CoUninitialize(); }
};

TEST_F(FormTextsTest, EveryFormReadsInTheLanguageOfEachCodePage) {
  const std::vector<FormCase> forms = {
    {"online login",
     [] { return vcl::Create<TOnlineLoginFrm>(vcl::Application); },
     {
         {"Form.Caption", "联机登录", "連線登入", "Online login"},
         {"LgnTyp.Caption", "切换到：非证书卡登录", "切換到：非證書卡登入", "Switch to: password login"},
         {"LgnTyp.Hint", "切换系统登录模式", "切換系統登入模式", "Switch the login mode"},
         {"LgnNamLb.Caption", "用户名:", "使用者名稱:", "Login name:"},
         {"LgnPwdLb.Caption", "登录密码:", "登入密碼:", "Password:"},
         {"IccPwdLb.Caption", "卡密码:", "卡密碼:", "Card PIN:"},
         {"LoginBtn.Caption", "登录[&L]", "登入[&L]", "Log in[&L]"},
         {"LoginBtn.Hint", "联机登录进入系统", "連線登入進入系統", "Log in online"},
         {"btnCommConfig.Caption", "通讯设置[&C]", "通訊設定[&C]", "Settings[&C]", kNotInV1},
         {"ExitBtn.Caption", "退出[&X]", "退出[&X]", "Exit[&X]"},
         {"ExitBtn.Hint", "退出登录，返回主界面", "退出登入，返回主介面", "Leave the login and go back"},
     },
     "BAS0034",
     {"StatusBar.SimpleText", "正在建立安全连接...", "正在建立安全連接...",
      "Setting up a secure connection...", "正在构造安全通道..."}},
    {"communication settings",
     [] { return vcl::Create<TComParmCfgFrm>(vcl::Application, false); },
     {
         {"Form.Caption", "通讯参数设置", "通訊參數設定", "Communication settings"},
         {"lbServers.Caption", "服务器:", "伺服器:", "Server:", kNotInV1},
         {"ProxyGrp.Caption", " 代理服务器参数 ", " 代理伺服器參數 ", " Proxy server "},
         {"AutoRbtn.Caption", "系统自动检测（推荐）", "系統自動偵測（推薦）", "Automatic (recommended)"},
         {"ManualRbtn.Caption", "用户手工配置", "使用者手動設定", "Configure by hand"},
         {"ProxyChk.Caption", "使用代理服务器", "使用代理伺服器", "Use a proxy"},
         {"Label3.Caption", "地址:", "地址:", "Address:"},
         {"Label4.Caption", "端口:", "埠號:", "Port:"},
         {"VerifyChk.Caption", "代理服务器需要身份认证", "代理伺服器需要身分驗證",
          "Proxy needs authentication"},
         {"UserNameLb.Caption", "用户名:", "使用者:", "User:"},
         {"PasswdLb.Caption", "密码:", "密碼:", "Passwd:"},
         {"OkBtn.Caption", "确定[&O]", "確定[&O]", "OK[&O]"},
         {"CancelBtn.Caption", "取消[&C]", "取消[&C]", "Cancel[&C]"},
         {"HelpBtn.Caption", "帮助[&H]", "說明[&H]", "Help[&H]"},
     }},
    {"certificate viewer",
     [] { return vcl::Create<TCertViewFrm>(vcl::Application, true); },
     {
         {"Form.Caption", "证书查看", "憑證檢視", "View certificate"},
         {"NormalSht.Caption", "常规", "一般", "General"},
         {"DetailSht.Caption", "详细信息", "詳細資訊", "Details"},
         {"DetailLview.Columns.0", "字符域", "欄位", "Field"},
         {"DetailLview.Columns.1", "                     值", "                     值",
          "                     Value"},
         {"RenewBtn.Caption", "更新[&U]", "更新[&U]", "Renew[&U]"},
         {"RenewBtn.Hint", "更新数字证书", "更新數位憑證", "Renew the certificate"},
         {"DownloadBtn.Caption", "下载[&D]", "下載[&D]", "Download[&D]"},
         {"DownloadBtn.Hint", "下载数字证书", "下載數位憑證", "Download the certificate"},
         {"StatusBtn.Caption", "状态查看[&S]", "狀態檢視[&S]", "State[&S]", kNotInV1},
         {"StatusBtn.Hint", "查看证书卡当前状态", "檢視憑證卡目前狀態", "Show the card's current state",
          kNotInV1},
         {"OkBtn.Caption", "退出[&X]", "退出[&X]", "Exit[&X]"},
         {"HelpBtn.Caption", "帮助[&H]", "說明[&H]", "Help[&H]"},
     },
     "BAS0038",
     {"StatusBar.SimpleText", "正在检查证书是否需要更新...", "正在檢查證書是否需要更新...",
      "Checking whether the certificate needs renewing...", "正在检查是否需要更新证书..."}},
    {"login-name change",
     [] { return vcl::Create<TModifyLoginNameFrm>(vcl::Application, std::string("demo")); },
     {
         {"Form.Caption", "修改用户名", "修改使用者名稱", "Change login name"},
         {"Label2.Caption", "当前用户名:", "目前使用者名稱:", "Current name:"},
         {"CurName.Caption", "demo", "demo", "demo"},
         {"Label1.Caption", "新的用户名:", "新的使用者名稱:", "New name:"},
         {"Label4.Caption", "确认新用户名:", "確認新名稱:", "Repeat new name:"},
         {"OkBtn.Caption", "确定[&O]", "確定[&O]", "OK[&O]"},
         {"CancelBtn.Caption", "取消[&C]", "取消[&C]", "Cancel[&C]"},
     },
     "BAS0065",
     {"StatusBar.SimpleText", "正在修改登录名...", "正在修改登入名...", "Changing the login name...",
      "正在修改用户名..."}},
    {"online password change",
     [] { return vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, std::string("demo")); },
     {
         {"Form.Caption", " 修改联机登录密码 ", " 修改連線登入密碼 ", " Change online password "},
         {"Label1.Caption", "在此修改联机登录密码", "在此修改連線登入密碼",
          "Change the online login password here"},
         {"oldPwdLb.Caption", "旧密码:", "舊密碼:", "Old password:"},
         {"newPwdLb.Caption", "新密码:", "新密碼:", "New password:"},
         {"confNewPwdLb.Caption", "确认新密码:", "確認新密碼:", "Confirm password:"},
         {"OkBtn.Caption", "确定[&O]", "確定[&O]", "OK[&O]"},
         {"CancelBtn.Caption", "取消[&C]", "取消[&C]", "Cancel[&C]"},
     },
     "BAS0078",
     {"StatusBar.SimpleText", "正在修改联机登录密码...", "正在修改聯機登入密碼...",
      "Changing the online login password...", "正在修改用户联机登录密码..."}},
    {"card PIN change",
     [] { return vcl::Create<TIDCardPwdModifyFrm>(vcl::Application); },
     {
         {"Form.Caption", "修改数字证书卡密码", "修改數位憑證卡密碼", "Change certificate card PIN"},
         {"BaseLb.Caption", "数字证书卡密码", "數位憑證卡密碼", "Certificate card PIN"},
         {"oldPwdLb.Caption", "旧密码:", "舊密碼:", "Old PIN:"},
         {"newPwdLb.Caption", "新密码:", "新密碼:", "New PIN:"},
         {"confNewPwdLb.Caption", "确认新密码:", "確認新密碼:", "Confirm new PIN:"},
         {"NoteLb.Caption", "提示：密码由8位数字组成", "提示：密碼由8位數字組成",
          "Note: the PIN is 8 digits"},
         {"OkBtn.Caption", "确定[&O]", "確定[&O]", "OK[&O]"},
         {"CancelBtn.Caption", "取消[&C]", "取消[&C]", "Cancel[&C]"},
     }},
    {"contact tip",
     [] { return vcl::Create<TContactTipFrm>(vcl::Application, std::string("carddemo")); },
     {
         {"Form.Caption", "关联数字证书卡提示", "關聯數位憑證卡提示", "Certificate card association"},
         {"NoteLb.Caption",
          "这是您第一次使用此证书卡。请通知系统管理员批准“carddemo”使用该卡；批准后即可用该卡登录。 "
          "(BAS0054)",
          "這是您第一次使用此證書卡。請通知系統管理員批准「carddemo」使用該卡；批准後即可用該卡登入。 "
          "(BAS0054)",
          "First use of this card: ask your system administrator to approve its use by \"carddemo\", then "
          "log in "
          "with it. (BAS0054)",
          "您是第一次使用数字证书卡，请通知系统管理员 \"carddemo\" 对您使用该卡进行批准。"
          "批准通过后，您才可以使用该数字证书卡登录岚桥网银系统。"},
         {"Label1.Caption", "批准步骤:", "批准步驟:", "Approval steps:"},
         {"Label2.Caption", "* 系统管理员登录进入系统。", "* 系統管理員登入進入系統。",
          "* The system administrator logs in."},
         {"Label3.Caption", "* 选择菜单“系统管理”->“用户管理”->“审批”，进入用户管理审批界面。",
          "* 選擇選單「系統管理」->「使用者管理」->「審批」，進入使用者管理審批介面。",
          "* Choose \"System\" -> \"Users\" -> \"Approval\" to open the approvals."},
         {"Label4.Caption", "* 选择审批种类为“证书卡关联”的系统管理请求，按“同意”批准。",
          "* 選擇審批種類為「憑證卡關聯」的系統管理請求，按「同意」批准。",
          "* Choose the request of kind \"Card association\" and approve it."},
         {"OkBtn.Caption", "确定[&O]", "確定[&O]", "OK[&O]"},
     }},
#if !QV_EDITION_V1
    {"offline login",
     [] { return vcl::Create<TOfflineLoginFrm>(vcl::Application); },
     {
         {"Form.Caption", "脱机登录", "離線登入", "Offline login"},
         {"ICPWLb.Caption", "证书卡密码:", "憑證卡密碼:", "Card PIN:"},
         {"ICPWLb.Hint", "证书卡密码:", "憑證卡密碼:", "Card PIN:"},
         {"LoginBtn.Caption", "登录[&L]", "登入[&L]", "Log in[&L]"},
         {"LoginBtn.Hint", "脱机登录进入系统", "離線登入進入系統", "Log in offline"},
         {"ExitBtn.Caption", "取消[&X]", "取消[&X]", "Cancel[&X]"},
         {"ExitBtn.Hint", "取消登录，返回主界面", "取消登入，返回主介面", "Cancel the login and go back"},
     }},
#endif
  };
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs}) {
    const testsupport::CodePageScope page(codePage);
    for (const FormCase& c : forms) {
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(codePage));
      const std::unique_ptr<vcl::TCustomForm> form(c.make());
      std::vector<LanguageTexts> texts = c.texts;
      EXPECT_EQ(Differences(ShownTexts(*form), Expected(texts, codePage), codePage), "");
      ExpectNoFailedStep(*form);
      if (c.statusCode == nullptr) continue;
      dynamic_cast<TTemplateFrm&>(*form).ShowStatusMessage(MessageOf(c.statusCode));
      texts.push_back(c.status);
      EXPECT_EQ(Differences(ShownTexts(*form), Expected(texts, codePage), codePage), "")
          << "after the status message";
    }
  }
}

}  // namespace
