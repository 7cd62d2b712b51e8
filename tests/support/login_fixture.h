// The login's tests: the host API's installation (hostapi_fixture.h) with what a login needs
// besides: a bank of the test's own (data/bank's replies, the build's encrypted reference files
// as its property files, users and cards the test chooses, the server clock fixed), whose
// property download fills this installation's SysProp; the certification authority's chain
// file; the soft card in the reader (or none); the settings naming the server; the log written
// in plain lines; the user-interface calls recorded and answered as scripted. The process clock
// stands still while the test runs.
#pragma once

#include <string>
#include <vector>

#include "tests/support/hostapi_fixture.h"
#include "tests/support/scripted_ui.h"

namespace login_test {

using hostapi_test::Answer;
using hostapi_test::Bank;
using hostapi_test::CallErr;
using hostapi_test::CallList;
using hostapi_test::IsCoded;
using hostapi_test::kCardNumber;
using hostapi_test::kEightDigitPin;
using hostapi_test::LogoutErr;

inline constexpr char kPin[] = "123456";
inline constexpr char kServer[] = "demo.quorvane.test:80";
// The sample bank's users: demo logs in with its password, carddemo with the card, which is
// bound to it; cardbind's binding is granted at once, cardwait's awaits an administrator.
inline constexpr char kUsers[] =
    "LGNNAM=demo ;LGNPWD=demo1234 ;USRNAM=Demo User ;USRNBR=U0001 ;USRTYP=A ;\n"
    "LGNNAM=carddemo ;LGNPWD=demo1234 ;ICCNBR=6229000000000001 ;USRNAM=Card User ;USRNBR=U0002 ;USRTYP=A ;\n"
    "LGNNAM=cardbind ;LGNPWD=demo1234 ;AUTSTS=F ;USRNAM=Bind User ;USRNBR=U0003 ;USRTYP=A ;\n"
    "LGNNAM=cardwait ;LGNPWD=demo1234 ;AUTSTS=A ;USRNAM=Wait User ;USRNBR=U0004 ;USRTYP=A ;\n";
inline constexpr char kCards[] = "ICCNBR=6229000000000001 ;STATE=FRMINIFIN ;\n";
// The server clock: the card's certificate ends on 2027-03-15, more than 30 days later.
inline constexpr char kBankTime[] = "20261212093000";
// Server days before the certificate's end.
inline constexpr char k200Days[] = "20260827093000";
inline constexpr char k180Days[] = "20260916093000";
inline constexpr char k93Days[] = "20261212093000";

class LoginTest : public hostapi_test::HostApiTest {
 protected:
  LoginTest();
  ~LoginTest() override;

  // Writes the bank (its CARDS section's records, its clock, its USERS section's records) and
  // makes it the scripted bank.
  void UseBank(const std::string& cards = kCards, const std::string& time = kBankTime,
               const std::string& users = kUsers);
  // The transaction answers these bytes until the bank is set again.
  static void SetReply(const std::string& code, const std::string& bytes);
  // A file of the bank's folder (a certificate the CARDS section names).
  void PutBankFile(const std::string& name, const std::string& bytes) const;
  // The card 6229000000000001 with the PIN 123456 and the tests' holder certificate in the
  // reader; or no card.
  void InsertCard(bool newCa = false);
  void RemoveCard();
  std::string CardFolder() const;
  // An offline session (status 2) of the card user: a certificate login with the card's number
  // and the tests' holder certificate.
  static void EnterOfflineCardSession();

  // InitModule, the log in plain lines, the settings naming kServer.
  void Start();
  // Login with the parameter list.
  static Answer LogIn(const std::string& params);
  // The log's lines so far (as written, GBK).
  std::vector<std::string> LogLines() const;
  // Whether some line holds the UTF-8 text (converted to GBK).
  bool Logged(const std::string& utf8) const;
  // The message-box texts shown so far.
  std::vector<std::string> Boxes() const;

  testsupport::ScriptedUi ui_;
};

}  // namespace login_test
