// Every fault the scripted bank can inject, at every entry point of QVCom that Login, SetAlive
// and Logout use, as the host reads it: each call answers a code it may give and, unless it is
// 0, a text that is not empty (but where the user has been told in a box already), terminated
// inside the host's error buffer. A bank's text reaches the host as sent; where the bank gives
// none, the step answers with a text of its own. One installation, each case a login cycle on
// it. Both editions.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "outside/qvcrypt/softcardmaker.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/qvbase_api.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/writefile.h"

namespace hostapi_test {
namespace {

constexpr char kServer[] = "demo.quorvane.test:80";
constexpr char kBankText[] = "NCB7001 银行拒绝了请求";

// The bank: the server clock two weeks before the end of the card's certificate (2027-03-15),
// so that a card login is offered the renewal; demo logs in with its password, carddemo with
// the card, cardbind with the card once the bank has bound it. The card's state asks for a
// renewal. When the bank offers the card a new certificate (old authority: one part, new:
// three), it takes no other on the card's calls.
std::string BankText(bool offersCertificate) {
  std::string text =
      "[BANK]\nCERTSYS=0 ;SPEED=12345 ;TIME=20270301093000 ;\n[USERS]\n"
      "LGNNAM=demo ;LGNPWD=31415926 ;USRNAM=Demo User ;USRNBR=U0001 ;USRTYP=A ;\n"
      "LGNNAM=carddemo ;LGNPWD=31415926 ;ICCNBR=6229000000000001 ;USRNAM=Card User ;USRNBR=U0002 ;USRTYP=A ;\n"
      "LGNNAM=cardbind ;LGNPWD=31415926 ;AUTSTS=F ;USRNAM=Bind User ;USRNBR=U0003 ;USRTYP=A ;\n"
      "[CARDS]\nICCNBR=6229000000000001 ;STATE=FRMINIDNL ;";
  if (offersCertificate) text += "CERT=issued.pem ;CERT1=issued.pem ;CERT2=enc.pem ;CERT3=enc.key ;";
  text += "\n[FILES]\n";
  for (const char* name : {"flddef.ini", "city.ini", "newcity.ini", "hostparam.ini", "newhostparam.ini",
                           "sysparam.ini", "financefmt.ini"}) {
    text += std::string("NAME=") + name + " ;PATH=prop/" + name + " ;PROP=Y ;\n";
  }
  return text;
}

// How a case logs in: which user, and what the card in the reader does.
enum class Road {
  kPassword,  // demo, no card in the reader
  kCard,      // carddemo with a new-authority card: the bank's state read, the renewal sent
  kBind,      // cardbind: the card bound at the bank, the login sent again
  kDownload,  // carddemo whose certificate does not load, old authority: one part downloaded
  kDownloadNewAuthority,  // the same, new authority: three parts
};

// The call whose answer a fault reaches.
enum class Reaches { kLogin, kSetAlive, kLogout };

// An entry point of QVCom as a road reaches it: the fault's KEY (empty: every call of the entry
// point), the call whose answer the fault reaches, and the step's own code that answers when the
// bank gives no text (none: the call answers 0 whatever the fault); whether the bank's text,
// where it gives one, passes to the host as sent (not from the server clock, which has no error
// text, nor from the probe, which answers BAS0015), and whether QVBaseV1's host reads the code
// before its literal too (coded: a code of the host API's own, not a login step's).
struct EntryPoint {
  int ordinal;
  const char* key;
  Road road;
  Reaches reaches;
  const char* ownCode;
  bool bankTextPasses = true;
  bool coded = false;
};

const EntryPoint kEntryPoints[] = {
    {1, "", Road::kPassword, Reaches::kLogin, "BAS0090"},                  // the session opened
    {8, "", Road::kPassword, Reaches::kLogin, "QVSM064", false},           // the server clock
    {22, "NTUSRLGN", Road::kPassword, Reaches::kLogin, "BAS0091"},         // the login
    {24, "", Road::kPassword, Reaches::kLogin, "BAS0095"},                 // the property download
    {29, "", Road::kPassword, Reaches::kLogin, nullptr},                   // the keep-alive thread's binding
    {7, "", Road::kPassword, Reaches::kSetAlive, "BAS0015", false, true},  // the probe
    {21, "", Road::kPassword, Reaches::kSetAlive, nullptr},                // the speed after it
    {22, "NTUSREXT", Road::kPassword, Reaches::kLogout, "BAS0098"},        // the logout
    {2, "", Road::kPassword, Reaches::kLogout, nullptr},                   // the session closed
    {22, "NTRTVNIC", Road::kCard, Reaches::kLogin, nullptr},               // the card's login names
    {15, "", Road::kCard, Reaches::kLogin, "BAS0092"},                     // the card login
    {30, "", Road::kCard, Reaches::kLogin, "BAS0096"},                     // the certificate's state
    {17, "", Road::kCard, Reaches::kLogin, "BAS0097"},                     // the renewal
    {16, "", Road::kBind, Reaches::kLogin, "QVSM069"},                     // the card's binding
    {14, "", Road::kDownload, Reaches::kLogin, "BAS0093"},                 // the certificate's download
    {31, "", Road::kDownloadNewAuthority, Reaches::kLogin, "BAS0093"},
};

// A fault as a record, and the bank's text it fails with (the fault's TEXT, else the bank's
// text of its error case); SHORT and NULL succeed, with a reply cut short or none at all.
struct Fault {
  const char* name;
  std::string record;
  std::string bankText;
  bool fails = true;
};

std::vector<Fault> Faults() {
  return {
      {"NOCONN", "FAULT=NOCONN ;", "NCB0101 Cannot connect to the server."},
      {"TIMEOUT", "FAULT=TIMEOUT ;DELAY=0 ;", "NCB0102 The server did not answer in time."},
      {"ERROR without a text", "FAULT=ERROR ;", ""},
      {"ERROR with a text", std::string("FAULT=ERROR ;TEXT=") + kBankText + " ;", platform::GbkText(kBankText)},
      {"SHORT", "FAULT=SHORT ;", "", false},
      {"NULL", "FAULT=NULL ;", "", false},
  };
}

// What a call answered, and whether its error text ended inside the buffer.
struct Reply {
  int code = 0;
  std::string err;
  bool terminated = false;
};

Reply Read(int code, const char (&err)[QVBASE_ERR_SIZE]) {
  Reply reply{code, "", false};
  const char* end = std::find(std::begin(err), std::end(err), '\0');
  reply.terminated = end != std::end(err);
  reply.err.assign(err, end);
  return reply;
}

Reply LoginAnswer(const std::string& params) {
  char err[QVBASE_ERR_SIZE];
  std::fill(std::begin(err), std::end(err), 'x');
  char* out = nullptr;
  int outLen = 0;
  const int code = Login(params.c_str(), &out, &outLen, err);
  if (out != nullptr) FreeBuffer(out, nullptr);
  return Read(code, err);
}

Reply ErrAnswer(QVBaseErrCall call) {
  char err[QVBASE_ERR_SIZE];
  std::fill(std::begin(err), std::end(err), 'x');
  const int code = call(err);
  return Read(code, err);
}

int LogoutCall(char* err) { return Logout(err); }
int SetAliveCall(char* err) { return SetAlive(err); }

class HostFaultTest : public HostApiTest {
 protected:
  // Every message box answered with OK (the renewal's question); those that tell the user
  // something (no question) counted.
  HostFaultTest() : ui_([this](const platform::UiRequest& request) {
    const auto* box = std::get_if<platform::MessageBoxCall>(&request);
    if (box != nullptr && (box->style & platform::MB_ICONQUESTION) == 0) ++notices_;
    return platform::UiAnswer{platform::IDOK, {}, 0};
  }) {
    platform::SetClock([now = platform::NowMs()] { return now; });
    install_.WithFolder("SysData").WithFolder("SysProp").WithBank(BankText(false));
    const std::string issued =
        qvcrypt::softcard::ReissueCert(qvcrypt_test::TestCa(), qvcrypt_test::Holder(), qvcrypt_test::HolderOptions())
            .certPem;
    testsupport::WriteFile(install_.BankFolder() + "/issued.pem", issued);
    testsupport::WriteFile(install_.BankFolder() + "/enc.pem", qvcrypt_test::OtherHolder().certPem);
    testsupport::WriteFile(install_.BankFolder() + "/enc.key", "encryption key data");
    testsupport::WriteFile(install_.Path("SysData/qv_chain.dat"), qvcrypt_test::TestCa().certPem);
    Bank::SetInstallation(install_.Folder().c_str());
    qvcrypt_test::Crypt().reset();
    Init();
    NameServer(kServer);
  }
  ~HostFaultTest() override {
    Bank::SetInstallation(nullptr);
    qvcrypt_test::Crypt().reset();
    platform::SetClock(nullptr);
  }

  // The bank as its fixture says, the card the road needs in the reader; the login's parameters.
  std::string Arrange(Road road) {
    const bool download = road == Road::kDownload || road == Road::kDownloadNewAuthority;
    install_.WithBank(BankText(download));
    Bank::Reset(install_.BankFolder());
    if (road == Road::kPassword) {
      qvcrypt_test::Crypt().setCardFolder("");
      return "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";
    }
    // A card is made anew only for the other authority: the roads that download install the
    // bank's certificate on it, but their certificate never loads.
    const bool newAuthority = road != Road::kDownload;
    if (cardAuthority_ != newAuthority) install_.WithCard(kCardNumber, kEightDigitPin, newAuthority);
    cardAuthority_ = newAuthority;
    qvcrypt_test::Crypt().setCardFolder(install_.CardFolder().c_str());
    if (download) qvcrypt_test::Crypt().failNext(13, "No certificate to load.");
    const char* user = road == Road::kBind ? "cardbind" : "carddemo";
    return std::string("LGNTYP=0 ;LGNNAM=") + user + " ;LGNPWD=31415926 ;ICCPWD=" + kEightDigitPin;
  }

  testsupport::ScriptedUi ui_;
  int notices_ = 0;
  std::optional<bool> cardAuthority_;  // whether the card in Card/ is of the new authority
};

// The answer a call may give: a code it documents, its text terminated inside the buffer, and
// a text unless the call succeeded or told the user in a box already.
void ExpectDocumented(const char* call, const Reply& reply, const std::set<int>& codes, bool told) {
  SCOPED_TRACE(call);
  EXPECT_TRUE(codes.count(reply.code)) << reply.code << " " << reply.err;
  EXPECT_TRUE(reply.terminated);
  if (reply.code == 0) {
    EXPECT_EQ(reply.err, "");
  } else if (!told) {
    EXPECT_FALSE(reply.err.empty()) << reply.code;
  }
}

TEST_F(HostFaultTest, EveryBankFaultAtEveryEntryPointGivesTheHostAText) {
  for (const EntryPoint& entry : kEntryPoints) {
    for (const Fault& fault : Faults()) {
      SCOPED_TRACE(testing::Message() << "ordinal " << entry.ordinal << " " << entry.key << ", " << fault.name);
      const std::string params = Arrange(entry.road);
      std::string record = "ORD=" + std::to_string(entry.ordinal) + " ;TIMES=1 ;" + fault.record;
      if (*entry.key != '\0') record += std::string("KEY=") + entry.key + " ;";
      Bank::FailNext(record);

      const int noticesBefore = notices_;
      const Reply login = LoginAnswer(params);
      const bool told = notices_ > noticesBefore;
      const Reply alive = ErrAnswer(SetAliveCall);
      const Reply logout = ErrAnswer(LogoutCall);
      ExpectDocumented("Login", login, {0, -7, -9}, told);
      ExpectDocumented("SetAlive", alive, {0, -4, -9}, false);
      ExpectDocumented("Logout", logout, {0, -4, -9}, false);
      EXPECT_GT(Bank::Calls(entry.ordinal), 0);  // the road reached the entry point
      if (!fault.fails) continue;

      const Reply& reached = entry.reaches == Reaches::kLogin      ? login
                             : entry.reaches == Reaches::kSetAlive ? alive
                                                                   : logout;
      if (entry.ownCode == nullptr) {
        EXPECT_EQ(reached.code, 0) << reached.err;
      } else if (entry.bankTextPasses && !fault.bankText.empty()) {
        EXPECT_EQ(reached.code, -9);
        EXPECT_EQ(reached.err, fault.bankText);
      } else {
        EXPECT_EQ(reached.code, -9);
        EXPECT_EQ(reached.err, HostText(entry.ownCode, entry.coded));
      }
    }
  }
}

}  // namespace
}  // namespace hostapi_test
