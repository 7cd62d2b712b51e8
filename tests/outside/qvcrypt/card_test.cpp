// The soft card: card number, PIN with its retry counter, certificate load and install,
// renewal data, the certification-authority flag, and where the card folder comes from.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "outside/qvcrypt/card.h"
#include "platform/paths.h"
#include "tests/outside/qvcrypt/qvcrypt_fixture.h"
#include "tests/support/envscope.h"
#include "tests/support/lockholder.h"
#include "tests/support/processesatonce.h"
#include "tests/support/signalstorm.h"

namespace qvcrypt_test {
namespace {

namespace softcard = qvcrypt::softcard;

class CardTest : public QVCryptTest {
 protected:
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
  EXPECT_EQ(CheckPin(kPin), "No card in the reader.");
  EXPECT_EQ(ChangePin(kPin, "654321"), "No card in the reader.");
  EXPECT_EQ(LoadCert(softcard::CertText(Holder().certPem)), "false: No card in the reader.");
  EXPECT_FALSE(q.isNewCa());
  char* p = nullptr;
  int len = 0;
  EXPECT_FALSE(q.getRenewData(&p, &len));
  EXPECT_EQ(p, nullptr);
  // A login without a card has no PIN to check.
  char err[128] = {};
  EXPECT_TRUE(q.checkCardPwd(false, "", err));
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
  EXPECT_EQ(CheckPin("000000"), "Wrong PIN, 2 tries left.");
  EXPECT_EQ(CheckPin("000000"), "Wrong PIN, 1 try left.");
  EXPECT_EQ(CheckPin(kPin), "ok");  // the right PIN gives the tries back
  EXPECT_NE(CardFile("card.txt").find("tries=3\n"), std::string::npos);
  EXPECT_EQ(CheckPin("000000"), "Wrong PIN, 2 tries left.");
  EXPECT_EQ(CheckPin("000000"), "Wrong PIN, 1 try left.");
  EXPECT_EQ(CheckPin(""), "Wrong PIN. The card's PIN is now locked.");
  EXPECT_EQ(CheckPin(kPin), "The card's PIN is locked.");
  EXPECT_EQ(ChangePin(kPin, "654321"), "The card's PIN is locked.");
  EXPECT_NE(CardFile("card.txt").find("tries=0\n"), std::string::npos);
  // The card keeps its count: a new library state does not unlock it.
  q.reset();
  q.setCardFolder(CardFolder().c_str());
  EXPECT_EQ(CheckPin(kPin), "The card's PIN is locked.");
}

// Wrong PINs checked by three processes at once each take a try: the card ends locked, as after
// three wrong PINs one after the other (a few rounds, as the processes race differently each
// time).
TEST_F(CardTest, WrongPinsOfSeveralProcessesAtOnceEachTakeATry) {
  for (int round = 0; round < 3; ++round) {
    WriteCard({.number = kCardNumber, .pin = kPin});
    const std::vector<int> answers = testsupport::RunInProcessesAtOnce(3, [this](int) {
      return CheckPin("000000").starts_with("Wrong PIN") ? 0 : 1;
    });
    EXPECT_EQ(answers, std::vector<int>(3, 0)) << round;
    EXPECT_NE(CardFile("card.txt").find("tries=0\n"), std::string::npos) << round << "\n" << CardFile("card.txt");
    EXPECT_EQ(CheckPin(kPin), "The card's PIN is locked.") << round;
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
    EXPECT_EQ(CheckPin("000000"), "The card is in use by another program.");
    EXPECT_EQ(ChangePin(kPin, "654321"), "The card is in use by another program.");
    EXPECT_EQ(CardNumber(), kCardNumber);
  }
  EXPECT_EQ(CardFile("card.txt"), before);
  EXPECT_EQ(CheckPin("000000"), "Wrong PIN, 2 tries left.");
}

TEST_F(CardTest, ChangePin) {
  EXPECT_EQ(ChangePin(kPin, "12"), "The new PIN must be 4 to 16 letters or digits.");
  EXPECT_EQ(ChangePin(kPin, "12 34"), "The new PIN must be 4 to 16 letters or digits.");
  EXPECT_EQ(ChangePin("999999", "654321"), "Wrong PIN, 2 tries left.");
  EXPECT_EQ(ChangePin(kPin, "abc654321"), "ok");
  EXPECT_EQ(CheckPin(kPin), "Wrong PIN, 2 tries left.");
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
  EXPECT_EQ(CheckPin(kPin), "The card cannot be read.");
  EXPECT_EQ(CardNumber(), "");
}

TEST_F(CardTest, LoadCertAcceptsTheCardsCertificateInAnyForm) {
  const std::string text = softcard::CertText(Holder().certPem);
  EXPECT_EQ(LoadCert(text), text);
  EXPECT_EQ(LoadCert(Holder().certPem), text);  // PEM comes back in the card's text form
  EXPECT_EQ(LoadCert(""), text);  // the empty buffer asks for the card's own
  EXPECT_EQ(LoadCert("not a certificate"), "false: Not a certificate.");
  EXPECT_EQ(LoadCert(softcard::CertText(OtherHolder().certPem)), "false: The certificate is not the card's.");
}

TEST_F(CardTest, InstallsOnlyCertificatesOfTheCardsKey) {
  EXPECT_EQ(WriteCert(softcard::CertText(OtherHolder().certPem)),
            "The certificate is not the one of the card's key.");
  EXPECT_EQ(WriteCert("garbage"), "Not a certificate.");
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
  EXPECT_EQ(install("", "", ""), "Not a certificate.");
  EXPECT_EQ(install(enc, enc, encKey), "The certificate is not the one of the card's key.");
  EXPECT_EQ(install(sign, "x", encKey), "The encryption certificate is not a certificate.");
  EXPECT_EQ(install(sign, enc, ""), "The encryption key data is empty.");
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
  const std::string command =
      std::string(QVCRYPT_MAKECARD) + " --folder '" + folder +
      "' --number 9000000000000001 --pin 123456 --cn carddemo --enterprise E42 --chain '" +
      dir_.File("qv_chain.dat") + "' --reissued '" + dir_.File("reissued.txt") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  q.setCardFolder(folder.c_str());
  EXPECT_EQ(CardNumber(), "9000000000000001");
  EXPECT_EQ(CheckPin("123456"), "ok");
  EXPECT_TRUE(q.createFse(dir_.File("qv_chain.dat").c_str(), 1));
  std::ifstream in(dir_.File("reissued.txt"));
  std::string reissued;
  std::getline(in, reissued);
  EXPECT_EQ(WriteCert(reissued), "ok");
  EXPECT_EQ(ReadCert(), reissued);
  EXPECT_NE(std::system((std::string(QVCRYPT_MAKECARD) + " --folder x 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace qvcrypt_test
