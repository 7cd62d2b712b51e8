// The communication settings dialog on a whole installation against the scripted bank, played
// by the scripted session: what it shows for each stored proxy value and what its list request
// asks, what OK stores, the server list, the warnings on leaving an edit, the click rules, the
// set-up's failures, and SetConfig's type 1 through the launcher table.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "components/qvbitbtn.h"
#include "components/qvcheckbox.h"
#include "components/qvcomboboxex.h"
#include "components/qvedit.h"
#include "components/qvradiobutton.h"
#include "core/qvproperty.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/launchertable.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "session/qvbase_api.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/settingsstore.h"
#include "sysinfo/sysinfo.h"
#include "tests/dialogs/comparmcfg_describe.h"
#include "tests/support/filefault.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/langfixture.h"
#include "tests/support/scripted_session.h"
#include "tests/support/scripted_ui.h"
#include "vcl/application.h"
#include "vcl/input.h"

namespace {

namespace com_ordinal = qvcomtest::ordinal;
using comparmcfg_test::Describe;
using comparmcfg_test::Encoded;
using comparmcfg_test::kAutomatic;
using comparmcfg_test::kDirect;
using comparmcfg_test::RegistryProxy;
using hostapi_test::Bank;
using vcl::user::Click;
using vcl::user::Type;

// The list address stored in the connect settings; every list request must go to it.
constexpr char kListUrl[] = "https://demo.quorvane.test/hostlist";
// The one host the bank's server list returns; the constructor makes it the stored selection.
constexpr char kDemoHost[] = "demo.quorvane.test:80";
// The text shown when the set-up fails with an exception that is no TException.
constexpr char kUnexpectedFailure[] = "Exception!";

class ComParmCfgTest : public hostapi_test::HostApiTest {
 protected:
  ComParmCfgTest() {
    // The SysProp folder is made before Init, because the settings file lives under it, as the
    // failing set-up test shows.
    install_.WithFolder("SysProp");
    Init();
    launchertable::Fill();
    // A stored url and selection that match the bank's list, so a plain open finds the server at
    // index 0.
    SetSetting("connect", "url", kListUrl);
    SetSetting("connect", "selected", kDemoHost);
  }

  // The registry value Proxy of the sub-key Comm; null removes it.
  void StoreProxy(const std::optional<std::string>& value) { install_.Set("Comm", {{"Proxy", value}}); }

  // Creating the form runs the whole set-up, the list request included, so opening alone is enough
  // to check what it asked.
  static std::unique_ptr<TComParmCfgFrm> Open() {
    return std::unique_ptr<TComParmCfgFrm>(vcl::Create<TComParmCfgFrm>(vcl::Application, false));
  }

  // An error box with a code's text (or a text that is no code).
  void ErrorBox(const std::string& codeOrText) {
    // With false, GetMessageText gives a code's text, or hands back a text that is no code as it
    // is.
    session_.Box(GetMessageText(codeOrText, false), platform::MB_OK | platform::MB_ICONERROR);
  }

  testsupport::ScriptedSession session_;
};

TEST_F(ComParmCfgTest, ShowsTheStoredProxyAndAsksTheServerListThroughIt) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    std::string state;
    std::string request;  // the proxy setting handed to the list request
    bool capitals = false;  // the value's name written in capitals ("PROXY")
  };
  const std::vector<Case> cases = {
      {"absent", std::nullopt, kAutomatic, "PROXYAUTO"},
      {"empty", "", kAutomatic, "PROXYAUTO"},
      {"automatic", "PROXYAUTO", kAutomatic, "PROXYAUTO"},
      {"none", "NONEPROXY", kDirect, "NONEPROXY"},
      {"manual with a user", "proxy.example.com:8080;alice;" + Encoded("s3cret"),
       "Auto[ ] Manual[x] Proxy[x] Addr'proxy.example.com' Port'8080' Verify[x] User'alice' Pw's3cret'",
       "proxy.example.com:8080;alice;s3cret"},
      // Without a user name the password edit still holds the third part.
      {"manual without a user", "proxy.example.com:3128;;" + Encoded("kept"),
       "Auto[ ] Manual[x] Proxy[x] Addr'proxy.example.com' Port'3128' Verify[ ] User'' off Pw'kept' off",
       "proxy.example.com:3128;;kept"},
      // Hand-edited values show what they have.
      {"one part", "proxyhost:8080",
       "Auto[ ] Manual[x] Proxy[x] Addr'proxyhost' Port'8080' Verify[ ] User'' off Pw'' off", "proxyhost:8080"},
      {"no port", "proxyhost;bob",
       "Auto[ ] Manual[x] Proxy[x] Addr'proxyhost' Port'' Verify[x] User'bob' Pw''", "proxyhost;bob"},
      // A ";" in the user name makes four parts: nothing is decoded, the fields shift.
      {"four parts", "proxy.example.com:80;dom;ain;" + Encoded("pw"),
       "Auto[ ] Manual[x] Proxy[x] Addr'proxy.example.com' Port'80' Verify[x] User'dom' Pw'ain'",
       "proxy.example.com:80;dom;ain;" + Encoded("pw")},
      {"named in capitals", "NONEPROXY", kDirect, "NONEPROXY", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the bank's call log so that each case counts its own single list request.
    Bank::Reset();
    StoreProxy(c.stored);
    // Turns the value's name into capitals; the stored value is still found, so the lookup ignores
    // letter case.
    if (c.capitals) install_.CapitaliseNames("Comm");
    const auto form = Open();
    EXPECT_EQ(Describe(*form), c.state);
    ASSERT_EQ(Bank::Calls(com_ordinal::RequestUrl), 1);
    EXPECT_EQ(Bank::Field(com_ordinal::RequestUrl, 0, "URL"), kListUrl);
    // The request gets the stored value with a manual password decoded back to clear text. Absent
    // or empty values become PROXYAUTO, and a four-part value passes through undecoded.
    EXPECT_EQ(Bank::Field(com_ordinal::RequestUrl, 0, "PROXY"), c.request);
    // The password edit masks its text with '*'.
    EXPECT_EQ(form->PasswdEd->PasswordChar(), '*');
    // Every text of the form came from the language database.
    EXPECT_TRUE(form->ErrorList().empty());
  }
  EXPECT_TRUE(session_.Done());
}

TEST_F(ComParmCfgTest, OkStoresTheProxyBeforeTheServerChoiceAndClosesOnlyWhenBothAreStored) {
  using Script = std::function<void(TComParmCfgFrm&)>;
  // A manual proxy without authentication. The address is typed with spaces round it, and OK trims
  // them away.
  const Script manualProxy = [](TComParmCfgFrm& form) {
    Click(form.ManualRbtn);
    Click(form.ProxyChk);
    Type(form.ProxyAddrEd, " proxy.example.com ");
    Type(form.ProxyPortEd, "8080");
  };
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    int32_t status;
    Script play;                     // before OK
    std::vector<std::string> boxes;  // error boxes of codes, "info QVSM020" the information box
    std::optional<std::string> proxy;
    std::string selected;
    vcl::TModalResult result;
  };
  // The stored selection is missing from the list: OK stores the empty text.
  const std::string old = "gone.example:80";
  // Stored as address:port, user and encoded password, joined by ";".
  const std::string manualWithUser = "proxy.example.com:8080;alice;" + Encoded("s3cret");
  const std::vector<Case> cases = {
      {"automatic, whatever was stored", manualWithUser, 0, [](TComParmCfgFrm& form) { Click(form.AutoRbtn); }, {},
       "PROXYAUTO", "", vcl::mrOk},
      {"manual with a proxy and a user", std::nullopt, 0,
       [&](TComParmCfgFrm& form) {
         manualProxy(form);
         Click(form.VerifyChk);
         Type(form.UserNameEd, "alice");
         // The spaces round the password are trimmed before it is encoded.
         Type(form.PasswdEd, " s3cret ");
       },
       {}, manualWithUser, "", vcl::mrOk},
      {"manual with a proxy, no authentication", std::nullopt, 0, manualProxy, {},
       "proxy.example.com:8080;;" + Encoded(""), "", vcl::mrOk},
      {"manual without a proxy", std::nullopt, 0, [](TComParmCfgFrm& form) { Click(form.ManualRbtn); }, {},
       "NONEPROXY", "", vcl::mrOk},
      {"no address", std::nullopt, 0,
       [](TComParmCfgFrm& form) {
         Click(form.ManualRbtn);
         Click(form.ProxyChk);
         // With no address typed, OK stops with QVSM017, and neither the proxy nor the selection
         // is stored.
         Type(form.ProxyPortEd, "8080");
       },
       {"QVSM017"}, std::nullopt, old, vcl::mrCancel},
      {"no port", "NONEPROXY", 0,
       [](TComParmCfgFrm& form) {
         Click(form.ProxyChk);
         Type(form.ProxyAddrEd, "proxy.example.com");
         // A port of spaces counts as empty and stops OK with QVSM018, leaving the stored value as
         // it was.
         Type(form.ProxyPortEd, "   ");
       },
       {"QVSM018"}, "NONEPROXY", old, vcl::mrCancel},
      {"online session", "NONEPROXY", 1, [](TComParmCfgFrm& form) { Click(form.AutoRbtn); }, {"info QVSM020"},
       "PROXYAUTO", "", vcl::mrOk},
      {"offline session", "NONEPROXY", 2, [](TComParmCfgFrm& form) { Click(form.AutoRbtn); }, {}, "PROXYAUTO", "",
       vcl::mrOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreProxy(c.stored);
    // Each case starts from a selection that is absent from the list: a completed OK replaces it
    // with the empty text, while a stop leaves it.
    SetSetting("connect", "selected", old);
    // Status 1 adds the QVSM020 information box after a successful OK; statuses 0 and 2 add none.
    g_SysInfo->UserInfo.SetStatus(c.status);
    session_.Form<TComParmCfgFrm>([&](TComParmCfgFrm& form) {
      c.play(form);
      Click(form.OkBtn);
      // A stop leaves the dialog open.
      if (form.ModalResult() == 0) Click(form.CancelBtn);
    });
    for (const std::string& box : c.boxes) {
      if (box.starts_with("info ")) {
        // The "info " prefix is cut off, and the code's text is fetched with true for the
        // information box.
        session_.Box(GetMessageText(box.substr(5), true), platform::MB_OK | platform::MB_ICONINFORMATION);
      } else {
        ErrorBox(box);
      }
    }
    // Showing the form plays the queued script; its modal result, the registry value and the
    // selection then tell what OK stored.
    EXPECT_EQ(Open()->ShowModal(), c.result);
    EXPECT_EQ(RegistryProxy(), c.proxy);
    EXPECT_EQ(GetSetting("connect", "selected"), c.selected);
  }
  // Puts the status back to 0 for the tests that follow.
  g_SysInfo->UserInfo.SetStatus(0);
  EXPECT_TRUE(session_.Done());
}

TEST_F(ComParmCfgTest, AFailedRegistryWriteStoresNothing) {
  StoreProxy("NONEPROXY");
  session_
      .Form<TComParmCfgFrm>([](TComParmCfgFrm& form) {
        Click(form.AutoRbtn);
        {
          // The fault lasts only for this OK: the rename step of the registry write fails with
          // EIO.
          testsupport::FileFault fault(platform::FileStep::kRename, EIO);
          Click(form.OkBtn);
        }
        // The failed write stops OK, and the form stays open behind the QVSM019 box.
        EXPECT_EQ(form.ModalResult(), 0);
        Click(form.CancelBtn);
      });
  ErrorBox("QVSM019");
  EXPECT_EQ(Open()->ShowModal(), vcl::mrCancel);
  EXPECT_EQ(RegistryProxy(), "NONEPROXY");
  // The selection is unchanged as well, because the proxy is stored first and its failure stops OK
  // before the server choice is written.
  EXPECT_EQ(GetSetting("connect", "selected"), kDemoHost);
}

TEST_F(ComParmCfgTest, SelectsTheStoredServerByItsExactHost) {
  struct Case {
    const char* name;
    std::string selected;
    int index;
  };
  const std::vector<Case> cases = {
      {"exact", kDemoHost, 0},
      {"another letter case", "DEMO.Quorvane.test:80", -1},
      {"not in the list", "gone.example:80", -1},
      {"empty", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSetting("connect", "selected", c.selected);
    session_.Form<TComParmCfgFrm>([&](TComParmCfgFrm& form) {
      // Only a byte-for-byte equal host selects its item; another letter case, a missing host or
      // an empty text leaves the index at -1.
      EXPECT_EQ(form.cbxServers->ItemIndex(), c.index);
      Click(form.OkBtn);
    });
    const auto form = Open();
    // The list request's records are the section hosts; the names are the items.
    QVPropertyVector hosts;
    // The list request's record has been saved as the hosts section, the same records the form's
    // items were filled from.
    LoadSettingsSection("hosts", hosts);
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0].GetValue("host"), kDemoHost);
    ASSERT_EQ(form->cbxServers->ItemsEx()->Count(), 1);
    // The item's caption is the host's name in GBK text.
    EXPECT_EQ(form->cbxServers->ItemsEx()->Items(0)->Caption(), platform::GbkText("演示服务器"));
    // HostByIndex maps an item's index to its host, which OK stores as the selection.
    EXPECT_EQ(form->HostByIndex.at(0), kDemoHost);
    EXPECT_EQ(form->ShowModal(), vcl::mrOk);
    // With no item selected, OK stores the empty text.
    EXPECT_EQ(GetSetting("connect", "selected"), c.index < 0 ? "" : kDemoHost);
  }
  EXPECT_TRUE(session_.Done());
}

// A host of Chinese characters shows the mapping: on 950 the stored selection is compared as
// Big5 text with the host as stored, and matches no longer; the names are shown mapped.
TEST_F(ComParmCfgTest, TheSelectionIsComparedInTheCurrentLanguageWithTheHostsAsStored) {
  const std::string host = platform::GbkText("演示.test:80");
  const std::string name = platform::GbkText("演示服务器");
  SetSetting("connect", "url", "https://nowhere.example/hostlist");  // the stored servers stay
  QVPropertyVector hosts;
  // One stored host whose host and name are both Chinese text in GBK.
  hosts.ParseLines("host=" + host + " ;name=" + name);
  SaveSettingsSection("hosts", hosts);
  const WordhoardControl language(g_LibraryHandles.at(kWordhoardKey));
  for (const int codePage : {936, 950}) {
    SCOPED_TRACE(codePage);
    // Switching the language changes the code page that the selection is compared in, while the
    // stored host stays as GBK bytes.
    language.SetCurrentLanguage(codePage);
    SetSetting("connect", "selected", host);
    // The list address is unknown, so each open shows this box and keeps the stored hosts.
    ErrorBox("NCB0404 No such address.");
    session_.Form<TComParmCfgFrm>([&](TComParmCfgFrm& form) {
      // Under 936 the GBK selection matches the stored host; under 950 it is compared as Big5 text
      // and matches nothing.
      EXPECT_EQ(form.cbxServers->ItemIndex(), codePage == 936 ? 0 : -1);
      // The caption is the name passed through the current language's mapping.
      EXPECT_EQ(form.cbxServers->ItemsEx()->Items(0)->Caption(), GetMappedText(name));
      EXPECT_EQ(form.HostByIndex.at(0), host);
      Click(form.OkBtn);
    });
    EXPECT_EQ(Open()->ShowModal(), vcl::mrOk);
    // A failed match under 950 makes OK store the empty selection.
    EXPECT_EQ(GetSetting("connect", "selected"), codePage == 936 ? host : "");
  }
  EXPECT_NE(GetMappedText(name), name);  // 950 maps the name
  // Restores 936 for the tests that follow.
  language.SetCurrentLanguage(936);
  EXPECT_TRUE(session_.Done());
}

TEST_F(ComParmCfgTest, AFailedListRequestShowsTheBanksTextAndKeepsTheStoredServers) {
  SetSetting("connect", "url", "https://nowhere.example/hostlist");
  // The second stored host; after the failed request its item is found at index 1.
  SetSetting("connect", "selected", "b.example:80");
  QVPropertyVector hosts;
  hosts.ParseLines("host=a.example:80 ;name=A\r\nhost=b.example:80 ;name=B");
  SaveSettingsSection("hosts", hosts);
  ErrorBox("NCB0404 No such address.");
  const auto form = Open();
  EXPECT_EQ(form->cbxServers->ItemsEx()->Count(), 2);
  EXPECT_EQ(form->cbxServers->ItemIndex(), 1);
  EXPECT_EQ(form->HostByIndex.at(1), "b.example:80");
  EXPECT_TRUE(session_.Done());
}

TEST_F(ComParmCfgTest, AConnectSectionWithoutARecordIsAnEmptySelection) {
  // An empty connect section, with no url and no selection.
  SaveSettingsSection("connect", QVPropertyVector());
  // Without a url the request names no address the bank knows.
  ErrorBox("NCB0404 No such address.");
  session_.Form<TComParmCfgFrm>([](TComParmCfgFrm& form) {
    EXPECT_EQ(form.cbxServers->ItemIndex(), -1);
    Click(form.OkBtn);
  });
  EXPECT_EQ(Open()->ShowModal(), vcl::mrOk);
  EXPECT_EQ(GetSetting("connect", "selected"), "");
}

TEST_F(ComParmCfgTest, AnEmptyServerListEmptiesTheStoredServers) {
  QVPropertyVector hosts;
  hosts.ParseLines("host=a.example:80 ;name=A");
  SaveSettingsSection("hosts", hosts);
  // This scripted answer gives a list of no servers, and the hosts section is then emptied rather
  // than kept.
  Bank::FailNext("ORD=33 ;FAULT=SHORT ;CUT=0 ;");
  const auto form = Open();
  LoadSettingsSection("hosts", hosts);
  EXPECT_TRUE(hosts.empty());
  EXPECT_EQ(form->cbxServers->ItemsEx()->Count(), 0);
}

TEST_F(ComParmCfgTest, LeavingTheEditsOnlyWarnsAndOkTakesWhatTheyHold) {
  StoreProxy("NONEPROXY");
  session_.Form<TComParmCfgFrm>([](TComParmCfgFrm& form) {
    Click(form.ProxyChk);
    Type(form.ProxyAddrEd, "proxyhost");
    Type(form.ProxyPortEd, "80a");  // leaving the address: no "."
    Click(form.VerifyChk);          // leaving the port: not all digits
    Type(form.UserNameEd, "u");
    Click(form.OkBtn);  // leaving the user name tests the address again
  });
  // The warnings come in the order the edits are left: the address, the port, then the address
  // again.
  ErrorBox("QVSM021");
  ErrorBox("QVSM022");
  ErrorBox("QVSM021");
  EXPECT_EQ(Open()->ShowModal(), vcl::mrOk);
  // The warnings do not stop OK: the port with a letter is stored as typed, and the empty password
  // is still encoded.
  EXPECT_EQ(RegistryProxy(), "proxyhost:80a;u;" + Encoded(""));
  EXPECT_TRUE(session_.Done());
}

TEST_F(ComParmCfgTest, ClickRulesKeepTheControlsConsistent) {
  using Script = std::function<void(TComParmCfgFrm&)>;
  struct Case {
    const char* name;
    std::string stored;
    Script play;
    std::string state;
  };
  // A manual value with a user, the starting point of the first three cases.
  const std::string manual = "proxy.example.com:8080;alice;" + Encoded("s3cret");
  const std::vector<Case> cases = {
      {"automatic from manual", manual, [](TComParmCfgFrm& form) { Click(form.AutoRbtn); }, kAutomatic},
      {"proxy off from manual", manual, [](TComParmCfgFrm& form) { Click(form.ProxyChk); }, kDirect},
      {"authentication off from manual", manual, [](TComParmCfgFrm& form) { Click(form.VerifyChk); },
       "Auto[ ] Manual[x] Proxy[x] Addr'proxy.example.com' Port'8080' Verify[ ] User'' off Pw'' off"},
      {"proxy on from none", "NONEPROXY", [](TComParmCfgFrm& form) { Click(form.ProxyChk); },
       "Auto[ ] Manual[x] Proxy[x] Addr'' Port'' Verify[ ] User'' off Pw'' off"},
      {"manual from automatic", "PROXYAUTO", [](TComParmCfgFrm& form) { Click(form.ManualRbtn); }, kDirect},
      {"authentication on keeps the password", "proxy.example.com:3128;;" + Encoded("kept"),
       [](TComParmCfgFrm& form) { Click(form.VerifyChk); },
       "Auto[ ] Manual[x] Proxy[x] Addr'proxy.example.com' Port'3128' Verify[x] User'' Pw'kept'"},
      {"automatic from none", "NONEPROXY", [](TComParmCfgFrm& form) { Click(form.AutoRbtn); }, kAutomatic},
      // Authentication was unchecked already: its rule does not run, the password stays behind.
      {"automatic from manual without a user", "proxy.example.com:3128;;" + Encoded("kept"),
       [](TComParmCfgFrm& form) { Click(form.AutoRbtn); },
       "Auto[x] Manual[ ] Proxy[ ] off Addr'' off Port'' off Verify[ ] off User'' off Pw'kept' off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreProxy(c.stored);
    session_.Form<TComParmCfgFrm>([&](TComParmCfgFrm& form) {
      c.play(form);
      EXPECT_EQ(Describe(form), c.state);
      // Every case cancels, so the stored value must come back unchanged.
      Click(form.CancelBtn);
    });
    EXPECT_EQ(Open()->ShowModal(), vcl::mrCancel);
    EXPECT_EQ(RegistryProxy(), c.stored);
  }
  EXPECT_TRUE(session_.Done());
}

TEST_F(ComParmCfgTest, AFailingSetUpShowsItsTextAndOpensWithWhatWasSetUp) {
  StoreProxy("NONEPROXY");
  // Overwrites the settings file with text that is no settings file, so reading a setting throws a
  // TException.
  std::ofstream(install_.Path("SysProp/formats/settings.dat"), std::ios::binary) << "not a settings file";
  std::string failure;
  try {
    // Reads the failure's text the way the set-up will meet it, to know which box to expect.
    GetSetting("connect", "url");
  } catch (const TException& e) {
    failure = e.message;
  }
  ASSERT_FALSE(failure.empty());
  session_.Box(failure, platform::MB_OK | platform::MB_ICONERROR);
  const auto form = Open();
  // The set-up stops at the settings read, before any list request.
  EXPECT_EQ(Bank::Calls(com_ordinal::RequestUrl), 0);
  EXPECT_EQ(Describe(*form), kAutomatic);  // the stored value was never reached
  EXPECT_TRUE(session_.Done());
}

TEST_F(ComParmCfgTest, AnyOtherFailureOfTheSetUpShowsExceptionAndOpensWithWhatWasSetUp) {
  StoreProxy("NONEPROXY");
  SetSetting("connect", "url", "https://nowhere.example/hostlist");
  // The list request's error box fails with an exception that is no TException.
  testsupport::ScriptedUi ui([](const platform::UiRequest& request) -> platform::UiAnswer {
    if (std::get<platform::MessageBoxCall>(request).text != kUnexpectedFailure)
      throw std::runtime_error("box");
    return {platform::IDOK, {}, 0};
  });
  const auto form = Open();
  // Two boxes in all: the one that threw and the fallback.
  ASSERT_EQ(ui.calls().size(), 2u);
  EXPECT_EQ(ui.CallAt<platform::MessageBoxCall>(1).text, kUnexpectedFailure);
  EXPECT_EQ(ui.CallAt<platform::MessageBoxCall>(1).style, platform::MB_OK | platform::MB_ICONERROR);
  EXPECT_EQ(Describe(*form), kAutomatic);  // the stored value was never reached
}

TEST_F(ComParmCfgTest, HelpOpensTheTopic) {
  session_.Form<TComParmCfgFrm>([](TComParmCfgFrm& form) {
    Click(form.HelpBtn);
    Click(form.CancelBtn);
  });
  // Queues the expectation of the help call that the Help button makes.
  session_.Help(true);
  EXPECT_EQ(Open()->ShowModal(), vcl::mrCancel);
  // Only the topic's ending, the page inside the help file, is checked.
  EXPECT_TRUE(session_.Ui().CallAt<platform::HelpCall>(-1).topic.ends_with(
      "::/HTML/System/Communication parameters setting.htm"));
}

// SetConfig type 1 through the launcher table, as the host reads it.
TEST_F(ComParmCfgTest, SetConfigOpensTheDialog) {
  struct Case {
    const char* name;
    std::function<void(TComParmCfgFrm&)> play;
    int code;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"OK", [](TComParmCfgFrm& form) { Click(form.OkBtn); }, 0, ""},
      {"Cancel", [](TComParmCfgFrm& form) { Click(form.CancelBtn); }, -7, FormatCodedMessage("BAS0008")},
      {"Esc", [](TComParmCfgFrm&) { vcl::user::Press(27); }, -7, FormatCodedMessage("BAS0008")},
      {"close box", [](TComParmCfgFrm& form) { vcl::user::CloseBox(&form); }, -7, FormatCodedMessage("BAS0008")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case queues its way of leaving and then runs SetConfig with type 1.
    session_.Form<TComParmCfgFrm>(c.play);
    char err[QVBASE_ERR_SIZE];
    EXPECT_EQ(SetConfig(1, err), c.code);
    // OK leaves err empty, and each way of leaving without OK gives -7 with the coded BAS0008
    // text.
    EXPECT_EQ(err, c.err);
  }
  // The launcher itself writes the text of BAS0069, which the host never reads.
  session_.Form<TComParmCfgFrm>([](TComParmCfgFrm& form) { Click(form.CancelBtn); });
  std::string err;
  // Called directly, the launcher answers -7 with BAS0069's own text.
  EXPECT_EQ(ShowComParmConfig(err), -7);
  EXPECT_EQ(err, GetMessageText("BAS0069", false));
  EXPECT_TRUE(session_.Done());
}

}  // namespace
