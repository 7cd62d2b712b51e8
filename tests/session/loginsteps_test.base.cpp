// The login steps one by one on an initialised installation: the server's choice, the session
// records of a login reply, the certificate preparation, the certificate's end date.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "core/qvproperty.h"
#include "session/certdates.h"
#include "session/certrenewal.h"
#include "session/commroute.h"
#include "session/loginrecords.h"
#include "session/loginsequence.h"
#include "sysinfo/settingsstore.h"
#include "bridges/storekeys.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/login_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "vcl/application.h"

namespace login_test {
namespace {

using LoginStepTest = LoginTest;

TEST_F(LoginStepTest, TheServerIsSelectedAsStoredElseTheFirstHost) {
  Start();
  struct Case {
    const char* selected;
    const char* url;
  };
  // (The settings file keeps no blanks around a value: a blank "selected" reads as empty.)
  for (const Case& c : {Case{"  ", "demo.quorvane.test:80"}, Case{"MIXED.Case:8080", "mixed.case:8080"}}) {
    SetSetting("connect", "selected", c.selected);
    loginsteps::StepMap steps{{"APPNAM", "QVDemo"}};
    STLUtil::StringList names{"kept"};
    std::string error;
    ASSERT_TRUE(loginsteps::PrepareConnection(names, error, steps)) << error;
    EXPECT_EQ(steps["URL"], c.url);
    EXPECT_EQ(Bank::Field(1, Bank::Calls(1) - 1, "PARAMS"), std::string("APPNAM=QVDemo ;URL=") + c.url);
    EXPECT_EQ(names, STLUtil::StringList{"kept"});  // no card: no names asked
    EXPECT_EQ(loginsteps::g_AppName, "QVDemo");
  }
}

TEST_F(LoginStepTest, TheCardsLoginNamesAreAppendedInTheBanksOrder) {
  InsertCard();
  Start();
  loginsteps::StepMap steps{{"APPNAM", "QVDemo"}};
  STLUtil::StringList names{"first"};
  std::string error;
  ASSERT_TRUE(loginsteps::PrepareConnection(names, error, steps)) << error;
  EXPECT_EQ(names, (STLUtil::StringList{"first", "carddemo"}));
  EXPECT_TRUE(g_SysInfo->UserInfo.GetCertLogin());
  // A failing NTRTVNIC is logged and the preparation goes on.
  Bank::FailNext("ORD=22 ;KEY=NTRTVNIC ;FAULT=ERROR ;TEXT=NCB9 down ;");
  names.clear();
  ASSERT_TRUE(loginsteps::PrepareConnection(names, error, steps)) << error;
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(Logged("NTRTVNIC:NCB9 down"));
  EXPECT_FALSE(g_SysInfo->UserInfo.GetCert().empty());
}

// The session records of a login reply, from a reply the bank answers as given.
TEST_F(LoginStepTest, TheLoginReplyIsStoredByItsRules) {
  Start();
  g_SysInfo->CorpInfo.SetGrpRelNbr("OLD");
  SetReply("NTUSRLGN",
           "[NTCORINFY]\r\nCORNAM=A ;CORTYP=N ;RELNBR=R1 ;\r\nCORNAM=B ;CORTYP=g ;RELNBR=R2 ;\r\n"
           "CORNAM=C ;CORTYP=N ;RELNBR=R1 ;\r\nRELNBR=R3 ;\r\n[NTMCHUSRZ]\r\nMCHBUS=Y ;MCHUSR=y ;\r\n"
           "[NTUSRLGNZ]\r\nADMTYP=XY ;LGNNAM=other ;LGNPWD=theirs ;LGNTIM=T1 ;USRTYP= ;\r\n");
  loginsteps::StepMap steps{{"APPNAM", "QVDemo"}};
  STLUtil::StringList names;
  std::string error;
  ASSERT_TRUE(loginsteps::PrepareConnection(names, error, steps)) << error;
  steps["LGNNAM"] = "demo";
  steps["LGNPWD"] = "demo1234";
  loginsteps::SendLogin(steps, vcl::Application);

  const TUserInfo& user = g_SysInfo->UserInfo;
  const TCorpInfo& corp = g_SysInfo->CorpInfo;
  EXPECT_FALSE(StoreGetBool(storekeys::kUserMchUser));  // "y" is not "Y"
  EXPECT_TRUE(StoreGetBool(storekeys::kCorpMchBus));
  EXPECT_EQ(user.GetAdmType(), '\0');  // an empty USRTYP stores the empty text
  EXPECT_EQ(StoreGetString(storekeys::kCorpAdmTyp), "X");
  EXPECT_EQ(user.GetLoginName(), "demo");
  EXPECT_EQ(user.GetOnlinePwd(), "demo1234");
  EXPECT_EQ(user.GetLastLogin(), "T1");
  EXPECT_EQ(corp.GetPropCorps(), (STLUtil::StringMap{{"R1", "C"}, {"R2", "B"}, {"R3", ""}}));
  EXPECT_EQ(corp.GetGrpRelNbr(), "OLD");  // a lower-case g marks no group
  EXPECT_EQ(user.GetStatus(), 1);
}

TEST_F(LoginStepTest, CertificatePreparation) {
  InsertCard();
  Start();
  loginsteps::StepMap steps{{"APPNAM", "QVDemo"}};
  STLUtil::StringList names;
  std::string error;
  ASSERT_TRUE(loginsteps::PrepareConnection(names, error, steps)) << error;
  TUserInfo& user = g_SysInfo->UserInfo;
  const std::string cert = user.GetCert();
  EXPECT_TRUE(loginsteps::PrepareCertificate());

  // No card number now: the error box, no login.
  qvcrypt_test::Crypt().failNext(9, "");
  EXPECT_FALSE(loginsteps::PrepareCertificate());
  ASSERT_EQ(Boxes().size(), 1u);

  // A certificate that does not load: a new one from the bank is installed on the card, the
  // notice shown, the stored certificate kept.
  PutBankFile("issued.pem", qvcrypt::softcard::ReissueCert(qvcrypt_test::TestCa(), qvcrypt_test::Holder(),
                                                           qvcrypt_test::HolderOptions())
                                .certPem);
  UseBank("ICCNBR=6229000000000001 ;CERT=issued.pem ;\n");
  ASSERT_TRUE(loginsteps::PrepareConnection(names, error, steps)) << error;
  qvcrypt_test::Crypt().failNext(13, "No certificate to load.");
  EXPECT_FALSE(loginsteps::PrepareCertificate());
  EXPECT_EQ(Bank::Calls(14), 1);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(27), 1);
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(user.GetCert(), cert);

  // A login without a card forgets the card number.
  user.SetCertLogin(false);
  EXPECT_TRUE(loginsteps::PrepareCertificate());
  EXPECT_EQ(user.GetIcNo(), "");
}

TEST_F(LoginStepTest, ANewAuthorityCardWithoutItsDownloadInstallsNothing) {
  InsertCard(true);
  Start();
  loginsteps::StepMap steps{{"APPNAM", "QVDemo"}};
  STLUtil::StringList names;
  std::string error;
  ASSERT_TRUE(loginsteps::PrepareConnection(names, error, steps)) << error;
  // The bank offers no CERT1-3: the download fails, nothing reaches the card.
  qvcrypt_test::Crypt().failNext(13, "No certificate to load.");
  try {
    loginsteps::PrepareCertificate();
    ADD_FAILURE() << "no exception";
  } catch (const TException& e) {
    EXPECT_NE(e.message, "");
  }
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(36), 0);

  // A QVCom without the three-part download (ordinal 31), a QVCrypt without the three-part
  // installation (ordinal 36): refused before anything is asked of the bank or the card.
  const auto refusal = [] {
    qvcrypt_test::Crypt().failNext(13, "No certificate to load.");
    try {
      loginsteps::PrepareCertificate();
    } catch (const TException& e) {
      return e.message;
    }
    return std::string("no exception");
  };
  const int downloads = Bank::Calls(31);
  const auto download = std::exchange(g_QVCom->pGetDoubleCert.proc, nullptr);
  EXPECT_EQ(refusal(), "QVFR036");
  g_QVCom->pGetDoubleCert.proc = download;
  const auto install = std::exchange(g_QVCrypt->pWriteDoubleCert.proc, nullptr);
  EXPECT_EQ(refusal(), "QVFR037");
  g_QVCrypt->pWriteDoubleCert.proc = install;
  EXPECT_EQ(Bank::Calls(31), downloads);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(36), 0);
}

// Outside entry points that fill the caller's whole error buffer, without a NUL at its end.
bool CardPinFillingItsBuffer(bool, const char*, char* err) {
  std::memset(err, 'E', 128);
  return false;
}
bool DownloadFillingItsBuffer(char* err) {
  std::memset(err, 'D', 256);
  return false;
}

TEST_F(LoginStepTest, AnErrorTextFillingItsWholeBufferEndsBeforeTheLastByte) {
  Start();
  const auto check = std::exchange(g_QVCrypt->pCheckCardPwd.proc,
                                   reinterpret_cast<platform::FARPROC>(&CardPinFillingItsBuffer));
  const auto download = std::exchange(g_QVCom->pDownloadProp.proc,
                                      reinterpret_cast<platform::FARPROC>(&DownloadFillingItsBuffer));
  const auto refusal = [](auto step) {
    try {
      step();
    } catch (const TException& e) {
      return e.message;
    }
    return std::string("no exception");
  };
  loginsteps::StepMap steps{{"LGNNAM", "demo"}, {"ICCPWD", "123456"}};
  EXPECT_EQ(refusal([&] { loginsteps::Login(steps, nullptr); }), std::string(127, 'E'));
  EXPECT_EQ(refusal([] { loginsteps::GetPropFile(); }), std::string(255, 'D'));
  g_QVCrypt->pCheckCardPwd.proc = check;
  g_QVCom->pDownloadProp.proc = download;
}

TEST(CertDates, EndDateTexts) {
  EXPECT_EQ(static_cast<double>(certdates::EndDate("2027", "03", "15")),
            static_cast<double>(vcl::EncodeDate(2027, 3, 15)));
  EXPECT_EQ(static_cast<double>(certdates::EndDate("2027", "3", "5")),
            static_cast<double>(vcl::EncodeDate(2027, 3, 5)));
  for (const auto& [y, m, d] :
       std::initializer_list<std::tuple<const char*, const char*, const char*>>{{"2027", "13", "01"},
                                                                                {"2027", "02", "29"},
                                                                                {"0", "01", "01"},
                                                                                {"", "01", "01"},
                                                                                {"20270", "01", "01"},
                                                                                {"2027", "+1", "01"},
                                                                                {"2027", "01", " 1"},
                                                                                {"2027", "001", "01"}}) {
    EXPECT_THROW(certdates::EndDate(y, m, d), vcl::EConvertError) << y << "-" << m << "-" << d;
  }
}

}  // namespace
}  // namespace login_test
