// The earlier edition's communication settings dialog on an installation against the scripted
// bank, played by the scripted session: its form (no server list, plain controls, the Help
// button by the flag), the stored proxy shown and stored, its literal texts, and SetConfig's
// type 1 through the launcher table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/comparmcfg.h"
#include "dialogs/launchertable.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/qvbase_api.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#include "tests/dialogs/comparmcfg_describe.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/scripted_session.h"
#include "vcl/application.h"
#include "vcl/input.h"

namespace {

using comparmcfg_test::Describe;
using comparmcfg_test::Encoded;
using comparmcfg_test::RegistryProxy;
using vcl::user::Click;
using vcl::user::Type;

class V1ComParmCfgTest : public hostapi_test::HostApiTest {
 protected:
  // Fills the launcher table after Init so that SetConfig's type 1 opens this edition's dialog.
  V1ComParmCfgTest() {
    Init();
    launchertable::Fill();
  }

  void StoreProxy(const std::optional<std::string>& value) { install_.Set("Comm", {{"Proxy", value}}); }

  // The flag decides whether the Help button shows.
  static std::unique_ptr<TComParmCfgFrm> Open(bool flag = false) {
    return std::unique_ptr<TComParmCfgFrm>(vcl::Create<TComParmCfgFrm>(vcl::Application, flag));
  }

  // A box with the literal text of a code.
  void Box(const char* code, platform::UINT icon) { session_.Box(MessageOf(code), platform::MB_OK | icon); }

  testsupport::ScriptedSession session_;
};

TEST_F(V1ComParmCfgTest, PlainControlsNoServerListAndHelpShownOnlyByTheFlag) {
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    // Both flags build the same controls; only Help's visibility and the button positions differ.
    const auto form = Open(flag);
    // This edition's form has neither the server combo nor its label.
    EXPECT_EQ(form->FindComponent("cbxServers"), nullptr);
    EXPECT_EQ(form->FindComponent("lbServers"), nullptr);
    // The controls are the plain TCheckBox, TEdit and TBitBtn classes.
    EXPECT_EQ(form->ProxyChk->ClassName(), "TCheckBox");
    EXPECT_EQ(form->ProxyAddrEd->ClassName(), "TEdit");
    EXPECT_EQ(form->OkBtn->ClassName(), "TBitBtn");
    // The form's height and the tops of the group and of OK stay the same for both flags.
    EXPECT_EQ(form->ClientHeight(), 241);
    EXPECT_EQ(form->ProxyGrp->Top(), 12);
    EXPECT_EQ(form->OkBtn->Top(), 208);
    // A false flag hides Help; OK and Cancel take the places of Cancel and Help.
    EXPECT_EQ(form->HelpBtn->Visible(), flag);
    EXPECT_EQ(form->OkBtn->Left(), flag ? 185 : 263);
    EXPECT_EQ(form->CancelBtn->Left(), flag ? 263 : 344);
    // Help has no click handler, even when it is shown.
    EXPECT_FALSE(form->HelpBtn->OnClick);
  }
  EXPECT_EQ(hostapi_test::Bank::Calls(33), 0);  // no list request
  EXPECT_TRUE(session_.Done());
}

TEST_F(V1ComParmCfgTest, ShowsTheStoredProxy) {
  const struct {
    std::optional<std::string> stored;
    std::string state;
  } cases[] = {
      {std::nullopt, comparmcfg_test::kAutomatic},
      {"NONEPROXY", comparmcfg_test::kDirect},
      {"proxy.example.com:8080;alice;" + Encoded("s3cret"),
       "Auto[ ] Manual[x] Proxy[x] Addr'proxy.example.com' Port'8080' Verify[x] User'alice' Pw's3cret'"},
  };
  for (const auto& c : cases) {
    // Each case replaces the stored value before opening a fresh form.
    StoreProxy(c.stored);
    // The stored value, or "absent", labels a failing case.
    EXPECT_EQ(Describe(*Open()), c.state) << c.stored.value_or("absent");
  }
}

TEST_F(V1ComParmCfgTest, OkStoresTheProxyOrStopsWithTheLiteralTexts) {
  using Script = std::function<void(TComParmCfgFrm&)>;
  // A full manual proxy with authentication, stored as address:port, user and encoded password.
  const Script manualProxy = [](TComParmCfgFrm& form) {
    Click(form.ManualRbtn);
    Click(form.ProxyChk);
    Type(form.ProxyAddrEd, "proxy.example.com");
    Type(form.ProxyPortEd, "8080");
    Click(form.VerifyChk);
    Type(form.UserNameEd, "alice");
    Type(form.PasswdEd, "s3cret");
  };
  struct Case {
    const char* name;
    int32_t status;
    Script play;
    std::vector<std::pair<const char*, platform::UINT>> boxes;
    std::optional<std::string> proxy;
    vcl::TModalResult result;
  };
  const std::vector<Case> cases = {
      {"manual proxy", 0, manualProxy, {}, "proxy.example.com:8080;alice;" + Encoded("s3cret"), vcl::mrOk},
      {"no address", 0,
       [](TComParmCfgFrm& form) {
         Click(form.ManualRbtn);
         Click(form.ProxyChk);
         // Without an address, OK stops with QVSM017 in its literal text, and the registry stays
         // empty.
         Type(form.ProxyPortEd, "8080");
       },
       {{"QVSM017", platform::MB_ICONERROR}}, std::nullopt, vcl::mrCancel},
      {"no port", 0,
       [](TComParmCfgFrm& form) {
         Click(form.ManualRbtn);
         Click(form.ProxyChk);
         // Without a port, the stop is QVSM018.
         Type(form.ProxyAddrEd, "proxy.example.com");
       },
       {{"QVSM018", platform::MB_ICONERROR}}, std::nullopt, vcl::mrCancel},
      {"online session", 1, [](TComParmCfgFrm& form) { Click(form.ManualRbtn); },
       {{"QVSM020", platform::MB_ICONINFORMATION}}, "NONEPROXY", vcl::mrOk},
  };
  // The thread's SysInfo, whose user status decides the QVSM020 box.
  SysInfo& info = CurrentThreadObjects().sysInfo.Required();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no stored value.
    StoreProxy(std::nullopt);
    // Status 1 adds the QVSM020 information box once OK has stored NONEPROXY.
    info.UserInfo.SetStatus(c.status);
    session_.Form<TComParmCfgFrm>([&](TComParmCfgFrm& form) {
      c.play(form);
      Click(form.OkBtn);
      if (form.ModalResult() == 0) Click(form.CancelBtn);
    });
    // The boxes are expected with the literal texts, in the order listed.
    for (const auto& [code, icon] : c.boxes) Box(code, icon);
    EXPECT_EQ(Open()->ShowModal(), c.result);
    EXPECT_EQ(RegistryProxy(), c.proxy);
  }
  // Puts the status back to 0 for the tests that follow.
  info.UserInfo.SetStatus(0);
  EXPECT_TRUE(session_.Done());
}

TEST_F(V1ComParmCfgTest, LeavingTheEditsWarnsWithTheLiteralTexts) {
  // The script clicks neither OK nor Cancel, and the form then ends as cancelled.
  session_.Form<TComParmCfgFrm>([](TComParmCfgFrm& form) {
    Click(form.ManualRbtn);
    Click(form.ProxyChk);
    Type(form.ProxyAddrEd, "proxyhost");
    Type(form.ProxyPortEd, "80a");  // leaving the address: no "."
    Click(form.VerifyChk);          // leaving the port: not all digits
  });
  // The address warning comes first, then the port's, each in its literal text.
  Box("QVSM021", platform::MB_ICONERROR);
  Box("QVSM022", platform::MB_ICONERROR);
  EXPECT_EQ(Open()->ShowModal(), vcl::mrCancel);
  EXPECT_TRUE(session_.Done());
}

// SetConfig type 1 through the launcher table, as the host reads it.
TEST_F(V1ComParmCfgTest, SetConfigOpensTheDialog) {
  char err[QVBASE_ERR_SIZE];
  session_.Form<TComParmCfgFrm>([](TComParmCfgFrm& form) { Click(form.OkBtn); });
  // OK on a fresh installation with no stored proxy stores PROXYAUTO and leaves err empty.
  EXPECT_EQ(SetConfig(1, err), 0);
  EXPECT_STREQ(err, "");
  EXPECT_EQ(RegistryProxy(), "PROXYAUTO");

  const std::function<void(TComParmCfgFrm&)> leaves[] = {
      [](TComParmCfgFrm& form) { Click(form.CancelBtn); },
      [](TComParmCfgFrm& form) { vcl::user::CloseBox(&form); }};
  for (const auto& leave : leaves) {
    session_.Form<TComParmCfgFrm>(leave);
    // Cancel and the close box both give -7, with the code and BAS0008's literal text.
    EXPECT_EQ(SetConfig(1, err), -7);
    EXPECT_EQ(err, "BAS0008 " + MessageOf("BAS0008"));
  }
  // The launcher's own text of a cancellation.
  std::string text;
  // The form ends with mrCancel without a script playing any control.
  session_.FormEndsWith("TComParmCfgFrm", vcl::mrCancel);
  EXPECT_EQ(ShowComParmConfig(text), -7);
  // The launcher's own cancellation text is a fixed GBK literal, not a coded message.
  EXPECT_EQ(text, platform::GbkText("用户取消操作"));
  EXPECT_TRUE(session_.Done());
}

}  // namespace
