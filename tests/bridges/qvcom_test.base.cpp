// QVBase's own parts of the communication wrapper: binding over the loader's handle, RequestUrl,
// the QVString and QVIniPlus forms, the character check before sending, and the thread binding
// by id.
#include <string>
#include <thread>
#include <vector>

#include "bridges/basedlls.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "core/base64.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "tests/support/qvcom_fixture.h"

namespace qvcom_wrapper_test {
namespace {

const std::string kIllegal = platform::GbkText("请求消息包含非法字符！");

TEST_F(QVComWrapperTest, BindsOverTheLoadersHandleWithTheEntryPointsOfQVBase) {
  ASSERT_NE(g_hQVCom, nullptr);
  EXPECT_EQ(com->pRequestUrl.proc, bank_.Ordinal(33));
  EXPECT_EQ(com->pUnused32.proc, bank_.Ordinal(32));
}

// The address QVCom is asked, as the bank records it: ":443" goes only where it is the host's
// port, and then the scheme is https.
TEST_F(QVComWrapperTest, RequestUrlAddresses) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTPS://host", "HTTPS://host"},
      {"http://host:443", "http://host:443"},
      {"Http://x", "Http://x"},
      {"httpx.test/a", "httpx.test/a"},
      {"host", "http://host"},
      {"host:443", "https://host"},
      {"host:443/x", "https://host/x"},
      {"host:443?q=:443", "https://host?q=:443"},
      {"host:443#top", "https://host#top"},
      {"host:4430/x", "http://host:4430/x"},
      {"host:8080", "http://host:8080"},
      {"host/a:443", "http://host/a:443"},
      {"host:4443", "http://host:4443"},
      {"", "http://"},
  };
  for (const auto& [url, address] : cases) {
    const int start = Calls();
    std::string out;
    com->RequestUrl(url, "NONEPROXY", out);
    EXPECT_EQ(FieldOf(33, start, "URL"), address) << url;
    EXPECT_EQ(FieldOf(33, start, "PROXY"), "NONEPROXY");
  }
}

TEST_F(QVComWrapperTest, RequestUrlAnswers) {
  std::string out;
  EXPECT_TRUE(com->RequestUrl("bank.test:443/hosts", "proxy.test:8080;user;pw", out));
  EXPECT_EQ(out, "host=bank.test:80 ;name=main\r\n");
  // A status other than 0: false, with QVCom's explanation.
  EXPECT_FALSE(com->RequestUrl("bank.test/down", "", out));
  EXPECT_EQ(out, "NCB0503 maintenance");
  EXPECT_FALSE(com->RequestUrl("bank.test/none", "", out));
  EXPECT_EQ(out, "NCB0404 No such address.");
  // No reply at all: false, out untouched.
  out = "old";
  ASSERT_TRUE(bank_.FailNext("ORD=33 ;FAULT=NULL ;"));
  EXPECT_FALSE(com->RequestUrl("bank.test:443/hosts", "", out));
  EXPECT_EQ(out, "old");
}

// An illegal byte in the request is refused before QVCom is called, in every form that goes
// through the core form; CofaceCom sends it as it is.
TEST_F(QVComWrapperTest, IllegalRequestIsRefusedBeforeQVComIsCalled) {
  OpenAndLogIn();
  int start = Calls();
  TIniPlus reply;
  reply.PutField("OLD", "KEPT", "1", 0);
  for (const char* value : {"A\x01", "\x81", "x\x7f", "\xff\xff"}) {
    TIniPlus request = Request("NTQRYACC", {{"ACCNBR", value}});
    EXPECT_EQ(Thrown([&] { com->Comm(3000, "NTQRYACC", request, reply); }), kIllegal) << value;
  }
  QVIniPlus qvRequest, qvReply;
  qvRequest[QVString("NTQRYACCX")].emplace_back();
  qvRequest[QVString("NTQRYACCX")][0][QVString("ACCNBR")] = QVString("A\x02");
  EXPECT_EQ(Thrown([&] { com->Comm(3000, QVString("NTQRYACC"), qvRequest, qvReply); }), kIllegal);
  QVString text;
  EXPECT_EQ(Thrown([&] { com->Comm(3000, QVString("NTQRYACC"), QVString("\x1b"), text, false); }), kIllegal);
  EXPECT_EQ(Calls(), start) << "QVCom was never called";
  EXPECT_EQ(reply.GetField("OLD", "KEPT", 0), "1");
  // GBK text, TAB and line breaks are legal.
  TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "\xD6\xD0\tA"}, {"MEMO", "a\r\nb"}});
  com->Comm(3000, "NTQRYACC", request, reply);
  EXPECT_EQ(reply.GetField("NTQRYACCY", "ACCNBR", 0), "\xD6\xD0\tA");
  // CofaceCom runs no character check.
  start = Calls();
  TIniPlus coface = Request("NTQRYACC", {{"ACCNBR", "A\x01"}});
  com->CofaceCom(3001, "NTQRYACC", coface, "", reply);
  EXPECT_EQ(FieldOf(25, start, "REQUEST"), coface.ToStream());
}

// The refusal's log line names the step, the field and the byte, never the field's value.
TEST_F(QVComWrapperTest, IllegalRequestIsLoggedByFieldNeverByValue) {
  const std::string log = dir_.File("log.dat");
  StoreSetMap(storekeys::kBaseLogCfg, {{storekeys::kLogCfgId, "NotLogin"},
                                       {storekeys::kLogCfgLogPath, log},
                                       {storekeys::kLogCfgPassword, ""},
                                       {storekeys::kLogCfgMaxSize, "2000000"}});
  OpenAndLogIn();
  TIniPlus request = Request("NTUSRLGN", {{"LGNNAM", "alice"},
                                          {"LGNPWD",
                                           "se\x01"
                                           "cret"}});
  TIniPlus reply;
  EXPECT_EQ(Thrown([&] { com->Comm(2000, "NTUSRLGN", request, reply); }), kIllegal);
  const std::string offset = std::to_string(request.ToStream().find('\x01'));
  std::string stored;
  ASSERT_TRUE(platform::ReadWholeFile(log, stored));
  ASSERT_TRUE(stored.ends_with("\r\n"));
  const std::string line = Base64::Decode(stored.substr(0, stored.size() - 2));
  EXPECT_TRUE(line.ends_with("[NotLogin][ERROR][QVCom::Comm]" + platform::GbkText("发现非法字符:") +
                             "field \"LGNPWD\" offset " + offset + " byte 0x01"))
      << line;
  EXPECT_EQ(line.find("se\x01"), std::string::npos);
  EXPECT_EQ(line.find("cret"), std::string::npos);
}

TEST_F(QVComWrapperTest, QVStringAndQVIniPlusForms) {
  OpenAndLogIn();
  int start = Calls();
  QVString reply;
  com->Comm(3000, QVString("NTQRYACC"), QVString("[NTQRYACCX]\r\nACCNBR=A1 ;\r\n"), reply, true);
  EXPECT_EQ(reply, "[NTQRYACCY]\r\nACCNBR=A1 ;MEMO= ;USRNBR=U0001 ;\r\nACCNBR=second ;\r\n");
  EXPECT_EQ(FieldOf(22, start, "FLAG"), "1");
  EXPECT_EQ(OrdinalsSince(start), (std::vector<int>{22, 5})) << "no speed";

  QVIniPlus request, answer;
  request[QVString("NTQRYACCX")].emplace_back(QVProperty("ACCNBR=A2 ;MEMO=x"));
  start = Calls();
  com->Comm(3000, QVString("NTQRYACC"), request, answer);
  EXPECT_EQ(FieldOf(22, start, "REQUEST"), request.ToString());
  EXPECT_EQ(FieldOf(22, start, "FLAG"), "0");
  EXPECT_EQ(answer[QVString("NTQRYACCY")].size(), 2u);
  EXPECT_EQ(answer[QVString("NTQRYACCY")][0].GetValue("ACCNBR"), "A2");

  start = Calls();
  QVIniPlus coface;
  com->CofaceCom(3001, QVString("NTQRYACC"), request, QVString("extra"), coface);
  EXPECT_EQ(coface[QVString("NTQRYACCY")][0].GetValue("MEMO"), "x");
  EXPECT_EQ(FieldOf(25, start, "EXTRA"), "extra");
  EXPECT_EQ(OrdinalsSince(start), (std::vector<int>{25, 21, 5}));

  // QVIniPlus writes a lone CR raw: a request holding one is refused; CR LF travels as a token.
  start = Calls();
  request[QVString("NTQRYACCX")][0][QVString("MEMO")] = QVString("a\rb");
  EXPECT_EQ(
      Thrown([&] { com->Comm(3000, QVString("NTQRYACC"), request, answer); }),
      "Request field MEMO in [NTQRYACCX] holds \" ;\" or a line break that the record text cannot carry.");
  EXPECT_EQ(
      Thrown([&] { com->CofaceCom(1, QVString("NTQRYACC"), request, QVString(), answer); }),
      "Request field MEMO in [NTQRYACCX] holds \" ;\" or a line break that the record text cannot carry.");
  EXPECT_EQ(Calls(), start);
  request[QVString("NTQRYACCX")][0][QVString("MEMO")] = QVString("a\r\nb\nc");
  com->Comm(3000, QVString("NTQRYACC"), request, answer);
  EXPECT_EQ(answer[QVString("NTQRYACCY")][0].GetValue("MEMO"), "a\r\nb\nc");
}

TEST_F(QVComWrapperTest, InitThreadGlobalDataWithAThreadId) {
  OpenAndLogIn();
  std::string bound, noThread;
  std::thread worker([&] {
    noThread = Thrown([&] { com->InitThreadGlobalData(0); });
    com->InitThreadGlobalData(com->threadId);
    bound = com->GetCert("CARD01").substr(0, 11);
  });
  worker.join();
  EXPECT_EQ(noThread, "NCB0008 No such thread.");
  EXPECT_EQ(bound, "CERT-CARD01");
}

}  // namespace
}  // namespace qvcom_wrapper_test
