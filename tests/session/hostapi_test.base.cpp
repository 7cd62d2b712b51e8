// The seven C functions on a whole installation: the initialisation and its failures, the
// session calls, the result codes and texts, the result buffers, the login lock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "bridges/basedlls.h"
#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "platform/codepage.h"
#include "session/dialoglaunchers.h"
#include "session/dllfun.h"
#include "session/hosttexts.h"
#include "session/loginlock.h"
#include "session/loginroads.h"
#include "session/qvbase_api.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/hiddenentrypoint.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/tessera.h"
#include "vcl/application.h"

namespace hostapi_test {
namespace {

std::string Handle(const void* handle) { return std::to_string(reinterpret_cast<intptr_t>(handle)); }

int SetAliveErr(char* err) { return SetAlive(err); }

TEST_F(HostApiTest, BeforeInitModuleOnlyInitModuleAndFreeBufferWork) {
  EXPECT_EQ(CallList(Login, "LGNTYP=0").err, kNotInited);
  EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=USRINF").err, kNotInited);
  const Answer logout = CallErr(LogoutErr);
  EXPECT_EQ(logout.code, -9);
  EXPECT_EQ(logout.err, kNotInited);
  EXPECT_EQ(CallErr(SetAliveErr).err, kNotInited);
  char err[QVBASE_ERR_SIZE];
  for (const int type : {1, 7}) {  // a type with a settings dialog and one without
    EXPECT_EQ(SetConfig(type, err), -9) << type;
    EXPECT_STREQ(err, kNotInited) << type;
  }
  EXPECT_EQ(FreeBuffer(nullptr, err), 0);
  EXPECT_STREQ(err, "");
  // A null error buffer receives nothing.
  EXPECT_EQ(Logout(nullptr), -9);
}

TEST_F(HostApiTest, InitModuleAnswersTheThreeModuleHandles) {
  const Answer answer = CallList(InitModule, "APPNAM=QVDemo ;CONTYP=1 ;PARENT=0x1F4");
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(answer.err, "");
  EXPECT_EQ(answer.out, "QVCOM=" + Handle(g_hQVCom) + " ;QVCRYPT=" + Handle(g_hQVCrypt) +
                            " ;QVTESSERA=" + Handle(InitStoreLibrary(kApp)->Module()));
  EXPECT_EQ(g_SysInfo->BaseInfo.GetAppNam(), kApp);
  EXPECT_EQ(g_SysInfo->BaseInfo.GetConnTyp(), 1);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  EXPECT_EQ(g_SysInfo->UserInfo.GetOnlinePwd(), "");
  EXPECT_EQ(vcl::Application->Handle(), reinterpret_cast<platform::HWND>(500));
}

TEST_F(HostApiTest, ParentAndConnectionTypeAreReadAsNumbers) {
  struct Case {
    const char* params;
    intptr_t window;
    int connType;
  };
  const Case cases[] = {
      {"APPNAM=QVDemo ;CONTYP=2 ;PARENT=500", 500, 2},
      {"APPNAM=QVDemo ;CONTYP=X", 0, 0},
      {"APPNAM=QVDemo ;CONTYP=1 ;PARENT=0X10", 16, 1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(CallList(InitModule, c.params).code, 0) << c.params;
    EXPECT_EQ(vcl::Application->Handle(), reinterpret_cast<platform::HWND>(c.window)) << c.params;
    EXPECT_EQ(g_SysInfo->BaseInfo.GetConnTyp(), c.connType) << c.params;
  }
}

TEST_F(HostApiTest, InitModuleTwiceLogsTheSessionOutAndKeepsTheHandles) {
  const std::string first = Init();
  LogIn();
  const std::string second = Init();
  EXPECT_EQ(second, first);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  EXPECT_EQ(Bank::Calls(22), 2);
  EXPECT_EQ(Bank::Field(22, 1, "CODE"), "NTUSREXT");
  EXPECT_EQ(Bank::Calls(2), 1);
}

TEST_F(HostApiTest, AFailedInitModuleLeavesTheLibraryUninitialised) {
  struct Case {
    const char* params;
    const char* err;
  };
  const Case cases[] = {
      {"CONTYP=1", "BAS0002 Invalid application name."},
      {"APPNAM=QVDemo", "BAS0003 Invalid connection method."},
      {"APPNAM=QVDemo ;CONTYP=", "BAS0003 Invalid connection method."},
      {nullptr, "BAS0002 Invalid application name."},
      {"", "BAS0002 Invalid application name."},
      // An application name is one plain name: it names a registry key and folders.
      {"APPNAM=QV\\Demo ;CONTYP=1", "BAS0002 Invalid application name."},
      {"APPNAM=QV/Demo ;CONTYP=1", "BAS0002 Invalid application name."},
      {"APPNAM=.. ;CONTYP=1", "BAS0002 Invalid application name."},
      {"APPNAM=QV\tDemo ;CONTYP=1", "BAS0002 Invalid application name."},
  };
  for (const Case& c : cases) {
    Init();
    const Answer answer = CallList(InitModule, c.params);
    EXPECT_EQ(answer.code, -9);
    EXPECT_EQ(answer.err, c.err);
    EXPECT_FALSE(answer.buffer);
    EXPECT_EQ(g_SysInfo, nullptr);
    EXPECT_EQ(g_QVCom, nullptr);
    EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=USRINF").err, kNotInited);
  }
}

TEST_F(HostApiTest, AnApplicationNameMayHoldDoubleByteCharacters) {
  // A GBK character whose trail byte is 0x5C is no '\' (there is no such installation, so the
  // store cannot be loaded); a '\' after a double-byte character is one.
  const Answer gbk = CallList(InitModule, "APPNAM=QV\x81\x5c ;CONTYP=1");
  EXPECT_EQ(gbk.code, -9);
  EXPECT_NE(gbk.err, "BAS0002 Invalid application name.");
  EXPECT_EQ(CallList(InitModule, "APPNAM=QV\x81\x5c\\ ;CONTYP=1").err, "BAS0002 Invalid application name.");
}

// The session values GetSysInfo answers, as the login writes them.
void WriteSession(bool card) {
  TUserInfo& user = g_SysInfo->UserInfo;
  TCorpInfo& corp = g_SysInfo->CorpInfo;
  user.SetLoginName("demo");
  user.SetUseName("Demo User");
  user.SetLastLogin("20261212093000");
  user.SetAdmType('A');
  user.SetCertLogin(card);
  user.SetIcNo(card ? "6229000000000001" : "");
  corp.SetCorpType('N');
  corp.SetRelNbr("R01");
  corp.SetGrpRelNbr("R00");
  StoreSetMap(storekeys::kCorpPropCorps, {{"R00", "Group"}, {"R01", "Acme"}});
}

TEST_F(HostApiTest, NoResultBufferIsNoSuccess) {
  char err[QVBASE_ERR_SIZE];
  int outLen = 0;
  EXPECT_EQ(InitModule(kInitParams, nullptr, &outLen, err), -9);
  EXPECT_TRUE(IsCoded(err, "BAS0009"));
  EXPECT_EQ(g_SysInfo, nullptr);

  Init();
  LogIn();
  WriteSession(false);
  char* out = nullptr;
  EXPECT_EQ(GetSysInfo("SYSTYP=USRINF", &out, nullptr, err), -9);
  EXPECT_TRUE(IsCoded(err, "BAS0009"));
  EXPECT_EQ(out, nullptr);
}

TEST_F(HostApiTest, CheckInitedTellsStoreNotReadyNotOnlineAndOffline) {
  Init();
  testsupport::TesseraControl(InitStoreLibrary(kApp)->Module()).FailNext(7, "not ready");
  EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=USRINF").err, "BAS0000 System TESSERA has not been inited.");

  for (const int status : {0, 2}) {
    g_SysInfo->UserInfo.SetStatus(status);
    const Answer answer = CallList(GetSysInfo, "SYSTYP=USRINF");
    EXPECT_EQ(answer.code, -4);
    EXPECT_TRUE(IsCoded(answer.err, "BAS0001"));
    EXPECT_FALSE(answer.buffer);
    const Answer alive = CallErr(SetAliveErr);
    EXPECT_EQ(alive.code, -4);
    EXPECT_TRUE(IsCoded(alive.err, "BAS0001"));
  }
  // Logout leaves an offline session as it is.
  const Answer logout = CallErr(LogoutErr);
  EXPECT_EQ(logout.code, -4);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 2);
  EXPECT_EQ(Bank::Calls(2), 0);
}

TEST_F(HostApiTest, GetSysInfoAnswersTheUserInformationInKeyOrder) {
  Init();
  LogIn();
  WriteSession(false);
  const Answer password = CallList(GetSysInfo, "SYSTYP=USRINF");
  EXPECT_EQ(password.code, 0) << password.err;
  EXPECT_EQ(password.out,
            "CORNAM=Acme ;CORTYP=N ;GRPNAM=Group ;ICCLGN=N ;LGNNAM=demo ;LGNTIM=20261212093000 ;"
            "USRNAM=Demo User ;USRTYP=A");

  WriteSession(true);
  EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=USRINF").out,
            "CORNAM=Acme ;CORTYP=N ;GRPNAM=Group ;ICCLGN=Y ;ICCNBR=6229000000000001 ;LGNNAM=demo ;"
            "LGNTIM=20261212093000 ;USRNAM=Demo User ;USRTYP=A");

  // No corporation under the relation number, and empty one-character types: empty values.
  g_SysInfo->CorpInfo.SetRelNbr("R99");
  g_SysInfo->CorpInfo.SetCorpType('\0');
  g_SysInfo->UserInfo.SetAdmType('\0');
  const Answer empty = CallList(GetSysInfo, "SYSTYP=USRINF");
  EXPECT_EQ(empty.out,
            "CORNAM= ;CORTYP= ;GRPNAM=Group ;ICCLGN=Y ;ICCNBR=6229000000000001 ;LGNNAM=demo ;"
            "LGNTIM=20261212093000 ;USRNAM=Demo User ;USRTYP=");
  EXPECT_EQ(empty.out.find('\0'), std::string::npos);
}

TEST_F(HostApiTest, GetSysInfoKnowsOnlyUserInformation) {
  Init();
  LogIn();
  for (const char* params : {"SYSTYP=usrinf", "", "SYSTYP=USRINF2", "SYSTYP= USRINF"}) {
    const Answer answer = CallList(GetSysInfo, params);
    EXPECT_EQ(answer.code, -9) << params;
    EXPECT_TRUE(IsCoded(answer.err, "BAS0014"));
  }
  EXPECT_TRUE(IsCoded(CallList(GetSysInfo, nullptr).err, "BAS0014"));
}

TEST_F(HostApiTest, LogoutEndsTheSessionAtTheBank) {
  Init();
  LogIn();
  const Answer answer = CallErr(LogoutErr);
  EXPECT_EQ(answer.code, 0);
  EXPECT_EQ(answer.err, "");
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  // NTUSREXT, kind 2001, without any section; then the session closed.
  ASSERT_EQ(Bank::Calls(22), 2);
  EXPECT_EQ(Bank::Field(22, 1, "CODE"), "NTUSREXT");
  EXPECT_EQ(Bank::Field(22, 1, "KIND"), "2001");
  EXPECT_EQ(Bank::Field(22, 1, "REQUEST"), "");
  EXPECT_EQ(Bank::Field(22, 1, "RESULT"), "1");
  EXPECT_EQ(Bank::Calls(2), 1);
  EXPECT_EQ(Bank::OutstandingBuffers(), 0);

  const Answer again = CallErr(LogoutErr);
  EXPECT_EQ(again.code, -4);
  EXPECT_TRUE(IsCoded(again.err, "BAS0001"));
  EXPECT_EQ(Bank::Calls(2), 1);
}

TEST_F(HostApiTest, AFailedLogoutStillEndsTheSession) {
  Init();
  LogIn();
  Bank::FailNext("ORD=22 ;KEY=NTUSREXT ;FAULT=ERROR ;TEXT=NCB0102 timeout ;");
  Answer answer = CallErr(LogoutErr);
  EXPECT_EQ(answer.code, -9);
  EXPECT_EQ(answer.err, "NCB0102 timeout");
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  EXPECT_EQ(Bank::Calls(2), 1);

  // The system information cannot be loaded again after the transaction.
  Bank::Reset();
  LogIn();
  testsupport::TesseraControl(InitStoreLibrary(kApp)->Module()).FailNext(201, "store full");
  answer = CallErr(LogoutErr);
  EXPECT_EQ(answer.code, -9);
  EXPECT_NE(answer.err.find("store full"), std::string::npos) << answer.err;
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  EXPECT_EQ(Bank::Calls(2), 1);
}

TEST_F(HostApiTest, SetAliveProbesTheConnectionOnce) {
  Init();
  LogIn();
  const Answer answer = CallErr(SetAliveErr);
  EXPECT_EQ(answer.code, 0);
  EXPECT_EQ(answer.err, "");
  ASSERT_EQ(Bank::Calls(7), 1);
  EXPECT_EQ(Bank::Field(7, 0, "TEXT"), " ");
  EXPECT_EQ(Bank::Field(7, 0, "LEN"), "1");

  Bank::FailNext("ORD=7 ;FAULT=NOCONN ;");
  const Answer failed = CallErr(SetAliveErr);
  EXPECT_EQ(failed.code, -9);
  EXPECT_TRUE(IsCoded(failed.err, "BAS0015"));
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
}

TEST_F(HostApiTest, TheLoginDialogWithNobodyToAnswerItEndsAsCancelled) {
  Init();
  const Answer answer = CallList(Login, "LGNTYP=1");
  EXPECT_EQ(answer.code, -7);
  EXPECT_TRUE(IsCoded(answer.err, "BAS0008"));
  EXPECT_FALSE(answer.buffer);
  EXPECT_FALSE(g_LoginLock().Held());
}

TEST_F(HostApiTest, WhileALoginRunsLoginInitModuleAndLogoutAreRefused) {
  Init();
  LogIn();
  ASSERT_TRUE(g_LoginLock().TryEnter());
  const Answer login = CallList(Login, "LGNTYP=0");
  const Answer init = CallList(InitModule, kInitParams);
  const Answer logout = CallErr(LogoutErr);
  g_LoginLock().Leave();
  for (const Answer& answer : {login, init, logout}) {
    EXPECT_EQ(answer.code, -9);
    EXPECT_TRUE(IsCoded(answer.err, "BAS0013"));
  }
  // Nothing was released or logged out.
  ASSERT_NE(g_SysInfo, nullptr);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
  EXPECT_EQ(Bank::Calls(2), 0);
}

// A refusal made while the language library is gone (an InitModule rebuilding it on another
// thread, or one that failed) reads as any other: the code with the text the library kept from
// the language library it last loaded; before any, its own English text.
TEST_F(HostApiTest, ARefusalWithoutTheLanguageLibraryKeepsItsText) {
  Init();
  std::string err = "QVMF101  ;20261301";  // a bare code with its parameter, as a step raises it
  MapReturnCode(-9, err);
  EXPECT_EQ(err, "QVMF101 " + platform::GbkText("20261301不是有效日期。"));

  UnloadWordhoard();
  ASSERT_TRUE(g_LoginLock().TryEnter());
  const Answer kept = CallList(Login, "LGNTYP=0");
  hosttexts::Forget();
  const Answer own = CallErr(LogoutErr);
  g_LoginLock().Leave();
  EXPECT_EQ(kept.code, -9);
  EXPECT_EQ(kept.err, "BAS0013 " + platform::GbkText("另一个登录正在进行，请等待其结束。"));
  EXPECT_EQ(own.code, -9);
  EXPECT_EQ(own.err, "BAS0013 Another login is in progress; please wait until it ends.");
}

// The dialogs are tested with them (tests/dialogs/); a type without one, or whose row of the
// launcher table is empty, is answered BAS0016, and the types that need a session ask for it first.
TEST_F(HostApiTest, SetConfigWithoutADialogAnswersBAS0016) {
  Init();
  char err[QVBASE_ERR_SIZE];
  for (const int type : {0, 6, -1}) {
    EXPECT_EQ(SetConfig(type, err), -9) << type;
    EXPECT_TRUE(IsCoded(err, "BAS0016")) << type;
  }
  const dialoglaunchers::Launchers filled = dialoglaunchers::Table();
  dialoglaunchers::Table() = {};
  for (const int type : {1, 4, 5}) {
    EXPECT_EQ(SetConfig(type, err), -9) << type;
    EXPECT_TRUE(IsCoded(err, "BAS0016")) << type;
  }
  dialoglaunchers::Table() = filled;
  for (const int type : {2, 3}) {
    EXPECT_EQ(SetConfig(type, err), -4) << type;
    EXPECT_TRUE(IsCoded(err, "BAS0001"));
  }
}

// What the settings dialog below saw its host handler's calls answer.
Answer handlerDialogInit, handlerDialogInfo;

// A settings dialog that runs a host handler calling InitModule and GetSysInfo while it is open,
// as its modal loop would on the calling thread, and then ends as cancelled.
int HandlerDialog(std::string&) {
  handlerDialogInit = CallList(InitModule, kInitParams);
  handlerDialogInfo = CallList(GetSysInfo, "SYSTYP=USRINF");
  return -7;
}

// From such a handler a call that reads the library's objects runs inside the dialog's call, while
// InitModule, which would destroy what the dialog works on, is refused rather than waiting for its
// own thread.
TEST_F(HostApiTest, FromADialogsHandlerInitModuleIsRefusedAndTheOtherCallsRun) {
  Init();
  const SysInfo* const objects = g_SysInfo;
  const dialoglaunchers::Launchers filled = dialoglaunchers::Table();
  dialoglaunchers::Table().ShowComParmConfig = HandlerDialog;
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(1, err), -7);
  dialoglaunchers::Table() = filled;
  EXPECT_EQ(handlerDialogInit.code, -9);
  EXPECT_TRUE(IsCoded(handlerDialogInit.err, "BAS0013"));
  EXPECT_FALSE(handlerDialogInit.buffer);
  EXPECT_EQ(handlerDialogInfo.code, -4);
  EXPECT_TRUE(IsCoded(handlerDialogInfo.err, "BAS0001"));
  EXPECT_EQ(g_SysInfo, objects);
  EXPECT_FALSE(g_LoginLock().Held());
  // Once the dialog's call has returned, InitModule runs.
  Init();
}

// Each failing library gets its own installation, so that none was loaded from there before.
// An installation's outside library missing, or lacking an entry point (file name and entry
// point hidden through the platform's seam: by name, else by ordinal).
struct LibraryFailure {
  const char* name;
  std::function<void(const testsupport::Installation&)> prepare;
  std::string err;
  const char* hiddenIn = nullptr;
  const char* hiddenName = "";
  int hiddenOrdinal = 0;
};

class InitModuleLibraryFailure : public HostApiTest, public ::testing::WithParamInterface<LibraryFailure> {};

TEST_P(InitModuleLibraryFailure, LeavesTheLibraryUninitialised) {
  GetParam().prepare(install_);
  std::optional<testsupport::HiddenEntryPoint> hidden;
  if (GetParam().hiddenOrdinal != 0) hidden.emplace(GetParam().hiddenIn, GetParam().hiddenOrdinal);
  if (*GetParam().hiddenName != '\0') hidden.emplace(GetParam().hiddenIn, GetParam().hiddenName);
  const Answer answer = CallList(InitModule, kInitParams);
  EXPECT_EQ(answer.code, -9);
  EXPECT_EQ(answer.err, GetParam().err);
  EXPECT_FALSE(answer.buffer);
  EXPECT_EQ(g_QVCrypt, nullptr);
  EXPECT_EQ(g_QVCom, nullptr);
  EXPECT_EQ(g_SysInfo, nullptr);
  EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=USRINF").err, kNotInited);
}

void Remove(const testsupport::Installation& install, const char* relative) {
  std::filesystem::remove(install.Folder() + relative);
}

INSTANTIATE_TEST_SUITE_P(
    HostApi, InitModuleLibraryFailure,
    ::testing::Values(
        LibraryFailure{"NoQVCom", [](const auto& install) { Remove(install, "bin/QVCom.so"); },
                       "Load QVCom.dll failed!"},
        LibraryFailure{"NoQVCrypt", [](const auto& install) { Remove(install, "bin/QVCrypt.so"); },
                       "Load QVCrypt.dll failed!"},
        // The code comes with its text, which the library kept: the language library is gone
        // with the failed initialisation.
        LibraryFailure{"QVComWithoutARequiredEntryPoint", [](const auto&) {},
                       "QVFR036 " + platform::GbkText("通讯库缺少所需的函数。"), "QVCom.so", "", 18},
        LibraryFailure{"NoLanguageLibrary", [](const auto& install) { Remove(install, "bin/wordhoard.so"); },
                       "Load library for WORDHOARD failed."},
        LibraryFailure{"LanguageLibraryWithoutAnEntryPoint", [](const auto&) {},
                       "Get procaddress failed for: SetCurrentLanguage in WORDHOARD.", "wordhoard.so",
                       "SetCurrentLanguage"}),
    [](const ::testing::TestParamInfo<LibraryFailure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hostapi_test
