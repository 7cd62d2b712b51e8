// QVCom.so against a scripted bank, loaded and bound by ordinal as the wrapper binds it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include <sys/stat.h>

#include "outside/qvcom/callrecord.h"
#include "outside/qvcom/fixture.h"
#include "platform/codepage.h"
#include "platform/threads.h"
#include "tests/support/callthread.h"
#include "tests/support/envscope.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scripted_bank.h"
#include "tests/support/tempdir.h"
#include "tests/support/writefile.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BankLibrary;
using testsupport::WriteFile;

// The scripted bank: BANK sets the speed and the starting server time; USERS holds logins, card
// bindings and approval state; CARDS names certificate files and renewal state. FILES marks
// property files with PROP=Y. URLS answers an address with a reply file, or with a status and
// text. OTHER9's CERTSYS=2 differs from the bank's CERTSYS=0, which the card checks below treat as
// an unknown card.
const char kBank[] =
    "[BANK]\n"
    "CERTSYS=0 ;SPEED=12345 ;TIME=20261212093000 ;\n"
    "[USERS]\n"
    "LGNNAM=alice ;LGNPWD=12345678 ;USRNAM=Alice ;USRNBR=U0001 ;\n"
    "LGNNAM=bob ;LGNPWD=secret ;ICCNBR=CARD01 ;USRNAM=Bob ;USRNBR=U0002 ;\n"
    "LGNNAM=carol ;LGNPWD=pw ;AUTSTS=A ;USRNAM=Carol ;\n"
    "[CARDS]\n"
    "ICCNBR=CARD01 ;CERT=certs/card01.cer ;CERT1=certs/sign.cer ;CERT2=certs/enc.cer ;CERT3=certs/key.dat ;"
    "STATE=FRMINIDNL ;\n"
    "ICCNBR=CARD02 ;\n"
    "ICCNBR=OTHER9 ;CERTSYS=2 ;\n"
    "[FILES]\n"
    "NAME=flddef.ini ;PATH=files/flddef.ini ;PROP=Y ;\n"
    "NAME=notes.txt ;PATH=files/notes.txt ;\n"
    "[URLS]\n"
    "URL=https://bank.test/hosts ;REPLY=hosts.txt ;\n"
    "URL=http://bank.test/down ;STATUS=503 ;TEXT=NCB0503 维护中 ;\n";

// The explicit lengths keep the embedded NULs: 18 bytes for the certificate, 15 for the notes
// file.
const std::string kCard01Cert("CERT-CARD01\0binary", 18);
const std::string kNotes("note\0with a NUL", 15);

// Requests use CRLF lines and " ;" between fields, as the bank's parser expects.
std::string LoginRequest(const std::string& name, const std::string& password) {
  return "[NTUSRLGNX]\r\nLGNNAM=" + name + " ;LGNPWD=" + password + " ;LGNTYP=N ;\r\n";
}

std::string RelationRequest(const std::string& card, const std::string& name, const std::string& password) {
  return "[NTSETRLTX]\r\nICCNBR=" + card + " ;KEYIDT=AB ;LGNNAM=" + name + " ;LGNPWD=" + password + " ;\r\n";
}

// Writes the test bank into folder.
void WriteBank(const fs::path& folder) {
  // Each reply template under replies/ is named after a transaction code. ${NAME} takes a request
  // field, ${USER.x} a field of the session's user, and ${BANK.NOW} the server time. ${EACH.x}
  // gives one line per matching user, as the NTRTVNIC test shows. The templates use LF, but
  // replies come back with CRLF.
  WriteFile(folder / "bank.txt", kBank);
  WriteFile(folder / "certs/card01.cer", kCard01Cert);
  WriteFile(folder / "certs/sign.cer", "SIGN");
  WriteFile(folder / "certs/enc.cer", "ENC");
  WriteFile(folder / "certs/key.dat", "KEY");
  WriteFile(folder / "files/flddef.ini", "[FLD]\r\n");
  WriteFile(folder / "files/notes.txt", kNotes);
  WriteFile(folder / "hosts.txt", "host=bank.test:80 ;name=主站\r\n");
  WriteFile(
      folder / "replies/NTUSRLGN.txt",
      "[NTUSRLGNZ]\nLGNNAM=${LGNNAM} ;LGNTIM=${BANK.NOW} ;USRNAM=${USER.USRNAM} ;USRNBR=${USER.USRNBR} ;\n");
  WriteFile(folder / "replies/NTRTVNIC.txt", "[NTRTVNICY]\nLGNNAM=${EACH.LGNNAM} ;\n");
  WriteFile(folder / "replies/NTSETRLT.txt",
            "[NTSETRLTZ]\nAUTSTS=${USER.AUTSTS} ;LGNNAM=${LGNNAM} ;USRNAM=${USER.USRNAM} ;\n");
  WriteFile(folder / "replies/NTQRYACC.txt", "[NTQRYACCZ]\nACCNBR=${ACCNBR} ;USRNBR=${USER.USRNBR} ;\n");
}

// What a call with a reply answered; the reply buffer was given back.
struct Answer {
  bool ok = false;
  std::string reply;
  std::string error;
};

// A transaction through ordinal 22.
Answer Transact(const BankLibrary& library, int kind, const std::string& code, const std::string& request) {
  // Calls ordinal 22 with the flag false and copies reply and error out. The reply is then always
  // given back, even when null, and that return is itself recorded as a call.
  Answer answer;
  char* reply = nullptr;
  char err[256] = {};
  answer.ok = library.pComm(kind, code.c_str(), request.c_str(), &reply, err, false);
  if (reply != nullptr) answer.reply = reply;
  answer.error = err;
  library.pFreeBuffer(reply);
  return answer;
}

// A card call through ordinal 15 or 16.
Answer CardCall(const BankLibrary& library, qvcomtest::CertLogin entry, const std::string& card,
                const std::string& cert, const std::string& request) {
  // The certificate goes in as data plus size, so certificates with NULs arrive whole.
  Answer answer;
  char* reply = nullptr;
  char err[256] = {};
  answer.ok = entry(card.c_str(), cert.data(), static_cast<int>(cert.size()), request.c_str(), &reply, err);
  if (reply != nullptr) answer.reply = reply;
  answer.error = err;
  library.pFreeBuffer(reply);
  return answer;
}

// All tests share one loaded library. SetUp writes the bank into a fresh folder and loads it as
// the fixture. TearDown releases any call still held by a HOLD or TIMEOUT fault.
class BankTest : public ::testing::Test {
 protected:
  static const BankLibrary& Lib() { return testsupport::ScriptedBank::Library(); }

  void SetUp() override {
    WriteBank(dir_.path());
    std::string error;
    ASSERT_TRUE(lib_.SetFixture(dir_.path().string(), &error)) << error;
  }
  void TearDown() override { lib_.Release(); }

  // Uses a 128-byte error buffer, the smallest any entry is given here.
  bool Open(const std::string& params = "APPNAM=App ;URL=bank.test:80", std::string* error = nullptr) const {
    char err[128] = {};
    const bool ok = lib_.pInitCom(nullptr, false, params.c_str(), err);
    if (error != nullptr) *error = err;
    return ok;
  }
  // Kind 2000 is what the login calls pass. The tests pass 3000 for business queries, 2001 for
  // logout, 2002 for changes and 2005 for card names.
  Answer Comm(const std::string& code, const std::string& request, int kind = 2000) const {
    return Transact(lib_, kind, code, request);
  }
  Answer CertLogin(const std::string& card, const std::string& cert, const std::string& name,
                   const std::string& password) const {
    return CardCall(lib_, lib_.pCertLogin, card, cert, LoginRequest(name, password));
  }
  Answer SetRelation(const std::string& card, const std::string& cert, const std::string& name,
                     const std::string& password) const {
    return CardCall(lib_, lib_.pSetCertRelation, card, cert, RelationRequest(card, name, password));
  }
  std::string LastCall(const std::string& field) const {
    return lib_.CallField(lib_.CallCount() - 1, field).value_or("<none>");
  }

  testsupport::TempDir dir_;
  const BankLibrary& lib_ = Lib();
};

TEST(QVComLibrary, ExportsTheOrdinalsTheWrapperBinds) {
  const BankLibrary library(QVCOM_LIBRARY);
  for (int ordinal : qvcomtest::kOrdinals) EXPECT_NE(library.Ordinal(ordinal), nullptr) << ordinal;
  // These ordinals must not resolve, so the library exports only what the wrapper binds.
  for (int absent : {3, 4, 6, 9, 10, 12, 34}) EXPECT_EQ(library.Ordinal(absent), nullptr) << absent;
}

// The server clock starts at the TIME the bank names, one before 1970 too (a count below zero),
// and runs on with the process clock; it is never the machine's clock in its place.
TEST_F(BankTest, TheServerClockStartsAtTheTimeTheBankNames) {
  // The process clock is fixed far from every TIME in the table, so a server time taken from the
  // machine clock would show as a mismatch.
  testsupport::FixedClock clock(testsupport::UtcSeconds(2030, 1, 1) * 1000);
  const struct {
    const char* time;
    int64_t ms;
    // Example: 19691231235959 is −1000 ms; five seconds on gives 4000 ms, which reads as
    // 19700101000004.
    const char* later;  // five seconds on
  } cases[] = {
      {"19691231235959", -1000, "19700101000004"},
      {"19700101000000", 0, "19700101000005"},
      {"19000101120000", testsupport::UtcSeconds(1900, 1, 1, 12) * 1000, "19000101120005"},
      {"00010101000000", testsupport::UtcSeconds(1, 1, 1) * 1000, "00010101000005"},
  };
  for (const auto& c : cases) {
    std::string bank = kBank;
    const std::string time = "TIME=20261212093000";
    bank.replace(bank.find(time), time.size(), std::string("TIME=") + c.time);
    WriteFile(dir_.path() / "bank.txt", bank);
    // After Reset, the server clock starts at the rewritten TIME and moves only as the fake clock
    // advances.
    lib_.Reset();
    clock.Advance(5000);
    ASSERT_TRUE(Open());
    int64_t serverMs = 0;
    ASSERT_TRUE(lib_.pGetSvrDateTime(&serverMs));
    EXPECT_EQ(serverMs, c.ms + 5000) << c.time;
    const Answer login = Comm("NTUSRLGN", LoginRequest("alice", "12345678"));
    ASSERT_TRUE(login.ok) << login.error;
    EXPECT_NE(login.reply.find(std::string("LGNTIM=") + c.later + " ;"), std::string::npos) << login.reply;
  }
}

TEST_F(BankTest, AnswersThePasswordLoginRoad) {
  testsupport::FixedClock clock(testsupport::UtcSeconds(2030, 1, 1) * 1000);
  lib_.Reset();  // the server clock starts at the fixture's TIME now and runs with the process clock
  clock.Advance(5000);
  std::string error;
  ASSERT_TRUE(Open("APPNAM=App ;URL=bank.test:80", &error)) << error;
  // Opening is recorded with its parameters, and CERTLOGIN is recorded as 0 because pInitCom was
  // called with false.
  EXPECT_EQ(LastCall("PARAMS"), "APPNAM=App ;URL=bank.test:80");
  EXPECT_EQ(LastCall("CERTLOGIN"), "0");

  int64_t serverMs = 0;
  ASSERT_TRUE(lib_.pGetSvrDateTime(&serverMs));
  // The fixture's 09:30:00 plus the five seconds the clock advanced.
  EXPECT_EQ(serverMs, testsupport::UtcSeconds(2026, 12, 12, 9, 30, 5) * 1000);

  const Answer login = Comm("NTUSRLGN", LoginRequest("alice", "12345678"));
  ASSERT_TRUE(login.ok) << login.error;
  EXPECT_EQ(login.reply,
            "[NTUSRLGNZ]\r\nLGNNAM=alice ;LGNTIM=20261212093005 ;USRNAM=Alice ;USRNBR=U0001 ;\r\n");

  // The business reply takes USRNBR from the session's logged-in user.
  const Answer business = Comm("NTQRYACC", "[NTQRYACCX]\r\nACCNBR=123 ;\r\n", 3000);
  ASSERT_TRUE(business.ok) << business.error;
  EXPECT_EQ(business.reply, "[NTQRYACCZ]\r\nACCNBR=123 ;USRNBR=U0001 ;\r\n");

  char err[256] = {};
  EXPECT_TRUE(lib_.pTestCom(" ", 1, err));
  EXPECT_EQ(lib_.pGetSpeed(), 12345);

  // There is no NTUSREXT template, so logout answers with the empty text. Business calls are then
  // refused until the next login.
  const Answer logout = Comm("NTUSREXT", "", 2001);
  EXPECT_TRUE(logout.ok) << logout.error;
  EXPECT_EQ(logout.reply, "");  // no reply file: the empty text
  EXPECT_EQ(Comm("NTQRYACC", "[NTQRYACCX]\r\nACCNBR=1 ;\r\n").error, "NCB0003 The user has not logged in.");

  lib_.pUninitCom();
  // Once the session is closed, every call fails with NCB0000.
  EXPECT_EQ(Comm("NTUSRLGN", LoginRequest("alice", "12345678")).error, "NCB0000 No session is open.");
  lib_.pUninitCom();  // harmless with no session
  // Each helper gave its reply buffer back, so none is outstanding.
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

// Each case must fail with exactly its text. A missing LGNPWD counts as a wrong password, not a
// malformed request, and a header of another transaction is malformed. For card logins, the card
// is checked first, then the certificate, then the binding, then the password. Reading the cases
// that way, a wrong certificate is reported before the password is looked at.
TEST_F(BankTest, ChecksEachRequestAsABankWould) {
  ASSERT_TRUE(Open());
  struct Case {
    const char* what;
    std::function<Answer()> call;
    const char* error;
  };
  const Case cases[] = {
      {"wrong password", [&] { return Comm("NTUSRLGN", LoginRequest("alice", "1234567")); },
       "NCB1001 Wrong login name or password."},
      {"password cut short", [&] { return Comm("NTUSRLGN", "[NTUSRLGNX]\r\nLGNNAM=alice ;\r\n"); },
       "NCB1001 Wrong login name or password."},
      {"unknown user", [&] { return Comm("NTUSRLGN", LoginRequest("mallory", "x")); },
       "NCB1002 Unknown login name."},
      {"request of another transaction", [&] { return Comm("NTUSRLGN", "[NTUSREXTX]\r\nA=1 ;\r\n"); },
       "NCB9002 Malformed request."},
      {"card login, unknown card", [&] { return CertLogin("CARD99", "", "bob", "secret"); },
       "NCB3001 Unknown card."},
      {"card of another certificate system", [&] { return CertLogin("OTHER9", "", "bob", "secret"); },
       "NCB3001 Unknown card."},
      {"another certificate", [&] { return CertLogin("CARD01", "CERT-CARD02", "bob", "secret"); },
       "NCB3002 The certificate does not belong to the card."},
      {"card not bound to the name", [&] { return CertLogin("CARD02", "", "bob", "secret"); },
       "NCB3101 The card is not bound to the login name."},
      {"card login, wrong password", [&] { return CertLogin("CARD01", kCard01Cert, "bob", "wrong"); },
       "NCB1001 Wrong login name or password."},
      {"names of an unknown card",
       [&] { return Comm("NTRTVNIC", "[NTRTVNICX]\r\nICCNBR=CARD99 ;\r\n", 2005); }, "NCB3001 Unknown card."},
      {"transaction before a login",
       [&] { return Comm("NTMDFPWD", "[NTMDFPWDX]\r\nLGNNAM=alice ;\r\n", 2002); },
       "NCB0003 The user has not logged in."},
  };
  for (const Case& c : cases) {
    const Answer answer = c.call();
    EXPECT_FALSE(answer.ok) << c.what;
    EXPECT_EQ(answer.error, c.error) << c.what;
  }

  ASSERT_TRUE(Comm("NTUSRLGN", LoginRequest("alice", "12345678")).ok);
  EXPECT_EQ(Comm("NTNOSUCH", "").error, "NCB9001 Unknown transaction.");
  EXPECT_EQ(Comm("NTMDFLGN", "[NTMDFLGNX]\r\nLGNNAM=alice ;NEWLGN=bob ;\r\n", 2002).error,
            "NCB1003 The login name is taken.");
  // The name in this request exists in the fixture, yet it is answered as unknown: a rename
  // applies only to the session's own user.
  EXPECT_EQ(Comm("NTMDFLGN", "[NTMDFLGNX]\r\nLGNNAM=bob ;NEWLGN=zed ;\r\n", 2002).error,
            "NCB1002 Unknown login name.");
  EXPECT_EQ(Comm("NTMDFPWD", "[NTMDFPWDX]\r\nLGNNAM=alice ;LGNPWD=bad ;NEWPWD=n ;\r\n", 2002).error,
            "NCB1001 Wrong login name or password.");

  // What the user changes stays with the bank until the fixture is loaded again.
  ASSERT_TRUE(
      Comm("NTMDFPWD", "[NTMDFPWDX]\r\nLGNNAM=alice ;LGNPWD=12345678 ;NEWPWD=87654321 ;\r\n", 2002).ok);
  // The password change and the rename stay in the loaded bank, so the new name needs the new
  // password, and the old name is gone.
  ASSERT_TRUE(Comm("NTMDFLGN", "[NTMDFLGNX]\r\nLGNNAM=alice ;NEWLGN=alicia ;\r\n", 2002).ok);
  EXPECT_FALSE(Comm("NTUSRLGN", LoginRequest("alicia", "12345678")).ok);
  EXPECT_NE(Comm("NTUSRLGN", LoginRequest("alicia", "87654321")).reply.find("USRNBR=U0001"),
            std::string::npos);
  EXPECT_EQ(Comm("NTUSRLGN", LoginRequest("alice", "87654321")).error, "NCB1002 Unknown login name.");
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

TEST_F(BankTest, BindsACardToALoginName) {
  ASSERT_TRUE(Open());
  const Answer bound = CertLogin("CARD01", kCard01Cert, "bob", "secret");
  ASSERT_TRUE(bound.ok) << bound.error;
  EXPECT_NE(bound.reply.find("USRNBR=U0002"), std::string::npos);
  // The newest record is the reply buffer's return, so the login is one before it. The certificate
  // was recorded by its length, tail after the NUL included.
  EXPECT_EQ(lib_.CallField(lib_.CallCount() - 2, "CERT"), kCard01Cert);  // by its length; then 5

  EXPECT_EQ(CertLogin("CARD01", kCard01Cert, "alice", "12345678").error.substr(0, 7), "NCB3101");
  EXPECT_EQ(SetRelation("CARD01", kCard01Cert, "alice", "bad").error,
            "NCB1001 Wrong login name or password.");
  // A successful binding sets the user's state to F, and card login then works for that name.
  EXPECT_EQ(SetRelation("CARD01", kCard01Cert, "alice", "12345678").reply,
            "[NTSETRLTZ]\r\nAUTSTS=F ;LGNNAM=alice ;USRNAM=Alice ;\r\n");
  EXPECT_TRUE(CertLogin("CARD01", kCard01Cert, "alice", "12345678").ok);

  // A user whose binding waits for approval stays unbound.
  EXPECT_EQ(SetRelation("CARD01", kCard01Cert, "carol", "pw").reply,
            "[NTSETRLTZ]\r\nAUTSTS=A ;LGNNAM=carol ;USRNAM=Carol ;\r\n");
  EXPECT_EQ(CertLogin("CARD01", kCard01Cert, "carol", "pw").error.substr(0, 7), "NCB3101");

  // One LGNNAM line is written for each user bound to the card. A card with none gives only the
  // section header.
  const Answer names = Comm("NTRTVNIC", "[NTRTVNICX]\r\nICCNBR=CARD01 ;\r\n", 2005);
  EXPECT_EQ(names.reply, "[NTRTVNICY]\r\nLGNNAM=alice ;\r\nLGNNAM=bob ;\r\n");
  EXPECT_EQ(Comm("NTRTVNIC", "[NTRTVNICX]\r\nICCNBR=CARD02 ;\r\n", 2005).reply, "[NTRTVNICY]\r\n");
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

TEST_F(BankTest, ScriptedFaultsReachTheCaller) {
  struct Case {
    const char* fault;
    bool ok;
    const char* reply;
    const char* error;
  };
  const std::string login = LoginRequest("alice", "12345678");
  // ORD picks the ordinal a fault hits. KEY narrows it to one transaction code, so the NTOTHER
  // case never fires. ERROR without TEXT leaves the error empty. SHORT with CUT=15 keeps 15 bytes:
  // "[NTUSRLGNZ]" is 11, CRLF 2 and "LG" 2. HOLD with DELAY=0 returns at once and answers
  // normally.
  const Case cases[] = {
      {"ORD=22 ;FAULT=NOCONN ;", false, "", "NCB0101 Cannot connect to the server."},
      {"ORD=22 ;FAULT=TIMEOUT ;DELAY=0 ;", false, "", "NCB0102 The server did not answer in time."},
      {"ORD=22 ;KEY=NTUSRLGN ;FAULT=ERROR ;TEXT=NCB1234 服务器忙 ;", false, "", "NCB1234 服务器忙"},
      {"ORD=22 ;FAULT=ERROR ;", false, "", ""},
      {"ORD=22 ;FAULT=SHORT ;CUT=15 ;", true, "[NTUSRLGNZ]\r\nLG", ""},
      {"ORD=22 ;KEY=NTUSRLGN ;FAULT=HOLD ;DELAY=0 ;", true, "[NTUSRLGNZ]\r\nLGNNAM=alice ;", ""},
      {"ORD=22 ;KEY=NTOTHER ;FAULT=ERROR ;TEXT=x ;", true, "[NTUSRLGNZ]\r\nLGNNAM=alice ;", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    lib_.Reset();
    ASSERT_TRUE(Open());
    std::string error;
    // TIMES=1 is appended to each case, so exactly one call meets the fault.
    ASSERT_TRUE(lib_.FailNext(std::string(c.fault) + "TIMES=1 ;", &error)) << error;
    const Answer answer = Comm("NTUSRLGN", login);
    EXPECT_EQ(answer.ok, c.ok);
    EXPECT_EQ(answer.reply.substr(0, std::strlen(c.reply)), c.reply);
    // Error text comes back GBK-encoded, which leaves ASCII unchanged.
    EXPECT_EQ(answer.error, platform::GbkText(c.error));
    EXPECT_TRUE(Comm("NTUSRLGN", login).ok);  // TIMES=1: the fault is used up
  }

  // A fault without TIMES hits every call; NULL answers success without a buffer.
  lib_.Reset();
  ASSERT_TRUE(Open());
  ASSERT_TRUE(lib_.FailNext("ORD=22 ;FAULT=NULL ;"));
  for (int i = 0; i < 2; ++i) {
    // The reply pointer starts non-null, so a null result shows that the NULL fault wrote it.
    char* reply = reinterpret_cast<char*>(1);
    char err[256] = {};
    EXPECT_TRUE(lib_.pComm(2000, "NTUSRLGN", login.c_str(), &reply, err, false));
    EXPECT_EQ(reply, nullptr);
  }
  // No connection at the session's opening, with the fixture's text when it has one.
  lib_.Reset();
  // The fault is keyed on the address, so opening another address works and only the bank's
  // address fails. The fixture has no TEXT here, so the standard text is returned.
  ASSERT_TRUE(lib_.FailNext("ORD=1 ;KEY=bank.test:80 ;FAULT=NOCONN ;"));
  std::string error;
  EXPECT_TRUE(Open("APPNAM=App ;URL=other.test:80"));
  lib_.pUninitCom();
  EXPECT_FALSE(Open("APPNAM=App ;URL=bank.test:80", &error));
  EXPECT_EQ(error, "NCB0101 Cannot connect to the server.");
  EXPECT_EQ(Comm("NTUSRLGN", login).error, "NCB0000 No session is open.");
  // An unknown FAULT is rejected when it is armed, and the error lists the accepted kinds.
  EXPECT_FALSE(lib_.FailNext("ORD=22 ;FAULT=BOOM ;", &error));
  EXPECT_EQ(error, "FAULT is not NOCONN, TIMEOUT, ERROR, SHORT, NULL or HOLD: BOOM");
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

TEST_F(BankTest, HeldCallWaitsUntilReleasedWhileOthersAreServed) {
  // HOLD with no DELAY blocks the opening in the other thread until Release. The loop waits until
  // the hold has begun.
  ASSERT_TRUE(lib_.FailNext("ORD=1 ;FAULT=HOLD ;TIMES=1 ;"));
  bool opened = false;
  std::thread opener([&] { opened = Open(); });
  while (lib_.HeldCalls() == 0) std::this_thread::yield();

  char* reply = nullptr;
  // A call on this thread is answered while the other one is held, so a hold does not block the
  // library.
  EXPECT_EQ(lib_.pRequestUrl("https://bank.test/hosts", "PROXYAUTO", &reply),
            0);  // not blocked by the held call
  lib_.pFreeBuffer(reply);
  lib_.Release();
  opener.join();
  EXPECT_TRUE(opened);
  EXPECT_EQ(lib_.HeldCalls(), 0);

  // A time-out without a delay waits for the release too, then fails.
  ASSERT_TRUE(lib_.FailNext("ORD=7 ;FAULT=TIMEOUT ;TIMES=1 ;"));
  char err[256] = {};
  bool probed = true;
  std::thread prober([&] { probed = lib_.pTestCom(" ", 1, err); });
  while (lib_.HeldCalls() == 0) std::this_thread::yield();
  lib_.Release();
  prober.join();
  EXPECT_FALSE(probed);
  EXPECT_STREQ(err, "NCB0102 The server did not answer in time.");
}

// A thread with no session is told it is unbound. Binding to thread id 0 is refused, and binding
// to the session's owning thread lets the probe succeed.
TEST_F(BankTest, ThreadsUseTheSessionOnceBoundToItsOwner) {
  ASSERT_TRUE(Open());
  const uint32_t owner = platform::GetCurrentThreadId();
  std::string unbound, bound, refused;
  std::thread other([&] {
    char err[256] = {};
    lib_.pTestCom(" ", 1, err);
    unbound = err;
    char err128[128] = {};
    EXPECT_FALSE(lib_.pInitThreadGlobalData(0, err128));
    refused = err128;
    ASSERT_TRUE(lib_.pInitThreadGlobalData(owner, err128)) << err128;
    bound = lib_.pTestCom(" ", 1, err) ? "ok" : err;
  });
  other.join();
  EXPECT_EQ(unbound, "NCB0009 The thread is not bound to the session.");
  EXPECT_EQ(refused, "NCB0008 No such thread.");
  EXPECT_EQ(bound, "ok");
}

// Each thread that opens a session holds its own: its user, its logout and its closing touch no
// other thread's session; a thread bound to another uses whatever session that thread has.
TEST_F(BankTest, EachThreadThatOpensHoldsASessionOfItsOwn) {
  const auto user = [this] { return Comm("NTQRYACC", "[NTQRYACCX]\r\nACCNBR=1 ;\r\n", 3000); };
  const auto probe = [this] {
    char err[256] = {};
    return lib_.pTestCom(" ", 1, err) ? std::string("ok") : std::string(err);
  };
  // Each Run executes on the same worker thread, and the captured results are read after Run
  // returns.
  testsupport::CallThread other, bound;
  uint32_t otherId = 0;
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Comm("NTUSRLGN", LoginRequest("alice", "12345678")).ok);
  Answer otherUser, otherLogin;
  other.Run([&] {
    otherId = platform::GetCurrentThreadId();
    EXPECT_EQ(probe(), "NCB0009 The thread is not bound to the session.");  // none of its own yet
    EXPECT_TRUE(Open());
    otherLogin = Comm("NTUSRLGN", LoginRequest("bob", "secret"));
    otherUser = user();
  });
  EXPECT_TRUE(otherLogin.ok) << otherLogin.error;
  // The other thread's session has its own user (U0002), while this thread stays logged in as
  // U0001.
  EXPECT_EQ(otherUser.reply, "[NTQRYACCZ]\r\nACCNBR=1 ;USRNBR=U0002 ;\r\n");
  EXPECT_EQ(user().reply, "[NTQRYACCZ]\r\nACCNBR=1 ;USRNBR=U0001 ;\r\n");

  // A failed opening ends only the opener's session; the other's logout and closing only its own.
  other.Run([&] { EXPECT_FALSE(Open("APPNAM=App")); });
  EXPECT_EQ(probe(), "ok");
  // The worker's logout and close leave this thread's login (U0001) in place.
  other.Run([&] {
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Comm("NTUSRLGN", LoginRequest("bob", "secret")).ok);
    EXPECT_TRUE(Comm("NTUSREXT", "", 2001).ok);
    otherUser = user();
    lib_.pUninitCom();
  });
  EXPECT_EQ(otherUser.error, "NCB0003 The user has not logged in.");
  EXPECT_EQ(user().reply, "[NTQRYACCZ]\r\nACCNBR=1 ;USRNBR=U0001 ;\r\n");

  // Bound to a thread whose session is closed: none, until that thread opens again.
  std::string closed, reopened;
  // A thread bound to a thread whose session is closed gets NCB0000, not NCB0009. Once that thread
  // reopens, the binding serves again.
  bound.Run([&] {
    char err[128] = {};
    EXPECT_TRUE(lib_.pInitThreadGlobalData(otherId, err)) << err;
    closed = probe();
  });
  EXPECT_EQ(closed, "NCB0000 No session is open.");
  other.Run([&] { EXPECT_TRUE(Open()); });
  bound.Run([&] { reopened = probe(); });
  EXPECT_EQ(reopened, "ok");
  // Closing this thread's session leaves the bound thread's access to the other session alone.
  // This thread, with no session and no binding, is then told it is unbound.
  lib_.pUninitCom();
  bound.Run([&] { reopened = probe(); });
  EXPECT_EQ(reopened, "ok");  // this thread's closing leaves the other's
  EXPECT_EQ(probe(), "NCB0009 The thread is not bound to the session.");
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

// A binding ends with the session it binds to, closed or failed to open again: the bound thread
// is then bound to nothing, also when that thread opens a new session. So the bindings of the
// keep-alive threads of many sessions do not pile up in the bank.
TEST_F(BankTest, ABindingEndsWithTheSessionItBindsTo) {
  const auto probe = [this] {
    char err[256] = {};
    return lib_.pTestCom(" ", 1, err) ? std::string("ok") : std::string(err);
  };
  const std::string unbound = "NCB0009 The thread is not bound to the session.";
  testsupport::CallThread other, bound;
  uint32_t otherId = 0;
  // This thread's own session is opened first, and the probes expect a bound-to-nothing thread to
  // get NCB0009.
  ASSERT_TRUE(Open());  // a session of this thread: a thread bound to nothing is told so
  other.Run([&] {
    otherId = platform::GetCurrentThreadId();
    EXPECT_TRUE(Open());
  });
  // Both ways of ending the other session end the binding, and reopening does not restore it. The
  // bound thread has to bind again.
  for (const char* end : {"closed", "failed opening"}) {
    SCOPED_TRACE(end);
    std::string answer;
    bound.Run([&] {
      char err[128] = {};
      EXPECT_TRUE(lib_.pInitThreadGlobalData(otherId, err)) << err;
      answer = probe();
    });
    EXPECT_EQ(answer, "ok");
    other.Run([&] {
      if (std::string(end) == "closed") {
        lib_.pUninitCom();
      } else {
        EXPECT_FALSE(Open("APPNAM=App"));
      }
    });
    bound.Run([&] { answer = probe(); });
    EXPECT_EQ(answer, unbound);
    other.Run([&] { EXPECT_TRUE(Open()); });
    bound.Run([&] { answer = probe(); });
    EXPECT_EQ(answer, unbound);
  }
}

// A user logged in on two sessions and renamed in one goes on under the new name in both.
TEST_F(BankTest, ARenameReachesEverySessionOfTheUser) {
  testsupport::CallThread other;
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Comm("NTUSRLGN", LoginRequest("alice", "12345678")).ok);
  other.Run([&] {
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Comm("NTUSRLGN", LoginRequest("alice", "12345678")).ok);
  });
  ASSERT_TRUE(Comm("NTMDFLGN", "[NTMDFLGNX]\r\nLGNNAM=alice ;NEWLGN=alicia ;\r\n", 2002).ok);
  Answer changed;
  other.Run([&] {
    changed = Comm("NTMDFPWD", "[NTMDFPWDX]\r\nLGNNAM=alicia ;LGNPWD=12345678 ;NEWPWD=87654321 ;\r\n", 2002);
    lib_.pUninitCom();
  });
  EXPECT_TRUE(changed.ok) << changed.error;
  EXPECT_EQ(Comm("NTQRYACC", "[NTQRYACCX]\r\nACCNBR=1 ;\r\n", 3000).reply,
            "[NTQRYACCZ]\r\nACCNBR=1 ;USRNBR=U0001 ;\r\n");
}

TEST_F(BankTest, ErrorTextsFitTheSmallestErrorBuffer) {
  // 300 bytes of GBK after an 8-byte code: cut to at most 127 bytes on a whole character.
  std::string text = "NCB0001 ";
  // Each pass adds three characters of two GBK bytes each: 50 × 3 × 2 = 300 bytes after the 8-byte
  // code.
  for (int i = 0; i < 50; ++i) text += "错误信";
  ASSERT_TRUE(lib_.FailNext("ORD=1 ;FAULT=ERROR ;TEXT=" + text + " ;"));
  char err[256];
  // Filling the buffer with 'x' shows how far the library wrote.
  std::memset(err, 'x', sizeof err);
  EXPECT_FALSE(lib_.pInitCom(nullptr, false, "URL=bank.test:80", err));
  const size_t length = std::strlen(err);
  // 8 + 59 × 2 = 126 bytes. The 60th character would need bytes 127 and 128, past the 127-byte
  // bound, so the cut falls on a whole character.
  EXPECT_EQ(length, 126u);  // 8 + 59 characters of two bytes; the 60th would need byte 128
  EXPECT_EQ(std::string(err, length), platform::GbkText(text).substr(0, 126));
  EXPECT_EQ(err[length + 1], 'x');  // nothing written past the NUL
}

TEST_F(BankTest, RecordsEveryCall) {
  ASSERT_EQ(lib_.CallCount(), 0);
  ASSERT_TRUE(Open());
  Comm("NTUSRLGN", LoginRequest("alice", "wrong"));
  // Opening is call 0 with RESULT 1. The failed login is call 1. Returning its null reply is call
  // 2, with RESULT "null".
  ASSERT_EQ(lib_.CallCount(), 3);  // 1, 22, and 5 for the (null) reply given back
  EXPECT_EQ(lib_.CallField(0, "ORD"), "1");
  EXPECT_EQ(lib_.CallField(0, "THREAD"), std::to_string(platform::GetCurrentThreadId()));
  EXPECT_EQ(lib_.CallField(0, "RESULT"), "1");
  EXPECT_EQ(lib_.CallField(1, "ORD"), "22");
  EXPECT_EQ(lib_.CallField(1, "KIND"), "2000");
  EXPECT_EQ(lib_.CallField(1, "CODE"), "NTUSRLGN");
  EXPECT_EQ(lib_.CallField(1, "REQUEST"), LoginRequest("alice", "wrong"));
  EXPECT_EQ(lib_.CallField(1, "FLAG"), "0");
  EXPECT_EQ(lib_.CallField(1, "RESULT"), "0");
  EXPECT_EQ(lib_.CallField(1, "ERROR"), "NCB1001 Wrong login name or password.");
  EXPECT_EQ(lib_.CallField(2, "RESULT"), "null");
  // A failed transaction records no REPLY field, and an index past the last call has no fields.
  EXPECT_EQ(lib_.CallField(1, "REPLY"), std::nullopt);
  EXPECT_EQ(lib_.CallField(3, "ORD"), std::nullopt);
  lib_.Reset();
  EXPECT_EQ(lib_.CallCount(), 0);
}

// A call of one field, its value moved in: the large replies below are not copied on the way.
qvcom::Call OneField(const char* name, std::string value) {
  qvcom::Call call;
  call.emplace(name, std::move(value));
  return call;
}

TEST(QVComCallRecord, KeepsTheNewestCallsAndCountsThemAll) {
  using qvcom::CallRecord;
  CallRecord record;
  // Indexes count every call ever added, so after kKeptCalls + 5 calls, indexes 0 to 4 are
  // forgotten and 5 is the oldest kept.
  for (size_t i = 0; i < CallRecord::kKeptCalls + 5; ++i) record.Add({{"ORD", std::to_string(i)}});
  EXPECT_EQ(record.Count(), CallRecord::kKeptCalls + 5);
  EXPECT_EQ(record.Field(4, "ORD"), std::nullopt);  // forgotten
  EXPECT_EQ(record.Field(5, "ORD"), "5");
  EXPECT_EQ(record.Field(CallRecord::kKeptCalls + 4, "ORD"), std::to_string(CallRecord::kKeptCalls + 4));

  // Large replies are kept only up to the byte bound; the newest stays whatever its size.
  const std::string reply(CallRecord::kKeptBytes / 4, 'r');  // three fit, four do not
  for (int i = 0; i < 4; ++i) record.Add(OneField("REPLY", reply));
  const size_t last = record.Count() - 1;
  EXPECT_EQ(record.Field(last, "REPLY"), reply);
  EXPECT_EQ(record.Field(last - 2, "REPLY"), reply);
  EXPECT_EQ(record.Field(last - 3, "REPLY"), std::nullopt);
  // A reply larger than the whole bound is still kept as the newest, and the one before loses its
  // REPLY.
  record.Add(OneField("REPLY", std::string(CallRecord::kKeptBytes + 1, 'x')));
  EXPECT_EQ(record.Field(record.Count() - 1, "REPLY")->size(), CallRecord::kKeptBytes + 1);
  EXPECT_EQ(record.Field(record.Count() - 2, "REPLY"), std::nullopt);

  // Clear sets the count back to zero, so indexes start at 0 again.
  record.Clear();
  EXPECT_EQ(record.Count(), 0);
  record.Add({{"ORD", "1"}});
  EXPECT_EQ(record.Field(0, "ORD"), "1");
}

TEST_F(BankTest, CountsBuffersNotGivenBack) {
  ASSERT_TRUE(Open());
  char* file = nullptr;
  int length = 0;
  char err[256] = {};
  ASSERT_TRUE(lib_.pGetFile("notes.txt", &file, &length, false, err)) << err;
  EXPECT_EQ(std::string(file, static_cast<size_t>(length)), kNotes);
  char** files = nullptr;
  ASSERT_TRUE(lib_.pReadSvrFiles("notes.txt ;flddef.ini", &files, err)) << err;
  // GetFile's buffer and the file array count as one outstanding buffer each.
  EXPECT_EQ(lib_.OutstandingBuffers(), 2);

  char foreign[4] = {};
  // A pointer the library never gave out is recorded as unknown and not freed.
  lib_.pFreeBuffer(foreign);  // not the library's: left alone
  EXPECT_EQ(LastCall("RESULT"), "unknown");
  // An array handed to the single-buffer entry is recorded as the wrong kind and kept.
  lib_.pFreeBuffer(files);  // an array goes back through 28
  EXPECT_EQ(LastCall("RESULT"), "wrong kind");
  EXPECT_EQ(lib_.OutstandingBuffers(), 2);

  lib_.pFreeBuffer(file);
  EXPECT_EQ(LastCall("RESULT"), "freed");
  // A count that differs from the array's still frees the array, and the mismatch is recorded as
  // the error.
  lib_.pFreeSvrFiles(files, 3);
  EXPECT_EQ(LastCall("RESULT"), "freed");
  EXPECT_EQ(LastCall("ERROR"), "count differs from the array's");
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

TEST_F(BankTest, OffersFilesCertificatesAndAddresses) {
  ASSERT_TRUE(Open());
  char err[256] = {};
  // Copies length bytes, or "<null>" for a null buffer, and then gives the buffer back.
  auto take = [&](char* buffer, int length) {
    std::string bytes = buffer == nullptr ? "<null>" : std::string(buffer, static_cast<size_t>(length));
    lib_.pFreeBuffer(buffer);
    return bytes;
  };

  char** files = nullptr;
  ASSERT_TRUE(lib_.pReadSvrFiles("flddef.ini ;notes.txt", &files, err)) << err;
  EXPECT_STREQ(files[0], "[FLD]\r\n");
  // Files come back as C strings, so the notes stop at their NUL.
  EXPECT_STREQ(files[1], "note");
  lib_.pFreeSvrFiles(files, 2);
  // One missing name fails the whole read, and the error names that file.
  EXPECT_FALSE(lib_.pReadSvrFiles("flddef.ini ;nope.ini", &files, err));
  EXPECT_STREQ(err, "NCB2002 No such file. nope.ini");

  char* p = nullptr;
  int length = 0;
  ASSERT_TRUE(lib_.pGetCert("CARD01", &p, &length, err)) << err;
  EXPECT_EQ(take(p, length), kCard01Cert);
  // CARD02 has no CERT entry, so there is no certificate file.
  EXPECT_FALSE(lib_.pGetCert("CARD02", &p, &length, err));
  EXPECT_STREQ(err, "NCB2002 No such file.");
  char *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
  int l1 = 0, l2 = 0, l3 = 0;
  ASSERT_TRUE(lib_.pGetDoubleCert("CARD01", &p1, &l1, &p2, &l2, &p3, &l3, err)) << err;
  EXPECT_EQ(take(p1, l1) + "|" + take(p2, l2) + "|" + take(p3, l3), "SIGN|ENC|KEY");

  char answer[256] = {};
  // The answer is the card's STATE from the fixture.
  ASSERT_TRUE(lib_.pNeedRenewCert("CARD01", "", 0, answer, err)) << err;
  EXPECT_STREQ(answer, "FRMINIDNL");
  // A renewal of length 0 is refused. One with data is recorded as DATA and moves the card's state
  // on.
  EXPECT_FALSE(lib_.pRenewCert("CARD01", kCard01Cert.data(), 18, 0, "", err));
  EXPECT_STREQ(err, "NCB3003 The renewal request is empty.");
  ASSERT_TRUE(lib_.pRenewCert("CARD01", kCard01Cert.data(), 18, 3, "REQ", err)) << err;
  EXPECT_EQ(LastCall("DATA"), "REQ");
  ASSERT_TRUE(lib_.pNeedRenewCert("CARD01", "", 0, answer, err));
  EXPECT_STREQ(answer, "FRMINIUPT");
  // CARD02 has no STATE and answers FRMINIFIN.
  ASSERT_TRUE(lib_.pNeedRenewCert("CARD02", "", 0, answer, err));
  EXPECT_STREQ(answer, "FRMINIFIN");

  struct Address {
    const char* url;
    int status;
    std::string reply;
  };
  // The hosts address answers status 0 with its reply file. The down address answers its scripted
  // STATUS and TEXT. An address not in the fixture answers 404 with a fixed text.
  const Address addresses[] = {
      {"https://bank.test/hosts", 0, platform::GbkText("host=bank.test:80 ;name=主站\r\n")},
      {"http://bank.test/down", 503, platform::GbkText("NCB0503 维护中")},
      {"http://bank.test/none", 404, "NCB0404 No such address."},
  };
  for (const Address& address : addresses) {
    char* reply = nullptr;
    EXPECT_EQ(lib_.pRequestUrl(address.url, "NONEPROXY", &reply), address.status) << address.url;
    EXPECT_EQ(LastCall("PROXY"), "NONEPROXY");
    EXPECT_EQ(take(reply, reply == nullptr ? 0 : static_cast<int>(std::strlen(reply))), address.reply);
  }
  // HttpCom returns the reply on success. For a non-zero status it fails and puts the text into
  // the error buffer.
  ASSERT_TRUE(lib_.pHttpCom(1, "https://bank.test/hosts", "a", "b", 0, 0, &p, &length, err));
  EXPECT_EQ(take(p, length), platform::GbkText("host=bank.test:80 ;name=主站\r\n"));
  EXPECT_FALSE(lib_.pHttpCom(1, "http://bank.test/down", "a", "b", 0, 0, &p, &length, err));
  EXPECT_EQ(err, platform::GbkText("NCB0503 维护中"));

  const std::string data = "A=1 ;B=2\r\nC=3 ;junk\nD=";
  // Pairs are gathered from every line and joined with " ;". A piece without '=' such as "junk" is
  // dropped, and "D=" is kept with its empty value.
  ASSERT_EQ(lib_.pDataToProperty(data.c_str(), static_cast<int>(data.size()), "", &p), 0);
  EXPECT_STREQ(p, "A=1 ;B=2 ;C=3 ;D=");
  lib_.pFreeBuffer(p);
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

TEST_F(BankTest, AnswersTransactionsThroughEveryTransactionEntry) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Comm("NTUSRLGN", LoginRequest("bob", "secret")).ok);
  const std::string request = "[NTQRYACCX]\r\nACCNBR=77 ;\r\n";
  const std::string expected = "[NTQRYACCZ]\r\nACCNBR=77 ;USRNBR=U0002 ;\r\n";
  char err[256] = {};
  char* p = nullptr;
  int length = 0;

  // pCom takes the request with an explicit length and returns the reply with its length.
  ASSERT_TRUE(lib_.pCom(3000, "NTQRYACC", request.data(), static_cast<int>(request.size()), &p, &length, err))
      << err;
  EXPECT_EQ(std::string(p, static_cast<size_t>(length)), expected);
  lib_.pFreeBuffer(p);
  ASSERT_TRUE(lib_.pCofaceCom(3000, "NTQRYACC", request.c_str(), "extra", &p, err)) << err;
  EXPECT_EQ(std::string(p), expected);
  // pCofaceCom records its extra argument as EXTRA.
  EXPECT_EQ(LastCall("EXTRA"), "extra");
  lib_.pFreeBuffer(p);
  ASSERT_TRUE(lib_.pCommString(3000, "NTQRYACC", request.c_str(), &p, &length, err)) << err;
  EXPECT_EQ(std::string(p, static_cast<size_t>(length)), expected);
  lib_.pFreeBuffer(p);

  // Replies set by test control go out byte for byte.
  lib_.SetReply("NTQRYACC", std::string("[X]\r\nA=1 ;\0tail", 15));
  ASSERT_TRUE(lib_.pCommString(3000, "NTQRYACC", request.c_str(), &p, &length, err));
  EXPECT_EQ(std::string(p, static_cast<size_t>(length)), std::string("[X]\r\nA=1 ;\0tail", 15));
  lib_.pFreeBuffer(p);
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

TEST_F(BankTest, BrokenFixtureAnswersWithItsFault) {
  WriteFile(dir_.path() / "bank.txt", "[USERS]\nLGNNAM=x ;\n");
  std::string error;
  EXPECT_FALSE(lib_.SetFixture(dir_.path().string(), &error));
  // The error names the file, the section and the record number.
  EXPECT_EQ(error, "bank fixture: bank.txt: [USERS] record 1: no LGNPWD");
  std::string openError;
  // A later opening fails with the same text as the failed load.
  EXPECT_FALSE(Open("URL=bank.test:80", &openError));
  EXPECT_EQ(openError, error);
}

TEST(QVComInstallation, ReadsTheBankOfTheInstallationItWasLoadedFrom) {
  testsupport::TempDir install;
  fs::create_directories(install.path() / "bin");
  fs::copy_file(QVCOM_LIBRARY, install.path() / "bin" / "QVCom.so");
  WriteBank(install.path() / "bank");
  // QV_BANK is unset, so the library reads the bank folder that sits beside its own bin folder.
  testsupport::EnvScope noSetting("QV_BANK", nullptr);

  const BankLibrary library((install.path() / "bin" / "QVCom.so").string());
  char err[256] = {};
  ASSERT_TRUE(library.pInitCom(nullptr, false, "URL=bank.test:80", err)) << err;
  // A property download is refused before a login.
  EXPECT_FALSE(library.pDownloadProp(err));  // only for a logged-in user
  EXPECT_STREQ(err, "NCB0003 The user has not logged in.");
  ASSERT_TRUE(Transact(library, 2000, "NTUSRLGN", LoginRequest("alice", "12345678")).ok);
  ASSERT_TRUE(library.pDownloadProp(err)) << err;
  std::string copied;
  // Only FILES records with PROP=Y are copied into SysProp. Reading with >> stops at whitespace,
  // so "[FLD]" is all that is compared.
  std::ifstream(install.path() / "SysProp" / "flddef.ini", std::ios::binary) >> copied;
  EXPECT_EQ(copied, "[FLD]");
  EXPECT_FALSE(fs::exists(install.path() / "SysProp" / "notes.txt"));  // not a property file

  // A file that already holds the bank's bytes is not written again; a changed one is.
  const fs::path prop = install.path() / "SysProp" / "flddef.ini";
  struct stat before {};
  ASSERT_EQ(stat(prop.c_str(), &before), 0);
  ASSERT_TRUE(library.pDownloadProp(err)) << err;
  struct stat after {};
  ASSERT_EQ(stat(prop.c_str(), &after), 0);
  // An unchanged inode shows the matching file was not replaced.
  EXPECT_EQ(after.st_ino, before.st_ino);
  WriteFile(prop, "[FLD]\r\nEDITED=1\r\n");
  ASSERT_TRUE(library.pDownloadProp(err)) << err;
  std::ifstream in(prop, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[FLD]\r\n");

  // The setting names another fixture folder.
  testsupport::TempDir other;
  WriteFile(other.path() / "bank.txt", "[USERS]\nLGNNAM=zoe ;LGNPWD=z ;\n");
  testsupport::EnvScope setting("QV_BANK", other.path().string().c_str());
  // With QV_BANK set, Reset loads the named folder, and its user can log in.
  library.Reset();
  ASSERT_TRUE(library.pInitCom(nullptr, false, "URL=bank.test:80", err)) << err;
  EXPECT_TRUE(Transact(library, 2000, "NTUSRLGN", LoginRequest("zoe", "z")).ok);
  testsupport::FixedClock clock(1234567);  // a bank without TIME follows the local clock
  int64_t serverMs = 0;
  ASSERT_TRUE(library.pGetSvrDateTime(&serverMs));
  // This bank has no TIME, so the server time is the fake clock's 1234567 ms.
  EXPECT_EQ(serverMs, 1234567);
  EXPECT_EQ(library.OutstandingBuffers(), 0);
}

TEST_F(BankTest, SampleInstallationsBankAnswersTheLoginRoads) {
  std::string error;
  ASSERT_TRUE(lib_.SetFixture(QVCOM_SAMPLE_FIXTURE, &error)) << error;
  char err[128] = {};
  // Passing true to pInitCom is the card-login opening.
  ASSERT_TRUE(lib_.pInitCom(nullptr, true, "APPNAM=QVDemo ;URL=demo.quorvane.test:80", err)) << err;

  const Answer names = Comm("NTRTVNIC", "[NTRTVNICX]\r\nICCNBR=6229000000000001 ;\r\n", 2005);
  EXPECT_EQ(names.reply, "[NTRTVNICY]\r\nLGNNAM=carddemo ;\r\n");
  // The sample card takes any certificate bytes, and its reply holds more than one section.
  const Answer card = CertLogin("6229000000000001", "any certificate", "carddemo", "31415926");
  ASSERT_TRUE(card.ok) << card.error;
  EXPECT_NE(card.reply.find("USRNBR=U0002 ;"), std::string::npos);
  EXPECT_NE(card.reply.find("[NTCORINFY]\r\nCORNAM=" + platform::GbkText("演示企业") +
                            " ;CORTYP=G ;RELNBR=R0001 ;\r\n"),
            std::string::npos);
  EXPECT_TRUE(Comm("NTUSREXT", "", 2001).ok);

  // The sample fixture's error texts come back GBK-encoded.
  EXPECT_EQ(Comm("NTUSRLGN", LoginRequest("demo", "demo")).error,
            platform::GbkText("NCB1001 用户名或密码错误"));
  EXPECT_EQ(CertLogin("6229000000000001", "c", "demo", "31415926").error,
            platform::GbkText("NCB3101 证书卡未关联"));
  const Answer login = Comm("NTUSRLGN", LoginRequest("demo", "31415926"));
  ASSERT_TRUE(login.ok) << login.error;
  // A password login to the sample bank answers with all four sections.
  for (const char* section : {"[NTCORINFY]", "[NTMCHUSRZ]", "[NTUSRAUTY]", "[NTUSRLGNZ]"}) {
    EXPECT_NE(login.reply.find(section), std::string::npos) << section;
  }
  EXPECT_NE(login.reply.find("USRNAM=" + platform::GbkText("演示用户") + " ;USRNBR=U0001 ;"),
            std::string::npos);

  char* reply = nullptr;
  // The sample's host list is returned GBK-encoded with status 0.
  EXPECT_EQ(lib_.pRequestUrl("https://demo.quorvane.test/hostlist", "PROXYAUTO", &reply), 0);
  EXPECT_EQ(std::string(reply), platform::GbkText("host=demo.quorvane.test:80 ;name=演示服务器\r\n"));
  lib_.pFreeBuffer(reply);
  EXPECT_EQ(lib_.OutstandingBuffers(), 0);
}

}  // namespace
