#include "tests/support/login_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bridges/builtinkeys.h"
#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "core/base64.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "session/qvbase_api.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/writefile.h"

namespace login_test {

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

LoginTest::LoginTest() {
  // The process clock stands still for the test, so that the bank's clock, which runs on from
  // its TIME with the process clock, reads TIME however long the test takes on a busy machine.
  // The function holds its own copy of the time: a keep-alive thread may still read the clock
  // while the test object goes.
  platform::SetClock([now = platform::NowMs()] { return now; });
  install_.WithFolder("SysProp");
  testsupport::WriteFile(install_.Path("SysData/qv_chain.dat"), qvcrypt_test::TestCa().certPem);
  // The default bank is written before the bank learns the installation's folder.
  UseBank();
  Bank::SetInstallation(install_.Folder().c_str());
  qvcrypt_test::Crypt().reset();
  // No card is present until a test calls InsertCard.
  RemoveCard();
}

// Teardown undoes the constructor's process-wide settings, and the real clock comes back last.
LoginTest::~LoginTest() {
  Bank::SetInstallation(nullptr);
  qvcrypt_test::Crypt().reset();
  platform::SetClock(nullptr);
}

// Users and cards are placed verbatim, so each must end with its own newline; time "X" gives
// "[BANK]\nCERTSYS=0 ;SPEED=12345 ;TIME=X ;\n". Each of the seven property files is listed under
// prop/, where WithBank copies the reference files. The bank is reset on the folder only after the
// text is written.
void LoginTest::UseBank(const std::string& cards, const std::string& time, const std::string& users) {
  std::string text = "[BANK]\nCERTSYS=0 ;SPEED=12345 ;TIME=" + time + " ;\n[USERS]\n" + users + "[CARDS]\n" +
                     cards + "[FILES]\n";
  for (const char* name : {"flddef.ini", "city.ini", "newcity.ini", "hostparam.ini", "newhostparam.ini",
                           "sysparam.ini", "financefmt.ini"}) {
    text += std::string("NAME=") + name + " ;PATH=prop/" + name + " ;PROP=Y ;\n";
  }
  text += "[ERRORS]\nCASE=UNBOUND ;TEXT=NCB3101 证书卡未关联 ;\n";
  install_.WithBank(text);
  Bank::Reset(install_.BankFolder());
}

void LoginTest::SetReply(const std::string& code, const std::string& bytes) {
  Bank::SetReply(code, bytes);
}

void LoginTest::PutBankFile(const std::string& name, const std::string& bytes) const {
  testsupport::WriteFile(install_.BankFolder() + "/" + name, bytes);
}

std::string LoginTest::CardFolder() const { return install_.CardFolder(); }

void LoginTest::InsertCard(bool newCa) {
  install_.WithCard(kCardNumber, kPin, newCa);
  qvcrypt_test::Crypt().setCardFolder(CardFolder().c_str());
}

void LoginTest::RemoveCard() { qvcrypt_test::Crypt().setCardFolder(""); }

// Marks the user as a certificate login with the test card's number, the holder's certificate and
// status 2, without calling Login.
void LoginTest::EnterOfflineCardSession() {
  TUserInfo& user = g_SysInfo->UserInfo;
  user.SetCertLogin(true);
  user.SetIcNo(kCardNumber);
  user.SetCert(qvcrypt::softcard::CertText(qvcrypt_test::Holder().certPem));
  user.SetStatus(2);
}

void LoginTest::Start() {
  Init();
  // The log password is cleared after Init, so that lines are stored without a password.
  StoreSetMapItem(storekeys::kBaseLogCfg, storekeys::kLogCfgPassword, "");
  NameServer(kServer);
}

Answer LoginTest::LogIn(const std::string& params) { return CallList(Login, params.c_str()); }

std::vector<std::string> LoginTest::LogLines() const {
  const std::string path = StoreGetMapItem(storekeys::kBaseLogCfg, storekeys::kLogCfgLogPath);
  const std::string bytes = ReadBytes(platform::NativePath(path));
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits on CR LF, and a final part without CR LF is dropped.
  for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    // Lines written after a logout are encrypted again under the log's password.
    std::string line = Base64::Decode(bytes.substr(start, end - start));
    // A line that does not start with '[' is taken as encrypted and decrypted with the built-in
    // log password.
    if (!line.starts_with("[")) line = g_QVCrypt->SymkeyDecrypt(line, builtinkeys::LogPassword());
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

bool LoginTest::Logged(const std::string& utf8) const {
  // The text is converted to GBK first, because LogLines returns the stored bytes without
  // converting them.
  const std::string text = platform::GbkText(utf8);
  for (const std::string& line : LogLines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> LoginTest::Boxes() const {
  std::vector<std::string> texts;
  // Only message box requests are kept, in the order they were made.
  for (const platform::UiRequest& call : ui_.calls()) {
    if (const auto* box = std::get_if<platform::MessageBoxCall>(&call)) texts.push_back(box->text);
  }
  return texts;
}

}  // namespace login_test
