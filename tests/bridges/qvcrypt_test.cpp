// The crypto wrapper over the QVCrypt stand-in, in both editions: known answers, encrypted
// files, the entry points each method calls, binding, the buffer guards, the card and its
// certificate.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bridges/internal/qvcrypt.h"
#include "core/base64.h"
#include "edition/exception.h"
#include "outside/qvcrypt/qvcrypt_api.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "tests/bridges/qvcrypt_fixture.h"
#include "tests/support/envscope.h"
#include "tests/support/hexbytes.h"
#include "tests/support/hiddenentrypoint.h"
#include "util/byteutil.h"

namespace qvcrypt_wrapper_test {
namespace {

namespace softcard = qvcrypt::softcard;
using qvcrypt_test::Holder;
using qvcrypt_test::kPin;

// What the editions say when binding or the key identifier fails.
const std::string kBindFailed = QV_EDITION_V1 ? platform::GbkText("取加密函数地址失败！") : "QVFR037";
const std::string kKeyIdFailed =
    QV_EDITION_V1 ? platform::GbkText("从数字证书卡内取KYID时出错！") : "QVFR038";
// Thrown when an entry point reports a length that does not fit the buffer it returned;
// injectBadReply kind 1 provokes it.
constexpr char kLengthOutside[] = "QVCrypt reported a length outside its buffer.";
// Thrown when an entry point reports success but hands back no buffer; injectBadReply kind 2
// provokes it.
constexpr char kNoBuffer[] = "QVCrypt answered without its buffer.";

// Reference digest computed with OpenSSL itself. len receives the algorithm's own size, 20 bytes
// for SHA-1 and 32 for SHA-256, so one EVP_MAX_MD_SIZE buffer serves any md.
std::string Digest(const EVP_MD* md, const std::string& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), out, &len, md, nullptr);
  return std::string(reinterpret_cast<char*>(out), len);
}

// Each entry point is declared alike on both sides of the library boundary.
static_assert(std::is_same_v<decltype(TQVCrypt::pCreateFSE)::Signature, qvcrypt::api::CreateFSE>);
static_assert(std::is_same_v<decltype(TQVCrypt::pCheckCardPwd)::Signature, qvcrypt::api::CheckCardPwd>);
static_assert(std::is_same_v<decltype(TQVCrypt::pReleaseFSE)::Signature, qvcrypt::api::ReleaseFSE>);
static_assert(std::is_same_v<decltype(TQVCrypt::pFreeBuffer)::Signature, qvcrypt::api::FreeBuffer>);
static_assert(std::is_same_v<decltype(TQVCrypt::pChangeCardPwd)::Signature, qvcrypt::api::ChangeCardPwd>);
static_assert(std::is_same_v<decltype(TQVCrypt::pGetRenewData)::Signature, qvcrypt::api::GetRenewData>);
static_assert(std::is_same_v<decltype(TQVCrypt::pGetICNO)::Signature, qvcrypt::api::GetICNO>);
static_assert(std::is_same_v<decltype(TQVCrypt::pGetCertField)::Signature, qvcrypt::api::GetCertField>);
static_assert(std::is_same_v<decltype(TQVCrypt::pLoadCert)::Signature, qvcrypt::api::LoadCert>);
static_assert(std::is_same_v<decltype(TQVCrypt::pGetKeyData)::Signature, qvcrypt::api::GetKeyData>);
static_assert(std::is_same_v<decltype(TQVCrypt::pCheckCertDays)::Signature, qvcrypt::api::CheckCertDays>);
// The unused slots are held to the library's declared Unused signature as well, not only the entry
// points the wrapper calls.
static_assert(std::is_same_v<decltype(TQVCrypt::pUnused16)::Signature, qvcrypt::api::Unused>);
static_assert(std::is_same_v<decltype(TQVCrypt::pRC4)::Signature, qvcrypt::api::RC4>);
static_assert(std::is_same_v<decltype(TQVCrypt::pReadCert)::Signature, qvcrypt::api::ReadCert>);
// Decrypt and encrypt share the one SymCipher signature, just as the MD5 and SHA-1 HMACs share
// Hmac below.
static_assert(std::is_same_v<decltype(TQVCrypt::pSymDecrypt)::Signature, qvcrypt::api::SymCipher>);
static_assert(std::is_same_v<decltype(TQVCrypt::pDigest)::Signature, qvcrypt::api::Digest>);
static_assert(std::is_same_v<decltype(TQVCrypt::pSymEncrypt)::Signature, qvcrypt::api::SymCipher>);
static_assert(std::is_same_v<decltype(TQVCrypt::pHmacMd5)::Signature, qvcrypt::api::Hmac>);
static_assert(std::is_same_v<decltype(TQVCrypt::pHmacSha1)::Signature, qvcrypt::api::Hmac>);
static_assert(std::is_same_v<decltype(TQVCrypt::pUnused26)::Signature, qvcrypt::api::Unused>);
static_assert(std::is_same_v<decltype(TQVCrypt::pWriteCert)::Signature, qvcrypt::api::WriteCert>);
static_assert(std::is_same_v<decltype(TQVCrypt::pLoginThreadInit)::Signature, qvcrypt::api::LoginThreadInit>);
static_assert(
    std::is_same_v<decltype(TQVCrypt::pLoadEncryptStream)::Signature, qvcrypt::api::LoadEncryptStream>);
static_assert(
    std::is_same_v<decltype(TQVCrypt::pInitThreadGlobalData)::Signature, qvcrypt::api::InitThreadGlobalData>);
static_assert(std::is_same_v<decltype(TQVCrypt::pIsNewCA)::Signature, qvcrypt::api::IsNewCA>);
static_assert(std::is_same_v<decltype(TQVCrypt::pWriteDoubleCert)::Signature, qvcrypt::api::WriteDoubleCert>);
static_assert(std::is_same_v<decltype(TQVCrypt::pVerifySignature)::Signature, qvcrypt::api::VerifySignature>);
#if !QV_EDITION_V1
// These five pointers are checked only when QV_EDITION_V1 is off. The tests below call the methods
// that use them under that same condition.
static_assert(
    std::is_same_v<decltype(TQVCrypt::pSaveEncryptStream)::Signature, qvcrypt::api::SaveEncryptStream>);
static_assert(std::is_same_v<decltype(TQVCrypt::pLoadEncryptStreamWithKey)::Signature,
                             qvcrypt::api::LoadEncryptStreamWithKey>);
static_assert(std::is_same_v<decltype(TQVCrypt::pSaveEncryptStreamWithKey)::Signature,
                             qvcrypt::api::SaveEncryptStreamWithKey>);
static_assert(std::is_same_v<decltype(TQVCrypt::pTextToKey)::Signature, qvcrypt::api::TextToKey>);
static_assert(std::is_same_v<decltype(TQVCrypt::pPasswordText)::Signature, qvcrypt::api::PasswordText>);
#endif

// EncodeRC4Base64 takes its RC4 key from QV_CONFIG_VALUE_KEY. Each case sets that key, decodes the
// Base64 output and compares the raw ciphertext, written as lower-case packed hex, with a known
// RC4 answer.
TEST_F(QVCryptWrapperTest, RC4KnownAnswersUnderTheConfigurationKeySetting) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipherHex;
  };
  const Case cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
  };
  // The EnvScope lives for one iteration, so each case's key setting is undone before the next
  // case sets its own.
  for (const Case& c : cases) {
    testsupport::EnvScope key("QV_CONFIG_VALUE_KEY", c.key);
    const std::string encoded = crypt->EncodeRC4Base64(c.plain);
    EXPECT_EQ(testsupport::PackedHex(Base64::Decode(encoded)), c.cipherHex) << c.key;
    // DecodeRC4Base64 gives back as many bytes as the Base64 text has characters. For example,
    // "Plaintext" is 9 bytes, which encode as 12 characters and decode to 12 bytes, so only the
    // first 9 are compared.
    EXPECT_EQ(crypt->DecodeRC4Base64(encoded).substr(0, std::string(c.plain).size()), c.plain);
  }
}

// With the variable unset, and again with it empty, the wrapper uses its built-in key. Both
// settings must give the same ciphertext.
TEST_F(QVCryptWrapperTest, RC4Base64UsesTheBuiltInKeyByDefault) {
  testsupport::EnvScope unset("QV_CONFIG_VALUE_KEY", nullptr);
  // RC4 under "vtk417", computed here with the stand-in's entry point directly.
  std::string expected(6, '\0');
  auto* out = reinterpret_cast<unsigned char*>(expected.data());
  q.rc4(reinterpret_cast<const unsigned char*>("secret"), 6, &out, "vtk417");
  EXPECT_EQ(crypt->EncodeRC4Base64("secret"), Base64::Encode(expected));
  // An empty setting behaves like an unset one: the ciphertext is unchanged.
  testsupport::EnvScope empty("QV_CONFIG_VALUE_KEY", "");
  EXPECT_EQ(crypt->EncodeRC4Base64("secret"), Base64::Encode(expected));
}

// The decoded length follows the Base64 text, not the plain text: eight characters give eight
// bytes, and the bytes beyond the plain text are zero.
TEST_F(QVCryptWrapperTest, DecodeRC4Base64KeepsTheLengthOfTheBase64Text) {
  // Eight characters without pad decode to six bytes: two zero bytes follow them.
  const std::string eight = crypt->EncodeRC4Base64("abcdef");
  ASSERT_EQ(eight.size(), 8u);
  EXPECT_EQ(crypt->DecodeRC4Base64(eight), std::string("abcdef\0\0", 8));
  // Three bytes encode as four characters without pad, and these decode as four bytes: "xyz" and
  // one zero byte.
  const std::string four = crypt->EncodeRC4Base64("xyz");
  ASSERT_EQ(four.size(), 4u);
  EXPECT_EQ(crypt->DecodeRC4Base64(four), "xyz" + std::string(1, '\0'));
  // Pad characters count too; a text that is no Base64 gives zeros only.
  EXPECT_EQ(crypt->DecodeRC4Base64(crypt->EncodeRC4Base64("ab")), std::string("ab\0\0", 4));
  // A text that is no Base64 still yields one byte per character, all zero; the empty text yields
  // the empty text.
  EXPECT_EQ(crypt->DecodeRC4Base64("@@@"), std::string(3, '\0'));
  EXPECT_EQ(crypt->DecodeRC4Base64(""), "");
}

// The HMAC keys of 16 and 20 bytes of 0x0b match the output sizes of MD5 and SHA-1. SEDigest is
// checked against the SHA-1 of "abc".
TEST_F(QVCryptWrapperTest, HmacAndDigestKnownAnswers) {
  // RFC 2202, cases 1 and 2; the digest is SHA-1 (mode 770).
  EXPECT_EQ(testsupport::PackedHex(crypt->SEHMAC_MD5("Hi There", std::string(16, '\x0b'))),
            "9294727a3638bb1c13f48ef8158bfc9d");
  EXPECT_EQ(testsupport::PackedHex(crypt->SEHMAC_MD5("what do ya want for nothing?", "Jefe")),
            "750c783e6ab0b503eaa86e310a5db738");
  EXPECT_EQ(testsupport::PackedHex(crypt->SEHMAC_SHA1("Hi There", std::string(20, '\x0b'))),
            "b617318655057264e28bc0b6fb378c8ef146be00");
  EXPECT_EQ(testsupport::PackedHex(crypt->SEHMAC_SHA1("what do ya want for nothing?", "Jefe")),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  EXPECT_EQ(testsupport::PackedHex(crypt->SEDigest("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // The key goes as a C text: what follows a zero byte is not part of it.
  EXPECT_EQ(crypt->SEHMAC_MD5("data", std::string("Jefe\0more", 9)), crypt->SEHMAC_MD5("data", "Jefe"));
}

// WriteStreamFile writes each text in the library's own encrypted stream format. Each Load method
// then decrypts the file and parses it into a different shape: raw text, TIni, a key=value map, or
// TIniPlus records.
TEST_F(QVCryptWrapperTest, EncryptedFilesLoadIntoTextMapIniAndRecords) {
  const std::string text = "[BASE]\r\nNAME=demo\r\nCITY=Shanghai\r\n";
  const std::string path = WriteStreamFile("base.ini", text);
  // out starts as "old" to show that a successful load replaces the string rather than appending
  // to it.
  std::string out = "old";
  ASSERT_TRUE(crypt->LoadEncryptStream(path, out));
  EXPECT_EQ(out, text);
  TIni ini;
  ASSERT_TRUE(crypt->LoadEncryptIni(path, ini));
  EXPECT_EQ(ini.ToString(), "[BASE]\r\nNAME=demo\r\nCITY=Shanghai\r\n");

  // The stale entry disappears, so a successful load replaces the map's contents instead of
  // merging into them.
  std::map<std::string, std::string> map{{"stale", "1"}};
  ASSERT_TRUE(crypt->LoadEncryptProp(WriteStreamFile("a.prop", "A=1\r\nB=two"), map));
  EXPECT_EQ(map, (std::map<std::string, std::string>{{"A", "1"}, {"B", "two"}}));

  TIniPlus records;
  // In TIniPlus text, " ;" separates fields within a line. So "NBR=1 ;NAM=x" is one record with
  // two fields and "NBR=2" is a second record, giving ACC two records.
  ASSERT_TRUE(
      crypt->LoadEncryptIniPlus(WriteStreamFile("r.txt", "[ACC]\r\nNBR=1 ;NAM=x\r\nNBR=2\r\n"), records));
  ASSERT_EQ(records["ACC"].size(), 2u);
  EXPECT_EQ(records["ACC"][0].at("NAM"), "x");
  // After the successful loads, no buffer handed out by the library is left outstanding.
  EXPECT_EQ(q.outstandingBuffers(), 0);
}

// The path may be a value of the container being loaded: the file is read before it empties.
TEST_F(QVCryptWrapperTest, ThePathMayBeAValueOfTheOutput) {
  std::map<std::string, std::string> map{{"FILE", WriteStreamFile("a.prop", "A=1\r\nB=two")}};
  // map["FILE"] is a reference into the very map being loaded, and FILE is gone afterwards. The
  // file therefore was read before the map was cleared.
  ASSERT_TRUE(crypt->LoadEncryptProp(map["FILE"], map));
  EXPECT_EQ(map, (std::map<std::string, std::string>{{"A", "1"}, {"B", "two"}}));

  TIniPlus records;
  records["FILES"] = {{{"PATH", WriteStreamFile("r.txt", "[ACC]\r\nNBR=1 ;NAM=x\r\n")}}};
  // The path is a field of a record inside records itself.
  ASSERT_TRUE(crypt->LoadEncryptIniPlus(records["FILES"][0]["PATH"], records));
  // Only ACC remains, so the FILES section that held the path was dropped once the file had been
  // read.
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records["ACC"][0].at("NAM"), "x");
}

TEST_F(QVCryptWrapperTest, ADamagedOrMissingFileIsRefusedAndLoadsNothing) {
  const std::string path = WriteStreamFile("base.ini", "[BASE]\r\nNAME=demo\r\n");
  std::string file;
  ASSERT_TRUE(platform::ReadWholeFile(path, file));
  // Flipping one bit in the middle of the ciphertext is enough for the library to refuse the file.
  file[file.size() / 2] ^= 0x01;
  ASSERT_TRUE(platform::ReplaceWholeFile(path, file));

  // A damaged file and a missing file get the same treatment. The string keeps its old value,
  // while the TIni, the TIniPlus and the map are all emptied.
  for (const std::string& p : {path, dir_.File("missing.ini")}) {
    std::string out = "kept";
    EXPECT_FALSE(crypt->LoadEncryptStream(p, out));
    EXPECT_EQ(out, "kept");
    TIni ini;
    ini.LoadFromStream("[OLD]\r\nA=1\r\n");
    EXPECT_FALSE(crypt->LoadEncryptIni(p, ini));
    EXPECT_EQ(ini.ToString(), "");
    TIniPlus records;
    records.LoadStream("[OLD]\r\nA=1\r\n", false);
    EXPECT_FALSE(crypt->LoadEncryptIniPlus(p, records));
    EXPECT_EQ(records.size(), 0);
    std::map<std::string, std::string> map{{"stale", "1"}};
    EXPECT_FALSE(crypt->LoadEncryptProp(p, map));
    EXPECT_TRUE(map.empty());
  }
  EXPECT_EQ(q.outstandingBuffers(), 0);
}

// The table of methods: the entry points each one calls, counted by the stand-in.
TEST_F(QVCryptWrapperTest, EachMethodCallsItsEntryPoints) {
  const std::string cert = crypt->ReadCert();
  const std::string file = WriteStreamFile("f.ini", "[A]\r\nB=1\r\n");
  const std::string data = "signed data";
  const std::string signature = Base64::Encode(softcard::Sign(Holder().keyPem, data));
  // Puts the card's certificate where GetCertField reads it, so that the GetCertField and
  // VerifySignature rows succeed in either edition.
  edition_.SetSessionCertificate(*crypt, cert);
  std::string text;
  std::string err;
  TIni ini;
  TIniPlus records;
  std::map<std::string, std::string> map;
  struct Row {
    const char* method;
    std::function<void()> call;
    std::set<int> ordinals;
  };
  // Each row pairs one call with the exact set of ordinals it must touch. For example, GetKYID
  // uses 35 (as IsNewCA does), 20 (as SEDigest does) and 14. The password forms call 43, 4 and 34
  // and then 33 to save or 32 to load, the same ordinals as the key forms.
  std::vector<Row> rows = {
    {"GetICNO", [&] { crypt->GetICNO(); }, {9}},
    {"GetKYID", [&] { crypt->GetKYID(cert); }, {35, 14, 20}},
    {"LoadCert",
     [&] {
       // LoadCert rewrites its argument, so it is given a copy and cert stays as it was read for
       // the rows that follow.
       std::string c = cert;
       crypt->LoadCert(c, err);
     },
     {13}},
    {"ReadCert", [&] { crypt->ReadCert(); }, {18}},
    {"GetCertField", [&] { crypt->GetCertField("version", ""); }, {10}},
    {"DecodeRC4Base64", [&] { crypt->DecodeRC4Base64("AAAA"); }, {17}},
    {"EncodeRC4Base64", [&] { crypt->EncodeRC4Base64("abc"); }, {17}},
    {"SEHMAC_MD5", [&] { crypt->SEHMAC_MD5("a", "k"); }, {22}},
    {"SEHMAC_SHA1", [&] { crypt->SEHMAC_SHA1("a", "k"); }, {23}},
    {"SEDigest", [&] { crypt->SEDigest("a"); }, {20}},
    {"VerifySignature", [&] { crypt->VerifySignature(testsupport::PackedHex(data), cert, signature); }, {39}},
    {"LoadEncryptStream", [&] { crypt->LoadEncryptStream(file, text); }, {29, 4}},
    {"LoadEncryptProp", [&] { crypt->LoadEncryptProp(file, map); }, {29, 4}},
    {"LoadEncryptIni", [&] { crypt->LoadEncryptIni(file, ini); }, {29, 4}},
    {"LoadEncryptIniPlus", [&] { crypt->LoadEncryptIniPlus(file, records); }, {29, 4}},
    {"IsNewCA", [&] { crypt->IsNewCA(); }, {35}},
    {"InitThreadGlobalData", [&] { crypt->InitThreadGlobalData(); }, {31}},
    {"constructor", [&] { TQVCrypt other(q.module, kAppName); }, {28}},
#if !QV_EDITION_V1
    {"LoginThreadInit", [&] { crypt->LoginThreadInit(); }, {28}},
    {"RC4_Bytes", [&] { crypt->RC4_Bytes("abc", "key"); }, {17}},
    {"SymkeyEncrypt", [&] { crypt->SymkeyEncrypt("abc", "key"); }, {21}},
    {"SymkeyDecrypt", [&] { crypt->SymkeyDecrypt("abc", "key"); }, {19}},
    {"SaveEncryptStream", [&] { crypt->SaveEncryptStream(dir_.File("s"), "x"); }, {30}},
    {"SaveEncryptStreamWithKey", [&] { crypt->SaveEncryptStreamWithKey(dir_.File("k"), "x", "key"); }, {33}},
    {"LoadEncryptStreamWithKey",
     [&] { crypt->LoadEncryptStreamWithKey(dir_.File("k"), text, "key"); },
     {32, 4}},
    {"SaveEncryptStreamWithPwd",
     [&] { crypt->SaveEncryptStreamWithPwd(dir_.File("p"), "x", "pwd"); },
     {43, 4, 34, 33}},
    {"LoadEncryptStreamWithPwd",
     [&] { crypt->LoadEncryptStreamWithPwd(dir_.File("p"), text, "pwd"); },
     {43, 4, 34, 32}},
    {"WriteQVEncryptedFile", [&] { crypt->WriteQVEncryptedFile(dir_.File("settings"), "a=1"); }, {21}},
    {"ReadQVEncryptedFile", [&] { crypt->ReadQVEncryptedFile(dir_.File("settings"), text); }, {19}},
    {"InitThreadGlobalData(id)", [&] { crypt->InitThreadGlobalData(platform::GetCurrentThreadId()); }, {31}},
#endif
  };
  // The ordinals being watched. A call to any ordinal not listed here would go unnoticed by the
  // comparison.
  const int all[] = {1,  2,  3,  4,  6,  8,  9,  10, 13, 14, 15, 16, 17, 18, 19, 20,
                     21, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 43};
  // Counts are taken just before each row and compared just after it, so calls made by earlier
  // rows do not matter. Several calls to one ordinal still count once in the set.
  for (const Row& row : rows) {
    std::map<int, int> before;
    for (int n : all) before[n] = Calls(n);
    // A row that throws ends the whole test at this point, before any later row runs.
    ASSERT_NO_THROW(row.call()) << row.method;
    std::set<int> called;
    for (int n : all) {
      if (Calls(n) != before[n]) called.insert(n);
    }
    EXPECT_EQ(called, row.ordinals) << row.method;
  }
  // After every method in the table has run, no buffer handed out by the library is still
  // outstanding.
  EXPECT_EQ(q.outstandingBuffers(), 0);
}

TEST_F(QVCryptWrapperTest, BindingTakesTheOptionalEntryPointsAsTheyAre) {
  struct Variant {
    int missing;
    std::string thrown;
  };
  // Hiding ordinal 31, 35 or 36 still lets the wrapper be built, while hiding 16 makes the
  // constructor throw the edition's binding message.
  const Variant variants[] = {
      {31, "(nothing thrown)"},
      {35, "(nothing thrown)"},
      {36, "(nothing thrown)"},
      {16, kBindFailed},
  };
  for (const Variant& v : variants) {
    // The named entry point of QVCrypt.so stays hidden only while without is alive, so each
    // variant hides one ordinal and the next variant starts clean.
    const testsupport::HiddenEntryPoint without("QVCrypt.so", v.missing);
    EXPECT_EQ(Thrown([&] { TQVCrypt bound(q.module, kAppName); }), v.thrown) << v.missing;
  }

  // Without 35 the card is no new-authority card; without 31 a thread binds to nothing.
  {
    const testsupport::HiddenEntryPoint without("QVCrypt.so", 35);
    TQVCrypt withoutNewCa(q.module, kAppName);
    // With 35 hidden, pIsNewCA stays null and IsNewCA answers false. pWriteDoubleCert is still
    // bound, so hiding one optional entry point leaves the others in place.
    EXPECT_FALSE(withoutNewCa.pIsNewCA);
    EXPECT_FALSE(withoutNewCa.IsNewCA());
    EXPECT_TRUE(withoutNewCa.pWriteDoubleCert);
  }
  const testsupport::HiddenEntryPoint without("QVCrypt.so", 31);
  TQVCrypt withoutThreads(q.module, kAppName);
  // With 31 hidden, InitThreadGlobalData neither throws nor binds anything, and its pointer stays
  // null.
  EXPECT_NO_THROW(withoutThreads.InitThreadGlobalData());
  EXPECT_FALSE(withoutThreads.pInitThreadGlobalData);
}

// A thread other than the building one binds to the building thread's session through ordinal 31.
// failNext makes the next call of 31 fail with the given text, and the wrapper throws that text
// unchanged.
TEST_F(QVCryptWrapperTest, AnotherThreadBindsToTheBuildingThreadsSession) {
  std::string thrown;
  std::thread([&] { thrown = Thrown([&] { crypt->InitThreadGlobalData(); }); }).join();
  EXPECT_EQ(thrown, "(nothing thrown)");
  q.failNext(31, "Thread binding refused.");
  std::thread([&] { thrown = Thrown([&] { crypt->InitThreadGlobalData(); }); }).join();
  EXPECT_EQ(thrown, "Thread binding refused.");
}

TEST_F(QVCryptWrapperTest, LoadCertTakesAtMost2048Bytes) {
  std::string err;
  std::string tooLong(2049, 'A');
  // A 2049-byte text is refused before the library is called, so ordinal 13 stays at 0 and the
  // argument is left as it was.
  EXPECT_EQ(Thrown([&] { crypt->LoadCert(tooLong, err); }), "The certificate is longer than 2048 bytes.");
  EXPECT_EQ(Calls(13), 0);
  EXPECT_EQ(tooLong, std::string(2049, 'A'));
  // 2048 bytes go to QVCrypt, which finds no certificate in them.
  std::string full(2048, 'A');
  // At exactly 2048 bytes the call goes through. The library's error text comes back in err and
  // the argument stays unchanged.
  EXPECT_FALSE(crypt->LoadCert(full, err));
  EXPECT_EQ(err, "NC0301 Not a certificate.");
  EXPECT_EQ(full, std::string(2048, 'A'));
}

TEST_F(QVCryptWrapperTest, LoadCertGivesBackTheCertificateAsQVCryptRewroteIt) {
  std::string cert = Holder().certPem;
  std::string err = "untouched";
  // On success LoadCert replaces the argument with the library's rewritten form, CertText of the
  // PEM, and leaves err untouched. Another holder's certificate fails, with the library's text in
  // err.
  ASSERT_TRUE(crypt->LoadCert(cert, err));
  EXPECT_EQ(cert, softcard::CertText(Holder().certPem));
  EXPECT_EQ(err, "untouched");
  std::string other = softcard::CertText(qvcrypt_test::OtherHolder().certPem);
  EXPECT_FALSE(crypt->LoadCert(other, err));
  EXPECT_EQ(err, "NC0303 The certificate is not the card's.");
}

TEST_F(QVCryptWrapperTest, CardAbsentWrongPinAndLockedPin) {
  EXPECT_EQ(crypt->GetICNO(), qvcrypt_test::kCardNumber);
  char err[128] = {};
  // The right PIN first succeeds. Three wrong PINs then count down 2, 1 and lock the card, a
  // fourth gets the locked message, and from then on even the right PIN is refused.
  EXPECT_TRUE(crypt->pCheckCardPwd(true, kPin, err));
  for (const char* expected :
       {"NC0201 Wrong PIN, 2 tries left.", "NC0201 Wrong PIN, 1 try left.",
        "NC0202 Wrong PIN. The card's PIN is now locked.", "NC0203 The card's PIN is locked."}) {
    char error[128] = {};
    EXPECT_FALSE(crypt->pCheckCardPwd(true, "000000", error));
    EXPECT_STREQ(error, expected);
  }
  char locked[128] = {};
  EXPECT_FALSE(crypt->pCheckCardPwd(true, kPin, locked));
  EXPECT_STREQ(locked, "NC0203 The card's PIN is locked.");

  // With an empty card folder the library finds no card. Text answers come back empty, IsNewCA is
  // false, and LoadCert and the PIN check fail with NC0101.
  q.setCardFolder("");
  EXPECT_EQ(crypt->GetICNO(), "");
  EXPECT_EQ(crypt->ReadCert(), "");
  EXPECT_FALSE(crypt->IsNewCA());
  std::string cert = softcard::CertText(Holder().certPem);
  std::string loadErr;
  EXPECT_FALSE(crypt->LoadCert(cert, loadErr));
  EXPECT_EQ(loadErr, "NC0101 No card in the reader.");
  char noCard[128] = {};
  EXPECT_FALSE(crypt->pCheckCardPwd(true, kPin, noCard));
  EXPECT_STREQ(noCard, "NC0101 No card in the reader.");
}

TEST_F(QVCryptWrapperTest, CertificateFieldsOfTheSessionsCertificate) {
  // The second name picks a part of a date or a name, and is empty for whole fields. serialNumber
  // comes back as raw bytes and bankExtension as Base64 of the extension's bytes. An absent part
  // such as issuer OU, or an unknown field such as holder, gives the empty text.
  edition_.SetSessionCertificate(*crypt, softcard::CertText(Holder().certPem));
  const std::pair<std::pair<const char*, const char*>, std::string> cases[] = {
      {{"version", ""}, "2"},
      {{"serialNumber", ""}, std::string("\x01\xa2\x03", 3)},
      {{"beginDate", "year"}, "2024"},
      {{"endDate", "year"}, "2027"},
      {{"endDate", "month"}, "03"},
      {{"endDate", "day"}, "15"},
      {{"subject", "CN"}, "carddemo"},
      {{"subject", "O"}, "Demo Trading Co"},
      {{"issuer", "CN"}, "Quorvane Test CA"},
      {{"issuer", "OU"}, ""},
      {{"bankExtension", ""}, Base64::Encode(std::string("QVBANK\x01", 7) + "E0012345")},
      {{"holder", ""}, ""},
  };
  for (const auto& [field, expected] : cases)
    EXPECT_EQ(crypt->GetCertField(field.first, field.second), expected) << field.first << " " << field.second;
  // publicKey has no text form to compare, so only its length is checked.
  EXPECT_EQ(crypt->GetCertField("publicKey", "").size(), 270u);
}

TEST_F(QVCryptWrapperTest, KeyIdentifierOfOldAndNewAuthorityCards) {
  const std::string cert = crypt->ReadCert();
  // Old authority: SHA-1 of the key data (the subject public key's bytes).
  edition_.SetSessionCertificate(*crypt, cert);
  // In the old rule, the publicKey field is the key data that the identifier hashes.
  const std::string keyData = crypt->GetCertField("publicKey", "");
  const std::string oldId = crypt->GetKYID(cert);
  // String2BCD turns the 20-byte SHA-1 into 40 hex characters, which is why the size is 40.
  EXPECT_EQ(oldId, String2BCD(Digest(EVP_sha1(), keyData)));
  EXPECT_EQ(oldId.size(), 40u);
  // New authority: SHA-256 of the certificate text itself.
  WriteCard({.number = qvcrypt_test::kCardNumber, .pin = kPin, .newCa = true});
  EXPECT_EQ(crypt->GetKYID(cert), String2BCD(Digest(EVP_sha256(), cert)));
  // A refused digest on ordinal 20 comes out as the edition's key identifier message, not as the
  // library's own text.
  q.failNext(20, "digest refused");
  EXPECT_EQ(Thrown([&] { crypt->GetKYID(cert); }), kKeyIdFailed);
}

TEST_F(QVCryptWrapperTest, VerifySignatureReadsHexPairsAndThrowsQVCryptsText) {
  const std::string cert = softcard::CertText(Holder().certPem);
  auto sign = [](const std::string& data) { return Base64::Encode(softcard::Sign(Holder().keyPem, data)); };
  // Hex digits of either case are read alike, so "6C" and "6c" both give 0x6c.
  EXPECT_EQ(Thrown([&] { crypt->VerifySignature("48656c6C6f", cert, sign("Hello")); }), "(nothing thrown)");
  // "0a1" passes one byte, 0x0A; the last character is ignored.
  EXPECT_EQ(Thrown([&] { crypt->VerifySignature("0a1", cert, sign("\n")); }), "(nothing thrown)");
  // A signature over other data throws the library's own error text unchanged.
  EXPECT_EQ(Thrown([&] { crypt->VerifySignature("48656c6c6f", cert, sign("Hellp")); }),
            "NC0402 The signature does not match.");
  // With a text that is no certificate, the library's NC0301 text is thrown.
  EXPECT_EQ(Thrown([&] { crypt->VerifySignature("00", "not a certificate", sign("\0")); }),
            "NC0301 Not a certificate.");
}

// Each pair of characters becomes one byte, and a lone last character is dropped. A pair's value
// is that of its leading hex digits, or 0 if there are none. For example, "4g" gives 0x04, "g4"
// and " 1" give 0, and "0x7f" gives 0x00 then 0x7f.
TEST(HexPairBytesTest, ReadsTwoCharactersAtATime) {
  const std::pair<const char*, std::string> cases[] = {
      {"", ""},
      {"0", ""},
      {"0a1", "\x0a"},
      {"FFfe", "\xff\xfe"},
      {"4g", "\x04"},
      {"g4", std::string(1, '\0')},
      {" 1", std::string(1, '\0')},
      {"0x7f", std::string("\0\x7f", 2)},
      {"zz00", std::string(2, '\0')},
  };
  for (const auto& [hex, bytes] : cases) EXPECT_EQ(qvcryptwrap::HexPairBytes(hex), bytes) << hex;
}

// A faulty library: lengths outside the buffers and successes without a buffer are refused,
// and every buffer handed out still goes back.
TEST_F(QVCryptWrapperTest, FaultyAnswersAreRefused) {
  const std::string cert = crypt->ReadCert();
  edition_.SetSessionCertificate(*crypt, cert);
  const std::string file = WriteStreamFile("f.ini", "[A]\r\nB=1\r\n");
  std::string text;
  struct Case {
    int ordinal;
    int kind;
    std::function<void()> call;
    const char* thrown;
  };
  // Kind 1 makes the named ordinal report a length outside its buffer, and kind 2 makes it report
  // success without a buffer. For the password form, faults at 34 and at 43 are each caught, so
  // both derivation steps are guarded.
  const std::vector<Case> cases = {
    {9, 1, [&] { crypt->GetICNO(); }, kLengthOutside},
    {10, 1, [&] { crypt->GetCertField("subject", "CN"); }, kLengthOutside},
    {13, 1,
     [&] {
       std::string c = cert, e;
       crypt->LoadCert(c, e);
     },
     kLengthOutside},
    {14, 1, [&] { crypt->GetKYID(cert); }, kLengthOutside},
    {18, 1, [&] { crypt->ReadCert(); }, kLengthOutside},
    {20, 1, [&] { crypt->SEDigest("a"); }, kLengthOutside},
    {22, 1, [&] { crypt->SEHMAC_MD5("a", "k"); }, kLengthOutside},
    {23, 1, [&] { crypt->SEHMAC_SHA1("a", "k"); }, kLengthOutside},
    {29, 1, [&] { crypt->LoadEncryptStream(file, text); }, kLengthOutside},
    {29, 2, [&] { crypt->LoadEncryptStream(file, text); }, kNoBuffer},
#if !QV_EDITION_V1
    {34, 1, [&] { crypt->LoadEncryptStreamWithPwd(file, text, "pwd"); }, kLengthOutside},
    {34, 2, [&] { crypt->LoadEncryptStreamWithPwd(file, text, "pwd"); }, kNoBuffer},
    {43, 2, [&] { crypt->LoadEncryptStreamWithPwd(file, text, "pwd"); }, kNoBuffer},
#endif
  };
  for (const Case& c : cases) {
    // Kind 0 clears the fault after each case so that the next case starts with a library that
    // answers well. The buffer count is checked after each case, so any buffer still out is tied
    // to the ordinal just faulted.
    q.injectBadReply(c.ordinal, c.kind);
    EXPECT_EQ(Thrown(c.call), c.thrown) << c.ordinal << " kind " << c.kind;
    q.injectBadReply(c.ordinal, 0);
    EXPECT_EQ(q.outstandingBuffers(), 0) << c.ordinal;
  }
  // None of the refused stream loads ever wrote into text, which therefore ends empty.
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace qvcrypt_wrapper_test
