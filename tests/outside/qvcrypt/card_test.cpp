// The soft card: card number, PIN with its retry counter, certificate load and install,
// renewal data, the certification-authority flag, and where the card folder comes from.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "outside/qvcrypt/card.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "tests/outside/qvcrypt/qvcrypt_fixture.h"
#include "tests/support/codepagescope.h"
#include "tests/support/envscope.h"
#include "tests/support/lockholder.h"
#include "tests/support/processesatonce.h"
#include "tests/support/runprogram.h"
#include "tests/support/signalstorm.h"

namespace qvcrypt_test {
namespace {

namespace softcard = qvcrypt::softcard;

class CardTest : public QVCryptTest {
 protected:
  // The card's texts as the library writes them in English, under code page 437
  // (TheCardsTextsAreInTheCodePagesLanguage reads the others).
  const testsupport::CodePageScope english_{platform::kCodePageUs};

  std::string CardNumber() {
    char out[128];
    int len = -1;
    q.getIcno("", out, &len);
    return std::string(out, static_cast<size_t>(len < 0 ? 0 : len));
  }
  std::string ReadCert() {
    char out[2048];
    int len = -1;
    q.readCert(out, &len);
    return std::string(out, static_cast<size_t>(len < 0 ? 0 : len));
  }
  // Checks a PIN for a certificate login; the error text, or "ok".
  std::string CheckPin(const char* pin) {
    char err[128] = {};
    return q.checkCardPwd(true, pin, err) ? "ok" : err;
  }
  std::string ChangePin(const char* oldPin, const char* newPin) {
    char err[128] = {};
    return q.changeCardPwd(oldPin, newPin, err) ? "ok" : err;
  }
  // Loads a certificate text; the certificate the library hands back, or "false: " and the error.
  std::string LoadCert(const std::string& cert) {
    char buffer[2048] = {};
    cert.copy(buffer, sizeof buffer);
    int len = static_cast<int>(cert.size());
    char err[256] = {};
    if (!q.loadCert(buffer, &len, err)) return std::string("false: ") + err;
    return std::string(buffer, static_cast<size_t>(len));
  }
  std::string WriteCert(const std::string& cert) {
    char err[256] = {};
    return q.writeCert(cert.data(), static_cast<int>(cert.size()), err) ? "ok" : err;
  }
};

TEST_F(CardTest, NoCardInTheReader) {
  q.setCardFolder(dir_.File("nowhere").c_str());
  EXPECT_EQ(CardNumber(), "");
  EXPECT_EQ(ReadCert(), "");
  EXPECT_EQ(CheckPin(kPin), "NC0101 No card in the reader.");
  EXPECT_EQ(ChangePin(kPin, "654321"), "NC0101 No card in the reader.");
  EXPECT_EQ(LoadCert(softcard::CertText(Holder().certPem)), "false: NC0101 No card in the reader.");
  EXPECT_FALSE(q.isNewCa());
  char* p = nullptr;
  int len = 0;
  EXPECT_FALSE(q.getRenewData(&p, &len));
  EXPECT_EQ(p, nullptr);
  // A login without a card has no PIN to check.
  char err[128] = {};
  EXPECT_TRUE(q.checkCardPwd(false, "", err));
}

// A user reads the card's texts in the language of the code page: Simplified Chinese in GBK under
// 936, Traditional Chinese in Big5 under 950, English under 437; each begins with its code, as the
// client reads a card library's text ("NC" and four digits).
TEST_F(CardTest, TheCardsTextsAreInTheCodePagesLanguage) {
  const struct {
    unsigned codePage;
    const char* wrong;  // after the first wrong PIN
    const char* lastTry;
    const char* nowLocked;
    const char* locked;
    const char* noCard;
  } cases[] = {
      {platform::kCodePageGbk, "证书卡密码错误，还可以再试2次。", "证书卡密码错误，还可以再试1次。",
       "证书卡密码错误，证书卡密码已被锁定。", "证书卡密码已被锁定。", "读卡器中没有证书卡。"},
      {platform::kCodePageBig5, "證書卡密碼錯誤，還可以再試2次。", "證書卡密碼錯誤，還可以再試1次。",
       "證書卡密碼錯誤，證書卡密碼已被鎖定。", "證書卡密碼已被鎖定。", "讀卡器中沒有證書卡。"},
      {platform::kCodePageUs, "Wrong PIN, 2 tries left.", "Wrong PIN, 1 try left.",
       "Wrong PIN. The card's PIN is now locked.", "The card's PIN is locked.", "No card in the reader."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    const testsupport::CodePageScope page(c.codePage);
    const auto coded = [&](const char* code, const char* utf8) {
      return std::string(code) + " " + platform::CodePageText(c.codePage, utf8);
    };
    WriteCard({.number = kCardNumber, .pin = kPin});
    q.setCardFolder(CardFolder().c_str());
    EXPECT_EQ(CheckPin("000000"), coded("NC0201", c.wrong));
    EXPECT_EQ(CheckPin("000000"), coded("NC0201", c.lastTry));
    EXPECT_EQ(CheckPin("000000"), coded("NC0202", c.nowLocked));
    EXPECT_EQ(ChangePin(kPin, "654321"), coded("NC0203", c.locked));
    q.setCardFolder(dir_.File("nowhere").c_str());
    EXPECT_EQ(CheckPin(kPin), coded("NC0101", c.noCard));
  }
}

TEST_F(CardTest, CardNumberAndCertificate) {
  EXPECT_EQ(CardNumber(), kCardNumber);
  EXPECT_EQ(ReadCert(), softcard::CertText(Holder().certPem));
  EXPECT_FALSE(q.isNewCa());
  WriteCard({.number = "A1", .pin = kPin, .newCa = true});
  EXPECT_EQ(CardNumber(), "A1");
  EXPECT_TRUE(q.isNewCa());
}

TEST_F(CardTest, WrongPinCountsDownAndLocks) {
  EXPECT_EQ(CheckPin("000000"), "NC0201 Wrong PIN, 2 tries left.");
  EXPECT_EQ(CheckPin("000000"), "NC0201 Wrong PIN, 1 try left.");
  EXPECT_EQ(CheckPin(kPin), "ok");  // the right PIN gives the tries back
  EXPECT_NE(CardFile("card.txt").find("tries=3\n"), std::string::npos);
  EXPECT_EQ(CheckPin("000000"), "NC0201 Wrong PIN, 2 tries left.");
  EXPECT_EQ(CheckPin("000000"), "NC0201 Wrong PIN, 1 try left.");
  EXPECT_EQ(CheckPin(""), "NC0202 Wrong PIN. The card's PIN is now locked.");
  EXPECT_EQ(CheckPin(kPin), "NC0203 The card's PIN is locked.");
  EXPECT_EQ(ChangePin(kPin, "654321"), "NC0203 The card's PIN is locked.");
  EXPECT_NE(CardFile("card.txt").find("tries=0\n"), std::string::npos);
  // The card keeps its count: a new library state does not unlock it.
  q.reset();
  q.setCardFolder(CardFolder().c_str());
  EXPECT_EQ(CheckPin(kPin), "NC0203 The card's PIN is locked.");
}

// Wrong PINs checked by three processes at once each take a try: the card ends locked, as after
// three wrong PINs one after the other (a few rounds, as the processes race differently each
// time).
TEST_F(CardTest, WrongPinsOfSeveralProcessesAtOnceEachTakeATry) {
  for (int round = 0; round < 3; ++round) {
    WriteCard({.number = kCardNumber, .pin = kPin});
    const std::vector<int> answers = testsupport::RunInProcessesAtOnce(3, [this](int) {
      const std::string answer = CheckPin("000000");  // a wrong PIN counted: NC0201 or, the last, NC0202
      return answer.starts_with("NC0201 Wrong PIN") || answer.starts_with("NC0202 Wrong PIN") ? 0 : 1;
    });
    EXPECT_EQ(answers, std::vector<int>(3, 0)) << round;
    EXPECT_NE(CardFile("card.txt").find("tries=0\n"), std::string::npos) << round << "\n" << CardFile("card.txt");
    EXPECT_EQ(CheckPin(kPin), "NC0203 The card's PIN is locked.") << round;
  }
}

// A call that would change the card whose folder another process keeps locked past the wait
// (whatever signals cut the wait short) is refused and changes nothing; reading the card needs no
// lock.
TEST_F(CardTest, AChangeWhoseLockAnotherProcessKeepsIsRefusedAndCountsNothing) {
  testsupport::EnvScope wait("QV_FILE_LOCK_WAIT", "50");
  const std::string before = CardFile("card.txt");
  {
    const testsupport::LockHolder holder(CardFolder());
    const testsupport::SignalStorm storm;
    EXPECT_EQ(CheckPin("000000"), "NC0105 The card is in use by another program.");
    EXPECT_EQ(ChangePin(kPin, "654321"), "NC0105 The card is in use by another program.");
    EXPECT_EQ(CardNumber(), kCardNumber);
  }
  EXPECT_EQ(CardFile("card.txt"), before);
  EXPECT_EQ(CheckPin("000000"), "NC0201 Wrong PIN, 2 tries left.");
}

TEST_F(CardTest, ChangePin) {
  EXPECT_EQ(ChangePin(kPin, "12"), "NC0204 The new PIN must be 4 to 16 letters or digits.");
  EXPECT_EQ(ChangePin(kPin, "12 34"), "NC0204 The new PIN must be 4 to 16 letters or digits.");
  EXPECT_EQ(ChangePin("999999", "654321"), "NC0201 Wrong PIN, 2 tries left.");
  EXPECT_EQ(ChangePin(kPin, "abc654321"), "ok");
  EXPECT_EQ(CheckPin(kPin), "NC0201 Wrong PIN, 2 tries left.");
  EXPECT_EQ(CheckPin("abc654321"), "ok");
  EXPECT_EQ(CardFile("card.txt").find("abc654321"), std::string::npos);  // stored as a hash only
}

TEST_F(CardTest, UnreadableCardData) {
  const std::string pin = "pin=" + qvcrypt::MakePinRecord(kPin) + "\n";
  for (const std::string& text :
       {"number=12 34\n" + pin, pin, std::string("number=1\n"), std::string("number=1\npin=x\n"),
        "number=1\n" + pin + "tries=9\n", std::string("junk\n")}) {
    std::filesystem::remove(CardFolder() + "/card.txt");
    std::ofstream(CardFolder() + "/card.txt") << text;
    const std::string error = CheckPin(kPin);
    EXPECT_EQ(error.rfind("Card data: ", 0), 0u) << text << ": " << error;
    EXPECT_EQ(CardNumber(), "");
  }
}

// A card file far larger than any card holds (sparse, it costs nothing on disk) is not read.
TEST_F(CardTest, ACardFileFarOverAnyRealSizeIsNotRead) {
  std::filesystem::resize_file(CardFolder() + "/card.txt", platform::kMaxInstallationFileSize + 1);
  EXPECT_EQ(CheckPin(kPin), "NC0102 The card cannot be read.");
  EXPECT_EQ(CardNumber(), "");
}

TEST_F(CardTest, LoadCertAcceptsTheCardsCertificateInAnyForm) {
  const std::string text = softcard::CertText(Holder().certPem);
  EXPECT_EQ(LoadCert(text), text);
  EXPECT_EQ(LoadCert(Holder().certPem), text);  // PEM comes back in the card's text form
  EXPECT_EQ(LoadCert(""), text);  // the empty buffer asks for the card's own
  EXPECT_EQ(LoadCert("not a certificate"), "false: NC0301 Not a certificate.");
  EXPECT_EQ(LoadCert(softcard::CertText(OtherHolder().certPem)), "false: NC0303 The certificate is not the card's.");
}

TEST_F(CardTest, InstallsOnlyCertificatesOfTheCardsKey) {
  EXPECT_EQ(WriteCert(softcard::CertText(OtherHolder().certPem)),
            "NC0304 The certificate is not the one of the card's key.");
  EXPECT_EQ(WriteCert("garbage"), "NC0301 Not a certificate.");
  EXPECT_EQ(ReadCert(), softcard::CertText(Holder().certPem));

  softcard::CertOptions renewed = HolderOptions();
  renewed.serial = 99;
  renewed.notAfter = "20300101000000Z";
  const std::string issued = softcard::CertText(softcard::ReissueCert(TestCa(), Holder(), renewed).certPem);
  EXPECT_EQ(WriteCert(issued), "ok");
  EXPECT_EQ(ReadCert(), issued);
  EXPECT_EQ(LoadCert(issued), issued);
}

TEST_F(CardTest, InstallsTheThreePartsOfANewAuthorityDownload) {
  const std::string sign = softcard::CertText(Holder().certPem);
  const std::string enc = softcard::CertText(OtherHolder().certPem);
  const std::string encKey = "wrapped encryption key";
  auto install = [&](const std::string& a, const std::string& b, const std::string& c) {
    char err[256] = {};
    return q.writeDoubleCert(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                             c.data(), static_cast<int>(c.size()), err)
               ? std::string("ok")
               : std::string(err);
  };
  EXPECT_EQ(install("", "", ""), "NC0301 Not a certificate.");
  EXPECT_EQ(install(enc, enc, encKey), "NC0304 The certificate is not the one of the card's key.");
  EXPECT_EQ(install(sign, "x", encKey), "NC0307 The encryption certificate is not a certificate.");
  EXPECT_EQ(install(sign, enc, ""), "NC0308 The encryption key data is empty.");
  EXPECT_FALSE(std::filesystem::exists(CardFolder() + "/enccert.pem"));
  EXPECT_EQ(install(sign, enc, encKey), "ok");
  EXPECT_EQ(CardFile("enckey.bin"), encKey);
  EXPECT_EQ(ReadCert(), sign);
}

TEST_F(CardTest, RenewalData) {
  char* p = nullptr;
  int len = 0;
  ASSERT_TRUE(q.getRenewData(&p, &len));
  EXPECT_EQ(std::string(p, len), CardFile("renewal.req"));
  EXPECT_EQ(static_cast<unsigned char>(p[0]), 0x30);  // a DER request
  EXPECT_EQ(q.outstandingBuffers(), 1);
  q.freeBuffer(p);
  q.freeBuffer(nullptr);
  EXPECT_EQ(q.outstandingBuffers(), 0);

  WriteCard({.number = kCardNumber, .pin = kPin, .withRenewal = false});
  p = reinterpret_cast<char*>(1);
  len = 7;
  EXPECT_FALSE(q.getRenewData(&p, &len));
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(len, 0);
}

TEST_F(CardTest, CardFolderFromTheSettingOrTheInstallation) {
  q.setCardFolder(nullptr);
  {
    testsupport::EnvScope setting("QVCRYPT_CARD", CardFolder().c_str());
    EXPECT_EQ(CardNumber(), kCardNumber);
  }
  {
    testsupport::EnvScope setting("QVCRYPT_CARD", "");
    EXPECT_EQ(CardNumber(), "");
  }
  // No setting: the folder "Card" of the installation the library was loaded from.
  testsupport::EnvScope none("QVCRYPT_CARD", nullptr);
  std::filesystem::create_directories(dir_.path() / "bin");
  std::filesystem::copy_file(QVCRYPT_LIBRARY, dir_.path() / "bin" / "QVCrypt.so");
  const std::string pathText = dir_.path().string() + "\\bin\\QVCrypt.dll";
  Library installed(pathText);
  ASSERT_NE(installed.module, nullptr);
  char out[128];
  int len = 0;
  installed.getIcno("", out, &len);
  EXPECT_EQ(std::string(out, len), kCardNumber);
  std::filesystem::rename(CardFolder(), dir_.File("pulled out"));
  installed.getIcno("", out, &len);
  EXPECT_EQ(len, 0);
}

// The maker's command writes a card that the library reads, with its chain file and a
// certificate reissued for the card's key.
TEST_F(CardTest, MakeCardCommand) {
  const std::string folder = dir_.File("made");
  const testsupport::ProgramRun made = testsupport::RunProgram(
      {QVCRYPT_MAKECARD, "--folder", folder, "--number", "9000000000000001", "--pin", "123456", "--cn", "carddemo",
       "--enterprise", "E42", "--chain", dir_.File("qv_chain.dat"), "--reissued", dir_.File("reissued.txt")},
      true);
  ASSERT_TRUE(made.Exited(0)) << made.output;
  q.setCardFolder(folder.c_str());
  EXPECT_EQ(CardNumber(), "9000000000000001");
  EXPECT_EQ(CheckPin("123456"), "ok");
  EXPECT_TRUE(q.createFse(dir_.File("qv_chain.dat").c_str(), 1));
  std::ifstream in(dir_.File("reissued.txt"));
  std::string reissued;
  std::getline(in, reissued);
  EXPECT_EQ(WriteCert(reissued), "ok");
  EXPECT_EQ(ReadCert(), reissued);
  const testsupport::ProgramRun refused = testsupport::RunProgram({QVCRYPT_MAKECARD, "--folder", "x"}, true);
  EXPECT_NE(refused.status, -1);
  EXPECT_FALSE(refused.Exited(0));
}

}  // namespace
}  // namespace qvcrypt_test
