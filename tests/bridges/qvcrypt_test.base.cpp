// QVBase's own parts of the crypto wrapper: the store keys it writes and reads, mode 513, RC4
// under a caller's key, the key and password forms of the encrypted files, the settings file
// and the thread binding by id.
#include <openssl/evp.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "tests/bridges/qvcrypt_fixture.h"
#include "tests/support/cutsaves.h"
#include "tests/support/envscope.h"
#include "tests/support/filefault.h"
#include "util/byteutil.h"

namespace qvcrypt_wrapper_test {
namespace {

constexpr char kSettingsKey[] = "ktvhorul2716054";

std::string Sha256(const std::string& text) {
  unsigned char out[32];
  EVP_Digest(text.data(), text.size(), out, nullptr, EVP_sha256(), nullptr);
  return std::string(reinterpret_cast<char*>(out), sizeof out);
}

// Mode 513 as the stand-in defines it (its README): AES-256-CTR, key and counter from the key
// text with SHA-256.
std::string Mode513(const std::string& data, const std::string& key) {
  const std::string aesKey = Sha256("QVCrypt mode 513 key:" + key);
  const std::string counter = Sha256("QVCrypt mode 513 counter:" + key).substr(0, 16);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  std::string out(data.size(), '\0');
  int len = 0;
  EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, reinterpret_cast<const unsigned char*>(aesKey.data()),
                     reinterpret_cast<const unsigned char*>(counter.data()));
  EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  EVP_CIPHER_CTX_free(ctx);
  return out;
}

TEST_F(QVCryptWrapperTest, BuiltOverTheLoadersHandle) {
  // The loader loaded the tests' copy of QVCrypt, so the stand-in's control sees the wrapper.
  EXPECT_EQ(edition_.Module(), static_cast<void*>(q.module));
  const int before = Calls(9);
  crypt->GetICNO();
  EXPECT_EQ(Calls(9), before + 1);
}

TEST_F(QVCryptWrapperTest, BuildingPublishesTheThreadAndNeedsTheStore) {
  EXPECT_EQ(StoreGetInt(storekeys::kBaseMainThreadId), static_cast<int32_t>(platform::GetCurrentThreadId()));
  int32_t other = 0;
  std::thread([&] {
    TQVCrypt elsewhere(q.module, kAppName);
    other = StoreGetInt(storekeys::kBaseMainThreadId);
  }).join();
  EXPECT_NE(other, static_cast<int32_t>(platform::GetCurrentThreadId()));
  EXPECT_EQ(crypt->LoginThreadInit(), 1);

  ResetStoreLibraryForTests();
  EXPECT_EQ(Thrown([&] { TQVCrypt unpublished(q.module, kAppName); }),
            "BAS0000 System TESSERA has not been inited.");
}

TEST_F(QVCryptWrapperTest, GetCertFieldReadsTheStoresCertificate) {
  const std::string other = qvcrypt::softcard::CertText(qvcrypt_test::OtherHolder().certPem);
  StoreSetString(storekeys::kUserCert, other);
  EXPECT_EQ(crypt->GetCertField("subject", "CN"), "someone else") << "not the card's";
  StoreSetString(storekeys::kUserCert, "");
  EXPECT_EQ(crypt->GetCertField("subject", "CN"), "");
}

TEST_F(QVCryptWrapperTest, Mode513KnownAnswerLengthAndRoundTrip) {
  const std::string data = std::string("settings\0\x01\xff text ", 17) + "\xd6\xd0\xce\xc4";
  const std::string cipher = crypt->SymkeyEncrypt(data, "log key");
  EXPECT_EQ(cipher.size(), data.size());
  EXPECT_EQ(cipher, Mode513(data, "log key"));
  EXPECT_EQ(crypt->SymkeyEncrypt(data, "log key"), cipher) << "the same for the same key";
  EXPECT_NE(crypt->SymkeyEncrypt(data, "log keY"), cipher);
  EXPECT_EQ(crypt->SymkeyDecrypt(cipher, "log key"), data);
  EXPECT_EQ(crypt->SymkeyEncrypt(data, ""), data);
  EXPECT_EQ(crypt->SymkeyDecrypt(data, ""), data);
  EXPECT_EQ(crypt->SymkeyEncrypt("", "log key"), "");
}

TEST_F(QVCryptWrapperTest, RC4BytesKnownAnswers) {
  EXPECT_EQ(String2BCD(crypt->RC4_Bytes("Plaintext", "Key")), "BBF316E8D940AF0AD3");
  EXPECT_EQ(String2BCD(crypt->RC4_Bytes("Attack at dawn", "Secret")), "45A01F645FC35B383552544B9BF5");
  const std::string cipher = crypt->RC4_Bytes(std::string("a\0b", 3), "Key");
  EXPECT_EQ(cipher.size(), 3u);
  EXPECT_EQ(crypt->RC4_Bytes(cipher, "Key"), std::string("a\0b", 3));
  // The key is a C text.
  EXPECT_EQ(crypt->RC4_Bytes("x", std::string("Key\0z", 5)), crypt->RC4_Bytes("x", "Key"));
}

TEST_F(QVCryptWrapperTest, EncryptedFilesWithTheLibrarysKeyACallersKeyAndAPassword) {
  const std::string text = std::string("[A]\r\nB=\xd6\xd0\r\n\0tail", 16);
  const std::string path = dir_.File("f");
  std::string out;
  ASSERT_TRUE(crypt->SaveEncryptStream(path, text));
  ASSERT_TRUE(crypt->LoadEncryptStream(path, out));
  EXPECT_EQ(out, text);

  ASSERT_TRUE(crypt->SaveEncryptStreamWithKey(path, text, "key one"));
  out = "kept";
  EXPECT_FALSE(crypt->LoadEncryptStreamWithKey(path, out, "key two"));
  EXPECT_FALSE(crypt->LoadEncryptStream(path, out));
  EXPECT_EQ(out, "kept");
  ASSERT_TRUE(crypt->LoadEncryptStreamWithKey(path, out, "key one"));
  EXPECT_EQ(out, text);

  const std::string twenty(20, 'p');
  ASSERT_TRUE(crypt->SaveEncryptStreamWithPwd(path, text, twenty));
  out.clear();
  ASSERT_TRUE(crypt->LoadEncryptStreamWithPwd(path, out, twenty));
  EXPECT_EQ(out, text);
  EXPECT_FALSE(crypt->LoadEncryptStreamWithPwd(path, out, twenty.substr(1)));
  EXPECT_FALSE(crypt->LoadEncryptStreamWithKey(path, out, twenty)) << "the password is not the key";
  // Passwords of 21 bytes and empty ones go nowhere near QVCrypt.
  const int before = Calls(43);
  EXPECT_FALSE(crypt->LoadEncryptStreamWithPwd(path, out, twenty + "p"));
  EXPECT_FALSE(crypt->SaveEncryptStreamWithPwd(path, text, twenty + "p"));
  EXPECT_FALSE(crypt->SaveEncryptStreamWithPwd(path, text, ""));
  EXPECT_EQ(Calls(43), before);
  EXPECT_EQ(out, text);
  // A refusal of either derivation step is a failure.
  q.failNext(43, "");
  EXPECT_FALSE(crypt->LoadEncryptStreamWithPwd(path, out, twenty));
  q.failNext(34, "");
  EXPECT_FALSE(crypt->SaveEncryptStreamWithPwd(path, text, twenty));
  EXPECT_EQ(q.outstandingBuffers(), 0);
}

TEST_F(QVCryptWrapperTest, KeyFormsRefuseFaultyAnswers) {
  const std::string path = dir_.File("k");
  ASSERT_TRUE(crypt->SaveEncryptStreamWithKey(path, "x", "key"));
  std::string out;
  for (int kind : {1, 2}) {
    q.injectBadReply(32, kind);
    EXPECT_NE(Thrown([&] { crypt->LoadEncryptStreamWithKey(path, out, "key"); }), "(nothing thrown)") << kind;
  }
  EXPECT_EQ(q.outstandingBuffers(), 0);
}

TEST_F(QVCryptWrapperTest, SettingsFileRoundTripUnderTheSettingsKey) {
  const std::string path = dir_.File("settings.dat");
  std::string out = "kept";
  // A missing file is made, empty, and out stays as it was.
  crypt->ReadQVEncryptedFile(path, out);
  EXPECT_EQ(out, "kept");
  std::string file;
  ASSERT_TRUE(platform::ReadWholeFile(path, file));
  EXPECT_EQ(file, "");

  const std::string text = "[SET]\r\nNAME=\xd6\xd0\xce\xc4\r\n\tTAB=1\r\n";
  crypt->WriteQVEncryptedFile(path, text);
  ASSERT_TRUE(platform::ReadWholeFile(path, file));
  EXPECT_EQ(file, Mode513(text, kSettingsKey)) << "the built-in key is the default";
  crypt->ReadQVEncryptedFile(path, out);
  EXPECT_EQ(out, text);

  // Under another key setting the same file is no plain text any more.
  testsupport::EnvScope key("QV_SETTINGS_FILE_KEY", "another key");
  EXPECT_EQ(Thrown([&] { crypt->ReadQVEncryptedFile(path, out); }), platform::GbkText("非法文件：") + path);
  EXPECT_EQ(out, text);
  crypt->WriteQVEncryptedFile(path, text);
  crypt->ReadQVEncryptedFile(path, out);
  EXPECT_EQ(out, text);
}

TEST_F(QVCryptWrapperTest, SettingsFileFailures) {
  std::string out = "kept";
  // A control byte other than TAB, CR and LF makes the text no settings text.
  const std::string path = dir_.File("settings.dat");
  ASSERT_TRUE(platform::ReplaceWholeFile(path, Mode513("A=1\x01", kSettingsKey)));
  EXPECT_EQ(Thrown([&] { crypt->ReadQVEncryptedFile(path, out); }), platform::GbkText("非法文件：") + path);
  // A byte of 0x80 or more takes the next byte with it.
  ASSERT_TRUE(platform::ReplaceWholeFile(path, Mode513("A=\x81\x01", kSettingsKey)));
  crypt->ReadQVEncryptedFile(path, out);
  EXPECT_EQ(out, "A=\x81\x01");
  // A folder exists but cannot be read as a file.
  EXPECT_EQ(Thrown([&] { crypt->ReadQVEncryptedFile(dir_.File("Card"), out); }),
            "read file error:" + dir_.File("Card"));
  // Nor is a file far larger than any settings file (sparse, it costs nothing on disk) read.
  const std::string huge = dir_.File("huge.dat");
  ASSERT_TRUE(platform::ReplaceWholeFile(huge, Mode513("A=1", kSettingsKey)));
  std::filesystem::resize_file(huge, platform::kMaxInstallationFileSize + 1);
  EXPECT_EQ(Thrown([&] { crypt->ReadQVEncryptedFile(huge, out); }), "read file error:" + huge);
  // A failed write says so and leaves the old file whole.
  crypt->WriteQVEncryptedFile(path, "A=1");
  {
    testsupport::FileFault fault(platform::FileStep::kWrite, ENOSPC);
    EXPECT_EQ(Thrown([&] { crypt->WriteQVEncryptedFile(path, "A=2"); }), "write file error:" + path);
  }
  crypt->ReadQVEncryptedFile(path, out);
  EXPECT_EQ(out, "A=1");
}

// Every save of an encrypted file cut short by a full disk or a limit on the size of files
// reports it and leaves the earlier file whole, nothing beside it.
TEST_F(QVCryptWrapperTest, AnEncryptedFileSaveCutShortIsReportedAndKeepsTheEarlierFile) {
  const std::string path = dir_.File("saved.dat");
  const struct {
    const char* what;
    std::function<bool(const std::string& text)> save;
  } saves[] = {
      {"SaveEncryptStream", [&](const std::string& text) { return crypt->SaveEncryptStream(path, text); }},
      {"SaveEncryptStreamWithKey",
       [&](const std::string& text) { return crypt->SaveEncryptStreamWithKey(path, text, "key"); }},
      {"SaveEncryptStreamWithPwd",
       [&](const std::string& text) { return crypt->SaveEncryptStreamWithPwd(path, text, "password"); }},
      {"WriteQVEncryptedFile",
       [&](const std::string& text) {
         crypt->WriteQVEncryptedFile(path, text);
         return true;
       }},
  };
  for (const auto& save : saves) {
    ASSERT_TRUE(save.save(std::string(testsupport::kLargestCut + 1000, 'e'))) << save.what;
    EXPECT_EQ(testsupport::CutSaveBreaches(
                  dir_.path(), [&] { return save.save(std::string(testsupport::kLargestCut + 1000, 'l')); }),
              "")
        << save.what;
  }
}

TEST_F(QVCryptWrapperTest, ThreadBindingById) {
  const platform::DWORD builder = platform::GetCurrentThreadId();
  std::string thrown;
  std::thread([&] { thrown = Thrown([&] { crypt->InitThreadGlobalData(builder); }); }).join();
  EXPECT_EQ(thrown, "(nothing thrown)");
  std::thread([&] { thrown = Thrown([&] { crypt->InitThreadGlobalData(builder + 1000000); }); }).join();
  EXPECT_EQ(thrown, "Thread " + std::to_string(builder + 1000000) + " has not initialised QVCrypt.");
}

}  // namespace
}  // namespace qvcrypt_wrapper_test
