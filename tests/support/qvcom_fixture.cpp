/*
 * Gives each wrapper test a fresh scripted bank, written into its temporary folder, and a wrapper
 * built over the edition's module. It also gives helpers that read back the calls the bank
 * received. The constructor writes the bank files and points the bank at them before building the
 * wrapper. The destructor drops the wrapper before releasing the bank. TearDown checks that no
 * buffer the bank handed out is still outstanding.
 */
#include "tests/support/qvcom_fixture.h"

#include <filesystem>
#include <stdexcept>

#include "platform/codepage.h"
#include "tests/support/writefile.h"

namespace qvcom_wrapper_test {

namespace {

namespace fs = std::filesystem;
using testsupport::WriteFile;

// The bank's sections: its clock and speed, and two users, with bob bound to CARD01. It also holds
// the four files of CARD01, the three offered files, and two URL replies, the second with status
// 503 and an error text.
const char kBankText[] =
    "[BANK]\n"
    "CERTSYS=0 ;SPEED=12345 ;TIME=20261212093000 ;\n"
    "[USERS]\n"
    "LGNNAM=alice ;LGNPWD=12345678 ;USRNAM=Alice ;USRNBR=U0001 ;\n"
    "LGNNAM=bob ;LGNPWD=secret ;ICCNBR=CARD01 ;USRNAM=Bob ;USRNBR=U0002 ;\n"
    "[CARDS]\n"
    "ICCNBR=CARD01 ;CERT=certs/card01.cer ;CERT1=certs/sign.cer ;CERT2=certs/enc.cer ;CERT3=certs/key.dat ;"
    "STATE=FRMINIDNL ;\n"
    "[FILES]\n"
    "NAME=flddef.ini ;PATH=files/flddef.ini ;\n"
    "NAME=notes.txt ;PATH=files/notes.txt ;\n"
    "NAME=city.ini ;PATH=files/city.ini ;\n"
    "[URLS]\n"
    "URL=https://bank.test/hosts ;REPLY=hosts.txt ;\n"
    "URL=http://bank.test/down ;STATUS=503 ;TEXT=NCB0503 maintenance ;\n";

// Writes every path kBankText names, relative to the folder. It also writes the reply templates of
// three transaction codes, whose ${...} placeholders name request fields and USER fields.
// NTQRYACC's reply has a second, literal record.
void WriteBank(const fs::path& folder) {
  WriteFile(folder / "bank.txt", kBankText);
  WriteFile(folder / "certs/card01.cer", kCard01Cert);
  WriteFile(folder / "certs/sign.cer", "SIGN");
  WriteFile(folder / "certs/enc.cer", "ENC");
  WriteFile(folder / "certs/key.dat", "KEY");
  WriteFile(folder / "files/flddef.ini", "[FLD]\r\nACCNBR=C20\r\n");
  WriteFile(folder / "files/notes.txt", kNotes);
  WriteFile(folder / "files/city.ini", "[CITY]\r\n");
  WriteFile(folder / "hosts.txt", "host=bank.test:80 ;name=main\r\n");
  WriteFile(folder / "replies/NTUSRLGN.txt", "[NTUSRLGNZ]\nLGNNAM=${LGNNAM} ;USRNBR=${USER.USRNBR} ;\n");
  WriteFile(folder / "replies/NTSETRLT.txt", "[NTSETRLTZ]\nLGNNAM=${LGNNAM} ;USRNAM=${USER.USRNAM} ;\n");
  WriteFile(folder / "replies/NTQRYACC.txt",
            "[NTQRYACCY]\nACCNBR=${ACCNBR} ;MEMO=${MEMO} ;USRNBR=${USER.USRNBR} ;\nACCNBR=second ;\n");
}

}  // namespace

const testsupport::BankLibrary& Bank() { return testsupport::ScriptedBank::Library(); }

QVComWrapperTest::QVComWrapperTest() {
  WriteBank(dir_.path());
  std::string error;
  // A folder the bank rejects fails the test at construction, with the bank's error text.
  if (!bank_.SetFixture(dir_.path().string(), &error)) throw std::runtime_error("bank fixture: " + error);
  com = std::make_unique<TQVCom>(edition_.Module());
}

QVComWrapperTest::~QVComWrapperTest() {
  // The reverse of the constructor's order: the wrapper goes before the bank is released.
  com.reset();
  bank_.Release();
}

// Runs before the destructor, so any buffer the wrapper still holds at the test's end counts as
// outstanding.
void QVComWrapperTest::TearDown() { EXPECT_EQ(bank_.OutstandingBuffers(), 0); }

void QVComWrapperTest::OpenAndLogIn() {
  char err[128] = {};
  ASSERT_TRUE(com->pInitCom(nullptr, false, "APPNAM=QVTest ;URL=bank.test:80", err)) << err;
  TIniPlus request = Request("NTUSRLGN", {{"LGNNAM", "alice"}, {"LGNPWD", "12345678"}});
  TIniPlus reply;
  com->Comm(2000, "NTUSRLGN", request, reply);
  // alice's USRNBR U0001 comes from her USERS record through the NTUSRLGN reply template's
  // ${USER.USRNBR}.
  ASSERT_EQ(reply.GetField("NTUSRLGNZ", "USRNBR", 0), "U0001");
}

TIniPlus QVComWrapperTest::Request(const std::string& code, const TIniPlus::Record& record) {
  TIniPlus request;
  // Example: code NTUSRLGN puts the record into section NTUSRLGNX, at record index 0.
  request.PutProperty(code + "X", record, 0);
  return request;
}

std::vector<int> QVComWrapperTest::OrdinalsSince(int start) const {
  std::vector<int> ordinals;
  // Assumes that each recorded call has an ORD field, since the optional is dereferenced as it
  // stands.
  for (int i = start; i < bank_.CallCount(); ++i) ordinals.push_back(std::stoi(*bank_.CallField(i, "ORD")));
  return ordinals;
}

std::string QVComWrapperTest::FieldOf(int ordinal, int start, const std::string& field) const {
  for (int i = start; i < bank_.CallCount(); ++i) {
    // Compares the ORD optional with the ordinal's decimal text, so a call without ORD never
    // matches; ordinal 1 matches ORD "1".
    if (bank_.CallField(i, "ORD") == std::to_string(ordinal))
      return bank_.CallField(i, field).value_or("<none>");
  }
  return "<none>";
}

}  // namespace qvcom_wrapper_test
