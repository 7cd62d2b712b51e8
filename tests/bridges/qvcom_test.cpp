// The communication wrapper over the scripted bank, in both editions: every method with the
// entry points it calls, binding, scripted faults, requests the record text cannot carry, the
// speed text, the thread binding, and the buffer guards.
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "bridges/internal/qvcom.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/threads.h"
#include "tests/support/hiddenentrypoint.h"
#include "tests/support/qvcom_fixture.h"

namespace qvcom_wrapper_test {
namespace {

// What the editions do differently: the text of a failed binding, and whether Comm reads the
// speed.
const std::string kBindFailed = QV_EDITION_V1 ? platform::GbkText("取QVCom库函数地址失败！") : "QVFR036";
constexpr bool kCommReadsSpeed = QV_EDITION_V1;
// Expected message when a call reports success but hands back a null buffer. Both the method tests
// and OutsideBuffersTest below use it, so the wrapper and the shared helpers must produce exactly
// this text.
constexpr char kNoBuffer[] = "QVCom answered without its buffer.";

// Each entry point is declared alike on both sides of the library boundary.
template <class Entry, class Pointer>
constexpr bool kSame = std::is_same_v<typename Entry::Signature*, Pointer>;
// Each check compares the pointer type of the wrapper member's Signature with the test side's
// declared pointer type. A mismatch stops compilation instead of failing at call time.
// pSetCertRelation is checked against CertLogin because it takes the same arguments.
static_assert(kSame<decltype(TQVCom::pInitCom), qvcomtest::InitCom>);
static_assert(kSame<decltype(TQVCom::pUninitCom), qvcomtest::UninitCom>);
static_assert(kSame<decltype(TQVCom::pFreeBuffer), qvcomtest::FreeBuffer>);
static_assert(kSame<decltype(TQVCom::pTestCom), qvcomtest::TestCom>);
static_assert(kSame<decltype(TQVCom::pGetSvrDateTime), qvcomtest::GetSvrDateTime>);
static_assert(kSame<decltype(TQVCom::pGetFile), qvcomtest::GetFile>);
static_assert(kSame<decltype(TQVCom::pCom), qvcomtest::Com>);
static_assert(kSame<decltype(TQVCom::pGetCert), qvcomtest::GetCert>);
static_assert(kSame<decltype(TQVCom::pCertLogin), qvcomtest::CertLogin>);
static_assert(kSame<decltype(TQVCom::pSetCertRelation), qvcomtest::CertLogin>);
static_assert(kSame<decltype(TQVCom::pRenewCert), qvcomtest::RenewCert>);
static_assert(kSame<decltype(TQVCom::pHttpCom), qvcomtest::HttpCom>);
static_assert(kSame<decltype(TQVCom::pGetSpeed), qvcomtest::GetSpeed>);
static_assert(kSame<decltype(TQVCom::pComm), qvcomtest::Comm>);
static_assert(kSame<decltype(TQVCom::pDataToProperty), qvcomtest::DataToProperty>);
static_assert(kSame<decltype(TQVCom::pDownloadProp), qvcomtest::DownloadProp>);
static_assert(kSame<decltype(TQVCom::pCofaceCom), qvcomtest::CofaceCom>);
static_assert(kSame<decltype(TQVCom::pCommString), qvcomtest::CommString>);
static_assert(kSame<decltype(TQVCom::pReadSvrFiles), qvcomtest::ReadSvrFiles>);
static_assert(kSame<decltype(TQVCom::pFreeSvrFiles), qvcomtest::FreeSvrFiles>);
static_assert(kSame<decltype(TQVCom::pInitThreadGlobalData), qvcomtest::InitThreadGlobalData>);
static_assert(kSame<decltype(TQVCom::pNeedRenewCert), qvcomtest::NeedRenewCert>);
static_assert(kSame<decltype(TQVCom::pGetDoubleCert), qvcomtest::GetDoubleCert>);

// The bank loaded once more, as it answers while it seems to lack an entry point.
class Without {
 public:
  // Members start in declaration order, so hidden_ hides the entry point at the ordinal before
  // module_ loads the library. The library therefore loads as if that entry point were missing.
  explicit Without(int ordinal) : hidden_("QVCom.so", ordinal), module_(platform::LoadLibrary(QVCOM_LIBRARY)) {}
  // Runs before the members are destroyed, so the library is freed while the entry point is still
  // hidden.
  ~Without() { platform::FreeLibrary(module_); }
  Without(const Without&) = delete;
  Without& operator=(const Without&) = delete;
  // The handle that the binding tests pass to TQVCom's constructor and Init.
  void* Module() const { return module_; }

 private:
  testsupport::HiddenEntryPoint hidden_;
  platform::HMODULE module_;
};

TEST_F(QVComWrapperTest, BindsEveryEntryPointAndRecordsTheThread) {
  // The constructor records the thread it runs on; the fixture builds com on the test's thread.
  EXPECT_EQ(com->threadId, platform::GetCurrentThreadId());
  // A fresh object has no speed yet: -1, which GetSpeed turns into an empty text without calling
  // the library.
  EXPECT_EQ(com->speed, -1);
  EXPECT_EQ(com->GetSpeed(), "");
  // Every bound entry point must be non-null after construction, including the two unused ordinals
  // 18 and 19.
  for (const auto* entry : {&com->pGetFile.proc,
                            &com->pCom.proc,
                            &com->pTestCom.proc,
                            &com->pGetCert.proc,
                            &com->pGetDoubleCert.proc,
                            &com->pGetSpeed.proc,
                            &com->pCertLogin.proc,
                            &com->pDataToProperty.proc,
                            &com->pInitCom.proc,
                            &com->pUninitCom.proc,
                            &com->pGetSvrDateTime.proc,
                            &com->pUnused18.proc,
                            &com->pRenewCert.proc,
                            &com->pNeedRenewCert.proc,
                            &com->pUnused19.proc,
                            &com->pHttpCom.proc,
                            &com->pFreeBuffer.proc,
                            &com->pComm.proc,
                            &com->pSetCertRelation.proc,
                            &com->pDownloadProp.proc,
                            &com->pCofaceCom.proc,
                            &com->pCommString.proc,
                            &com->pReadSvrFiles.proc,
                            &com->pFreeSvrFiles.proc,
                            &com->pInitThreadGlobalData.proc}) {
    EXPECT_NE(*entry, nullptr);
  }
  // Spot checks that each member holds the address exported at its own ordinal, not merely some
  // non-null address.
  EXPECT_EQ(com->pComm.proc, bank_.Ordinal(22));
  EXPECT_EQ(com->pInitCom.proc, bank_.Ordinal(1));
  // Calls counts what the bank recorded; construction and GetSpeed above leave it at zero.
  EXPECT_EQ(Calls(), 0) << "binding calls nothing";
}

// A library without an optional entry point binds, and the method that needs it says so
// without calling anything; one without a required entry point is refused.
TEST_F(QVComWrapperTest, BindingOfLibrariesThatLackAnEntryPoint) {
  {
    // Ordinal 7 backs TestCom. Without it the member tests false and TestCom answers false instead
    // of calling through a null pointer.
    Without no7(7);
    TQVCom bound(no7.Module());
    EXPECT_FALSE(bound.pTestCom);
    EXPECT_FALSE(bound.TestCom(" "));
  }
  {
    // Without ordinal 20, HttpCom returns false and leaves both outputs exactly as the caller set
    // them.
    Without no20(20);
    TQVCom bound(no20.Module());
    std::string out = "out", err = "err";
    EXPECT_FALSE(bound.HttpCom("a", "b", "https://bank.test/hosts", out, err));
    EXPECT_EQ(out + err, "outerr");
  }
  {
    Without no30(30);
    TQVCom bound(no30.Module());
    // Without ordinal 30, NeedRenewCert answers an empty text.
    EXPECT_EQ(bound.NeedRenewCert("CARD01"), "");
  }
  {
    Without no31(31);
    TQVCom bound(no31.Module());
    std::string a = "1", b = "2", c = "3";
    EXPECT_FALSE(bound.GetDoubleCert("CARD01", a, b, c));
    // All three outputs keep their prior contents when ordinal 31 is absent.
    EXPECT_EQ(a + b + c, "123");
  }
  // Ordinal 18 counts as required: a library without it is refused at construction with
  // kBindFailed.
  Without no18(18);
  EXPECT_EQ(Thrown([&] { TQVCom bound(no18.Module()); }), kBindFailed);
  // A null module is refused with the same text, not dereferenced.
  EXPECT_EQ(Thrown([&] { TQVCom bound(nullptr); }), kBindFailed);
  // A failed Init leaves the entry points bound as they were.
  const platform::FARPROC comm = com->pComm.proc;
  EXPECT_EQ(Thrown([&] { com->Init(no18.Module()); }), kBindFailed);
  EXPECT_EQ(com->pComm.proc, comm);
  // Neither the refused bindings nor the failed Init reached the bank.
  EXPECT_EQ(Calls(), 0);
}

// Every method against the bank: what the caller gets, and the calls the bank saw in order
// (the entry point, the speed read where the method reads it, the buffer given back).
TEST_F(QVComWrapperTest, MethodsAgainstTheBank) {
  // Opens the session and logs in, so the methods below run against a live session.
  OpenAndLogIn();
  const std::string comm = kCommReadsSpeed ? "22 21 5" : "22 5";
  // One method call: a label for failure messages, the call returning a comparable text, the
  // expected text, and the ordinals the bank should record, separated by spaces.
  struct Case {
    const char* method;
    std::function<std::string()> call;
    std::string result;
    std::string calls;
  };
  // The cases run in this order on one session and depend on it. CertLogin logs bob in, and the
  // later CommString reply carries his number, U0002. In the call lists, 21 is the speed read and
  // 5 gives a buffer back; GetDoubleCert returns three buffers, hence three 5s.
  const std::vector<Case> cases = {
      {"TestCom",
       [&] {
         const bool ok = com->TestCom(" ");
         // The text shows 12.3KB, the format for 12345 per SpeedText, so TestCom stored the speed
         // it read through ordinal 21.
         return std::to_string(ok) + " " + com->GetSpeed();
       },
       "1 12.3KB", "7 21"},
      {"HttpCom",
       [&] {
         std::string out, err;
         const bool ok = com->HttpCom("first", "second", "https://bank.test/hosts", out, err);
         return std::to_string(ok) + " " + out;
       },
       "1 host=bank.test:80 ;name=main\r\n", "20 21 5"},
      {"GetIni",
       [&] {
         TIni ini;
         com->GetIni("flddef.ini", ini);
         return ini.ToString();
       },
       "[FLD]\r\nACCNBR=C20\r\n", "11 21 5"},
      {"GetFile",
       [&] {
         std::string out;
         com->GetFile("notes.txt", out, true);
         return out;
       },
       kNotes, "11 21 5"},
      {"Com",
       [&] {
         std::string out;
         com->Com(3000, "NTQRYACC", "[NTQRYACCX]\r\nACCNBR=A1 ;\r\n", out);
         return out;
       },
       "[NTQRYACCY]\r\nACCNBR=A1 ;MEMO= ;USRNBR=U0001 ;\r\nACCNBR=second ;\r\n", "13 21 5"},
      {"GetCert", [&] { return com->GetCert("CARD01"); }, kCard01Cert, "14 5"},
      {"GetDoubleCert",
       [&] {
         std::string a, b, c;
         const bool ok = com->GetDoubleCert("CARD01", a, b, c);
         return std::to_string(ok) + " " + a + b + c;
       },
       "1 SIGNENCKEY", "31 5 5 5"},
      {"Comm",
       [&] {
         // MEMO holds a line break, which the record text carries as a token. The reply gives it
         // back intact, and index 1 reads the second ACCNBR record.
         TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A1"}, {"MEMO", "two\r\nlines"}});
         TIniPlus reply;
         com->Comm(3000, "NTQRYACC", request, reply);
         return reply.GetField("NTQRYACCY", "MEMO", 0) + "|" + reply.GetField("NTQRYACCY", "ACCNBR", 1);
       },
       "two\r\nlines|second", comm},
      {"Comm with replaceRet",
       [&] {
         TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A2"}});
         TIniPlus reply;
         com->Comm(3000, "NTQRYACC", request, reply, true);
         return reply.GetField("NTQRYACCY", "ACCNBR", 0);
       },
       "A2", comm},
      {"CertLogin",
       [&] {
         TIniPlus request = Request("NTUSRLGN", {{"LGNNAM", "bob"}, {"LGNPWD", "secret"}, {"LGNTYP", "Y"}});
         TIniPlus reply;
         com->CertLogin("CARD01", kCard01Cert, request, reply);
         return reply.GetField("NTUSRLGNZ", "USRNBR", 0);
       },
       "U0002", "15 5"},
      {"SetCertRelation",
       [&] {
         TIniPlus request = Request(
             "NTSETRLT", {{"ICCNBR", "CARD01"}, {"KEYIDT", "AB"}, {"LGNNAM", "bob"}, {"LGNPWD", "secret"}});
         TIniPlus reply;
         com->SetCertRelation("CARD01", kCard01Cert, request, reply);
         return reply.GetField("NTSETRLTZ", "USRNAM", 0);
       },
       "Bob", "16 5"},
      {"DataToProperty",
       [&] {
         std::string items;
         // The expected output shows the property split: the key ends at the first '=', so "B=2=3"
         // keeps "2=3". " ;" and line breaks separate items, and "C=" yields an empty value.
         for (const auto& [key, value] : com->DataToProperty("A=1\r\nB=2=3 ;C=", "text"))
           items += key + ":" + value + ",";
         return items;
       },
       "A:1,B:2=3,C:,", "23 5"},
      {"CofaceCom",
       [&] {
         TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A3"}});
         TIniPlus reply;
         com->CofaceCom(3001, "NTQRYACC", request, "extra", reply);
         return reply.GetField("NTQRYACCY", "ACCNBR", 0);
       },
       "A3", "25 21 5"},
      {"CommString",
       [&] {
         std::string out = "old";
         const bool ok = com->CommString(3002, "NTQRYACC", "[NTQRYACCX]\r\nACCNBR=A4 ;\r\n", out);
         return std::to_string(ok) + " " + out;
       },
       // bob, logged in by the card login above
       "1 [NTQRYACCY]\r\nACCNBR=A4 ;MEMO= ;USRNBR=U0002 ;\r\nACCNBR=second ;\r\n", "26 21 5"},
      {"InitThreadGlobalData",
       [&] {
         com->InitThreadGlobalData();
         // Binding the thread hands out no buffer, so only ordinal 29 appears.
         return std::string("bound");
       },
       "bound", "29"},
      {"ReadSvrFiles",
       [&] {
         std::vector<std::string> names = {"city.ini", "notes.txt", "flddef.ini"};
         std::vector<std::string> out = {"kept"};
         // The result appends to out rather than replacing it, so "kept" stays first. The file
         // list goes back through ordinal 28, not 5.
         const bool ok = com->ReadSvrFiles(names, out);
         std::string all = std::to_string(ok);
         for (const std::string& text : out) all += "|" + text;
         return all;
       },
       "1|kept|[CITY]\r\n|note|[FLD]\r\nACCNBR=C20\r\n", "27 28"},
      {"NeedRenewCert", [&] { return com->NeedRenewCert("CARD01"); }, "FRMINIDNL", "30"},
  };
  // start marks the bank's call count before each case, so OrdinalsSince yields only that case's
  // calls.
  for (const Case& c : cases) {
    const int start = Calls();
    EXPECT_EQ(c.call(), c.result) << c.method;
    std::string calls;
    for (int ordinal : OrdinalsSince(start)) calls += (calls.empty() ? "" : " ") + std::to_string(ordinal);
    EXPECT_EQ(calls, c.calls) << c.method;
    // Every FreeBuffer call (ordinal 5) made by the case must have released a buffer the bank
    // handed out; the bank records that as "freed".
    for (int i = start; i < Calls(); ++i) {
      if (bank_.CallField(i, "ORD") == "5") {
        EXPECT_EQ(bank_.CallField(i, "RESULT"), "freed") << c.method;
      }
    }
  }
}

// The arguments as the bank received them.
TEST_F(QVComWrapperTest, ArgumentsReachTheBankAsTheLibraryTakesThem) {
  OpenAndLogIn();
  int start = Calls();
  std::string out, err;
  com->HttpCom("first", "second", "https://bank.test/hosts", out, err);
  // The library takes the address first and then the two texts in the caller's order. MODE 1 and
  // the trailing "0,0" are the fixed arguments the wrapper adds.
  EXPECT_EQ(FieldOf(20, start, "MODE"), "1");
  EXPECT_EQ(
      FieldOf(20, start, "TEXT1") + "|" + FieldOf(20, start, "TEXT2") + "|" + FieldOf(20, start, "TEXT3"),
      "https://bank.test/hosts|first|second");
  EXPECT_EQ(FieldOf(20, start, "ZERO"), "0,0");

  start = Calls();
  TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A1"}, {"MEMO", "a\nb"}});
  TIniPlus reply;
  com->Comm(3000, "NTQRYACC", request, reply, true);
  // KIND is the transaction code passed in, FLAG is replaceRet as 1, and REQUEST must equal the
  // request's own stream text byte for byte.
  EXPECT_EQ(FieldOf(22, start, "KIND"), "3000");
  EXPECT_EQ(FieldOf(22, start, "FLAG"), "1");
  EXPECT_EQ(FieldOf(22, start, "REQUEST"), request.ToStream());

  start = Calls();
  // Seven bytes with an embedded NUL: the whole length reaches the bank, so the wrapper passes a
  // length rather than stopping at the terminator.
  const std::string data("bin\0ary", 7);
  com->Com(3000, "NTQRYACC", data, out);
  EXPECT_EQ(FieldOf(13, start, "REQUEST"), data);

  start = Calls();
  com->CofaceCom(3001, "NTQRYACC", request, "the extra", reply);
  EXPECT_EQ(FieldOf(25, start, "EXTRA"), "the extra");

  start = Calls();
  TIniPlus login = Request("NTUSRLGN", {{"LGNNAM", "bob"}, {"LGNPWD", "secret"}});
  com->CertLogin("CARD01", kCard01Cert, login, reply);
  EXPECT_EQ(FieldOf(15, start, "CERT"), kCard01Cert);
  EXPECT_EQ(FieldOf(15, start, "CARD"), "CARD01");

  start = Calls();
  std::vector<std::string> names = {"city.ini", "notes.txt"};
  std::vector<std::string> files;
  com->ReadSvrFiles(names, files);
  // The names travel joined by " ;". The release call (28) receives the file count, 2 here.
  EXPECT_EQ(FieldOf(27, start, "NAMES"), "city.ini ;notes.txt");
  EXPECT_EQ(FieldOf(28, start, "COUNT"), "2");

  start = Calls();
  com->NeedRenewCert("CARD01");
  // NeedRenewCert passes an empty text and the number 0 along with the card.
  EXPECT_EQ(FieldOf(30, start, "TEXT") + "|" + FieldOf(30, start, "NUMBER"), "|0");

  start = Calls();
  com->InitThreadGlobalData();
  // The bound thread is the one recorded at construction.
  EXPECT_EQ(FieldOf(29, start, "ID"), std::to_string(com->threadId));
}

TEST_F(QVComWrapperTest, ReadSvrFilesOfAnEmptyListCallsNothing) {
  std::vector<std::string> names;
  std::vector<std::string> out = {"kept"};
  // An empty list returns false before any call and leaves the output untouched.
  EXPECT_FALSE(com->ReadSvrFiles(names, out));
  EXPECT_EQ(out, std::vector<std::string>{"kept"});
  EXPECT_EQ(Calls(), 0);
}

// Speeds are shown in tenths of a thousand, truncated rather than rounded. For example, 1999 gives
// 1.999, cut to 1.9KB; 12345 gives 12.3KB; INT_MAX gives 2147483.6KB without overflow. Any
// negative value gives an empty text.
TEST(GetSpeedTest, SpeedText) {
  const std::pair<int, const char*> cases[] = {
      {-1, ""},        {INT_MIN, ""},     {0, "0.0KB"},        {99, "0.0KB"},   {999, "0.9KB"},
      {1050, "1.0KB"}, {12345, "12.3KB"}, {100000, "100.0KB"}, {1999, "1.9KB"}, {INT_MAX, "2147483.6KB"},
  };
  // A plain test without the fixture, so it binds its own object to the bank's module. GetSpeed
  // reads only the field and calls nothing.
  TQVCom com(Bank().Module());
  for (const auto& [speed, text] : cases) {
    com.speed = speed;
    EXPECT_EQ(com.GetSpeed(), text) << speed;
  }
}

// Scripted faults reach the caller as QVCom's error texts (thrown, or false where the method
// returns false), outputs stay as they were, and nothing handed out is left behind.
TEST_F(QVComWrapperTest, ScriptedFaultsReachTheCaller) {
  OpenAndLogIn();
  TIniPlus reply;
  // A sentinel field: each case checks it is still there, proving a failing call leaves the reply
  // untouched.
  reply.PutField("OLD", "KEPT", "1", 0);
  std::string out = "old";
  // Builds a fresh request on each call, so every case sends the same record.
  auto comm = [&] {
    TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A1"}});
    com->Comm(3000, "NTQRYACC", request, reply);
  };
  struct Case {
    std::string fault;
    std::function<void()> call;
    std::string thrown;
  };
  // Each script names the ordinal to fail and the kind of fault. ERROR without TEXT reaches the
  // caller as an empty text. A 200-character text arrives cut to 127 characters. NOCONN and
  // TIMEOUT come through as the bank's own texts.
  const std::vector<Case> cases = {
      {"ORD=22 ;FAULT=ERROR ;TEXT=NCB1001 refused ;", comm, "NCB1001 refused"},
      {"ORD=22 ;FAULT=ERROR ;", comm, ""},
      {"ORD=22 ;FAULT=NOCONN ;", comm, "NCB0101 Cannot connect to the server."},
      {"ORD=22 ;FAULT=TIMEOUT ;DELAY=0 ;", comm, "NCB0102 The server did not answer in time."},
      {"ORD=22 ;FAULT=NULL ;", comm, kNoBuffer},
      {"ORD=22 ;FAULT=ERROR ;TEXT=" + std::string(200, 'x') + " ;", comm, std::string(127, 'x')},
      {"ORD=11 ;FAULT=ERROR ;TEXT=e11 ;", [&] { com->GetFile("notes.txt", out, false); }, "e11"},
      {"ORD=11 ;FAULT=NULL ;", [&] { com->GetFile("notes.txt", out, false); }, kNoBuffer},
      {"ORD=13 ;FAULT=ERROR ;TEXT=e13 ;", [&] { com->Com(1, "NTQRYACC", "", out); }, "e13"},
      {"ORD=14 ;FAULT=ERROR ;TEXT=e14 ;", [&] { com->GetCert("CARD01"); }, "e14"},
      {"ORD=14 ;FAULT=NULL ;", [&] { com->GetCert("CARD01"); }, kNoBuffer},
      {"ORD=31 ;FAULT=ERROR ;TEXT=e31 ;", [&] { com->GetDoubleCert("CARD01", out, out, out); }, "e31"},
      {"ORD=31 ;FAULT=NULL ;", [&] { com->GetDoubleCert("CARD01", out, out, out); }, kNoBuffer},
      {"ORD=15 ;FAULT=ERROR ;TEXT=NCB3101 unbound ;",
       [&] {
         TIniPlus request = Request("NTUSRLGN", {{"LGNNAM", "bob"}, {"LGNPWD", "secret"}});
         com->CertLogin("CARD01", kCard01Cert, request, reply);
       },
       "NCB3101 unbound"},
      {"ORD=16 ;FAULT=ERROR ;TEXT=e16 ;",
       [&] {
         TIniPlus request = Request("NTSETRLT", {{"ICCNBR", "CARD01"}, {"LGNNAM", "bob"}});
         com->SetCertRelation("CARD01", kCard01Cert, request, reply);
       },
       "e16"},
      {"ORD=23 ;FAULT=NULL ;", [&] { com->DataToProperty("A=1", ""); }, kNoBuffer},
      {"ORD=25 ;FAULT=ERROR ;TEXT=e25 ;",
       [&] {
         TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A1"}});
         com->CofaceCom(1, "NTQRYACC", request, "", reply);
       },
       "e25"},
      {"ORD=27 ;FAULT=ERROR ;TEXT=e27 ;",
       [&] {
         std::vector<std::string> names = {"city.ini"};
         std::vector<std::string> files;
         com->ReadSvrFiles(names, files);
       },
       "e27"},
      {"ORD=27 ;FAULT=NULL ;",
       [&] {
         std::vector<std::string> names = {"city.ini"};
         std::vector<std::string> files;
         com->ReadSvrFiles(names, files);
       },
       kNoBuffer},
      {"ORD=29 ;FAULT=ERROR ;TEXT=e29 ;", [&] { com->InitThreadGlobalData(); }, "e29"},
      {"ORD=30 ;FAULT=ERROR ;TEXT=e30 ;", [&] { com->NeedRenewCert("CARD01"); }, "e30"},
  };
  // The bank is reset and the session reopened before each case, so no armed fault or changed
  // login carries into the next one. FailNext reports a script it cannot accept through error.
  for (const Case& c : cases) {
    bank_.Reset();
    OpenAndLogIn();
    std::string error;
    ASSERT_TRUE(bank_.FailNext(c.fault, &error)) << error;
    EXPECT_EQ(Thrown(c.call), c.thrown) << c.fault;
    EXPECT_EQ(reply.GetField("OLD", "KEPT", 0), "1") << c.fault;
    EXPECT_EQ(out, "old") << c.fault;
    // Even on failure, every buffer the bank handed out was given back.
    EXPECT_EQ(bank_.OutstandingBuffers(), 0) << c.fault;
  }
  // The bank's own refusal of an unknown file carries its name.
  bank_.Reset();
  OpenAndLogIn();
  // city.ini exists but none.ini does not. The call throws the bank's text with the name and
  // appends nothing, not even city.ini.
  std::vector<std::string> names = {"city.ini", "none.ini"};
  std::vector<std::string> files = {"kept"};
  EXPECT_EQ(Thrown([&] {
              com->ReadSvrFiles(names, files);
            }),
            "NCB2002 No such file. none.ini");
  EXPECT_EQ(files, std::vector<std::string>{"kept"});
}

TEST_F(QVComWrapperTest, FaultsOfTheMethodsThatReturnFalse) {
  OpenAndLogIn();
  // Reset so a value left from the login cannot make the check below pass.
  com->speed = -1;
  // TIMES=1 limits the fault to the next call at ordinal 7.
  ASSERT_TRUE(bank_.FailNext("ORD=7 ;FAULT=ERROR ;TEXT=probe ;TIMES=1 ;"));
  EXPECT_FALSE(com->TestCom(" "));
  EXPECT_EQ(com->GetSpeed(), "") << "no speed read after a failure";

  std::string out = "old", err;
  ASSERT_TRUE(bank_.FailNext("ORD=20 ;FAULT=ERROR ;TEXT=e20 ;TIMES=1 ;"));
  EXPECT_FALSE(com->HttpCom("a", "b", "https://bank.test/hosts", out, err));
  // HttpCom reports failure through its return value and err, and leaves out as it was.
  EXPECT_EQ(out + "|" + err, "old|e20");
  ASSERT_TRUE(bank_.FailNext("ORD=20 ;FAULT=NULL ;TIMES=1 ;"));
  EXPECT_FALSE(com->HttpCom("a", "b", "https://bank.test/hosts", out, err));
  // A null buffer with success is also reported through err, not thrown.
  EXPECT_EQ(out + "|" + err, std::string("old|") + kNoBuffer);
  // An unknown address: the bank's refusal.
  EXPECT_FALSE(com->HttpCom("a", "b", "https://bank.test/none", out, err));
  EXPECT_EQ(err, "NCB0404 No such address.");

  // CommString has emptied its output before the failure.
  ASSERT_TRUE(bank_.FailNext("ORD=26 ;FAULT=ERROR ;TEXT=e26 ;TIMES=1 ;"));
  // Unlike the other methods, CommString clears its output before calling, so after the failure
  // out is empty rather than "old".
  EXPECT_EQ(Thrown([&] { com->CommString(1, "NTQRYACC", "", out); }), "e26");
  EXPECT_EQ(out, "");
}

// A reply cut short arrives cut: the wrapper reads what the library says it handed out.
TEST_F(QVComWrapperTest, ShortRepliesAreReadAsHandedOut) {
  OpenAndLogIn();
  // CUT=28 makes the bank report only 28 bytes. These end inside the MEMO name after "ACCNBR=A1
  // ;", and the reply read back holds only ACCNBR.
  ASSERT_TRUE(bank_.FailNext("ORD=22 ;FAULT=SHORT ;CUT=28 ;"));
  TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A1"}});
  TIniPlus reply;
  com->Comm(3000, "NTQRYACC", request, reply);
  EXPECT_EQ(reply.ToStream(), "[NTQRYACCY]\r\nACCNBR=A1 ;\r\n");
  ASSERT_TRUE(bank_.FailNext("ORD=11 ;FAULT=SHORT ;CUT=6 ;"));
  std::string out;
  com->GetFile("notes.txt", out, false);
  // Six bytes including a NUL are kept whole: the length comes from the reported count, not from a
  // terminator.
  EXPECT_EQ(out, std::string("note\0w", 6));
}

// A request field the record text cannot carry is refused before QVCom is called: the bank
// would read other fields than those sent.
TEST_F(QVComWrapperTest, RequestsTheRecordTextCannotCarryAreRefusedBeforeSending) {
  OpenAndLogIn();
  const int start = Calls();
  TIniPlus reply;
  reply.PutField("OLD", "KEPT", "1", 0);
  // The message names the field and the request section, which is the transaction code with X
  // appended.
  const std::string valueRefused =
      "Request field LGNPWD in [NTUSRLGNX] holds \" ;\" or a line break that the record text cannot carry.";
  struct Case {
    TIniPlus::Record record;
    std::string thrown;
  };
  // The first value would let the bank read a second LGNNAM. Values holding " ;" are refused, and
  // names holding '=', " ;" or a line break are refused too.
  const std::vector<Case> cases = {
      {{{"LGNNAM", "alice"}, {"LGNPWD", "x ;LGNNAM=admin"}}, valueRefused},
      {{{"LGNNAM", "alice"}, {"LGNPWD", " ;"}}, valueRefused},
      {{{"LGNNAM", "alice"}, {"LGNPWD=x", "y"}},
       "Request field name LGNPWD=x in [NTUSRLGNX] holds \"=\", \" ;\" or a line break."},
      {{{"LGN\r\nNAM", "alice"}},
       "Request field name LGN\r\nNAM in [NTUSRLGNX] holds \"=\", \" ;\" or a line break."},
  };
  // All four methods that send a TIniPlus request apply the same check and throw the same text.
  for (const Case& c : cases) {
    TIniPlus request = Request("NTUSRLGN", c.record);
    EXPECT_EQ(Thrown([&] { com->Comm(2000, "NTUSRLGN", request, reply); }), c.thrown);
    EXPECT_EQ(Thrown([&] { com->CertLogin("CARD01", kCard01Cert, request, reply); }), c.thrown);
    EXPECT_EQ(Thrown([&] { com->SetCertRelation("CARD01", kCard01Cert, request, reply); }), c.thrown);
    EXPECT_EQ(Thrown([&] { com->CofaceCom(1, "NTUSRLGN", request, "", reply); }), c.thrown);
  }
  TIniPlus badSection;
  // A line break in a section name is refused on its own, with a text of its own.
  badSection.PutField("NT\nX", "A", "1", 0);
  EXPECT_EQ(Thrown([&] { com->Comm(1, "NT", badSection, reply); }),
            "Request section name [NT\nX] holds a line break.");
  // Every refusal above happened before any call reached the bank.
  EXPECT_EQ(Calls(), start) << "QVCom was never called";
  EXPECT_EQ(reply.GetField("OLD", "KEPT", 0), "1");
  // Line breaks inside values travel as tokens; blanks and a lone ';' are plain bytes.
  TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A;1"}, {"MEMO", "a\rb\nc\r\nd ;e"}});
  EXPECT_EQ(
      Thrown([&] { com->Comm(1, "NTQRYACC", request, reply); }),
      "Request field MEMO in [NTQRYACCX] holds \" ;\" or a line break that the record text cannot carry.");
  // With "; " instead of " ;", the same lone \r, \n and \r\n pass, and the call goes through.
  request["NTQRYACCX"][0]["MEMO"] = "a\rb\nc\r\nd; ";
  com->Comm(1, "NTQRYACC", request, reply);
  EXPECT_EQ(reply.GetField("NTQRYACCY", "ACCNBR", 0), "A;1");
}

// The thread binding: another thread uses the object after binding itself to the session of the
// thread that built it, as the keep-alive thread does; unbound, the bank refuses it.
TEST_F(QVComWrapperTest, AnotherThreadBindsItselfToTheSession) {
  OpenAndLogIn();
  std::string unbound, bound;
  // The worker is another thread using the object built on the test's thread.
  std::thread worker([&] {
    // Before binding, the bank refuses the thread; after InitThreadGlobalData it answers, and the
    // speed read works as on the building thread.
    unbound = Thrown([&] { com->GetCert("CARD01"); });
    com->InitThreadGlobalData();
    const bool ok = com->TestCom(" ");
    bound = std::to_string(ok) + " " + com->GetSpeed();
  });
  // Joined before the checks, so both captured strings are complete.
  worker.join();
  EXPECT_EQ(unbound, "NCB0009 The thread is not bound to the session.");
  EXPECT_EQ(bound, "1 12.3KB");
}

// The shared buffer helpers: a negative length or a null buffer in a successful answer is
// refused, and a buffer handed out goes back in every case.
TEST(OutsideBuffersTest, HandedOutBuffersAreCheckedAndGivenBack) {
  // Static, so the captureless lambda below can record released pointers without capturing
  // anything.
  static std::vector<void*> given;
  outsidebuffers::Release release;
  // The unary plus turns the lambda into a plain function pointer, which is then stored as the
  // release entry point.
  release.proc = reinterpret_cast<platform::FARPROC>(+[](void* p) { given.push_back(p); });
  // The library name prefixes the helpers' messages, as in kNoBuffer.
  const outsidebuffers::Library lib("QVCom");
  char bytes[] = "abc\0def";
  struct Case {
    char* p;
    int len;
    std::string result;
  };
  // The full length keeps the embedded NUL, and length 0 gives an empty text. A negative length is
  // refused, yet its buffer is still released. A null buffer is refused and nothing is released.
  const Case cases[] = {
      {bytes, 7, std::string("abc\0def", 7)},
      {bytes, 0, ""},
      {bytes, -1, "QVCom reported a length outside its buffer."},
      {nullptr, 3, kNoBuffer},
  };
  for (const Case& c : cases) {
    given.clear();
    std::string result;
    try {
      result = lib.TakeBuffer(release, c.p, c.len);
    } catch (const TException& e) {
      result = e.message;
    }
    EXPECT_EQ(result, c.result) << c.len;
    EXPECT_EQ(given, c.p == nullptr ? std::vector<void*>{} : std::vector<void*>{c.p}) << c.len;
  }
  given.clear();
  // TakeText reads up to the first NUL, "abc" here, then releases the buffer.
  EXPECT_EQ(lib.TakeText(release, bytes), "abc");
  EXPECT_EQ(given, std::vector<void*>{bytes});
  char err[4] = {'a', 'b', 'c', 'd'};
  // With no terminator in four bytes, TextOf keeps at most size minus one bytes.
  EXPECT_EQ(outsidebuffers::TextOf(err, sizeof err), "abc") << "never read past the buffer";
  // A zero-initialized four-byte buffer gives four NULs for length 4; length 5 is past its end and
  // is refused.
  EXPECT_EQ(lib.First(outsidebuffers::Buffer<4>{}, 4), std::string(4, '\0'));
  EXPECT_EQ(Thrown([&] { lib.First(outsidebuffers::Buffer<4>{}, 5); }),
            "QVCom reported a length outside its buffer.");
}

}  // namespace
}  // namespace qvcom_wrapper_test
