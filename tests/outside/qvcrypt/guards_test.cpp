// The library never writes past the buffers its callers give, never reports a length beyond
// them, and keeps every error text to 127 bytes and a NUL.
#include <cstring>
#include <string>
#include <vector>

#include "outside/qvcrypt/ossl.h"
#include "platform/codepage.h"
#include "tests/outside/qvcrypt/qvcrypt_fixture.h"
#include "tests/support/codepagescope.h"

namespace qvcrypt_test {
namespace {

namespace softcard = qvcrypt::softcard;

// A caller's buffer of the given size followed by guard bytes.
class Guarded {
 public:
  explicit Guarded(size_t size) : size_(size), bytes_(size + kGuard, '\xcc') {}
  char* data() { return bytes_.data(); }
  unsigned char* udata() { return reinterpret_cast<unsigned char*>(bytes_.data()); }
  bool GuardIntact() const { return bytes_.substr(size_) == std::string(kGuard, '\xcc'); }
  std::string Head(size_t n) const { return bytes_.substr(0, n); }

 private:
  static constexpr size_t kGuard = 64;
  size_t size_;
  std::string bytes_;
};

class GuardTest : public QVCryptTest {
 protected:
  // A certificate for the card's key whose DER fits the 2048-byte buffer while its text form
  // (Base64) does not.
  static const softcard::Credential& LongCertificate() {
    static const softcard::Credential cert = [] {
      softcard::CertOptions options = HolderOptions();
      options.enterpriseCode = std::string(800, 'E');
      return softcard::ReissueCert(TestCa(), Holder(), options);
    }();
    return cert;
  }
};

TEST_F(GuardTest, LongAnswersAreNotWrittenPastTheBuffers) {
  const testsupport::CodePageScope english(platform::kCodePageUs);  // the texts in English
  const std::string text = softcard::CertText(LongCertificate().certPem);
  std::string der;
  ASSERT_TRUE(qvcrypt::FromBase64(text, der));
  ASSERT_LE(der.size(), 2048u);
  ASSERT_GT(text.size(), 2048u);

  // Ordinal 10: the bank extension's Base64 is longer than 512 bytes.
  Guarded field(512);
  int len = -1;
  EXPECT_EQ(q.getCertField(der.data(), static_cast<int>(der.size()), "bankExtension", "", field.data(), &len),
            0);
  EXPECT_EQ(len, 0);
  EXPECT_TRUE(field.GuardIntact());

  // Ordinal 13: the text form it would hand back does not fit; the buffer keeps the DER.
  Guarded cert(2048);
  der.copy(cert.data(), der.size());
  len = static_cast<int>(der.size());
  Guarded err(256);
  EXPECT_FALSE(q.loadCert(cert.data(), &len, err.data()));
  EXPECT_STREQ(err.data(), "NC0305 The certificate is too long.");
  EXPECT_EQ(len, static_cast<int>(der.size()));
  EXPECT_EQ(cert.Head(der.size()), der);
  EXPECT_TRUE(cert.GuardIntact());

  // Ordinal 18: such a certificate on the card is not read into the 2048-byte buffer.
  char installErr[256] = {};
  ASSERT_TRUE(q.writeCert(der.data(), static_cast<int>(der.size()), installErr)) << installErr;
  Guarded read(2048);
  len = -1;
  q.readCert(read.data(), &len);
  EXPECT_EQ(len, 0);
  EXPECT_TRUE(read.GuardIntact());
}

TEST_F(GuardTest, LoadCertRefusesLengthsOutsideItsBuffer) {
  for (int bad : {-1, 2049, 1 << 30}) {
    Guarded cert(2048);
    int len = bad;
    char err[256] = {};
    EXPECT_FALSE(q.loadCert(cert.data(), &len, err));
    EXPECT_STREQ(err, "Bad certificate buffer.");
    EXPECT_EQ(len, bad);
    EXPECT_TRUE(cert.GuardIntact());
  }
}

TEST_F(GuardTest, FixedSizeAnswersStayInTheirBuffers) {
  const std::string cert = softcard::CertText(Holder().certPem);
  int len = -1;
  Guarded number(128);
  q.getIcno("", number.data(), &len);
  EXPECT_EQ(len, 16);
  EXPECT_TRUE(number.GuardIntact());

  Guarded keyData(1024);
  int certLen = static_cast<int>(cert.size());
  q.getKeyData(keyData.data(), &len, cert.c_str(), &certLen);
  EXPECT_EQ(len, 270);
  EXPECT_TRUE(keyData.GuardIntact());

  const std::string data(5000, 'd');
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  for (api::Hmac* hmac : {q.hmacMd5, q.hmacSha1}) {
    Guarded out(128);
    hmac(bytes, static_cast<int>(data.size()), "key", out.udata(), &len);
    EXPECT_LE(len, 20);
    EXPECT_TRUE(out.GuardIntact());
  }
  Guarded digest(128);
  char err[256] = {};
  q.digest(bytes, static_cast<int>(data.size()), 769, digest.udata(), &len, err);
  EXPECT_EQ(len, 32);
  EXPECT_TRUE(digest.GuardIntact());

  // RC4 writes the input's length; mode 513 too, in a buffer one byte longer.
  Guarded rc4(data.size());
  unsigned char* p = rc4.udata();
  q.rc4(bytes, static_cast<int>(data.size()), &p, "key");
  EXPECT_TRUE(rc4.GuardIntact());
  Guarded sym(data.size() + 1);
  p = sym.udata();
  q.symEncrypt("key", 513, bytes, &p, static_cast<int>(data.size()));
  EXPECT_EQ(sym.Head(data.size() + 1).back(), '\xcc');
  EXPECT_TRUE(sym.GuardIntact());
}

TEST_F(GuardTest, ErrorTextsHoldAtMost127Bytes) {
  const std::string longText(300, 'x');
  q.failNext(2, longText.c_str());
  Guarded err(128);
  EXPECT_FALSE(q.checkCardPwd(true, kPin, err.data()));
  EXPECT_EQ(std::strlen(err.data()), 127u);
  EXPECT_TRUE(err.GuardIntact());

  q.failNext(31, longText.c_str());
  Guarded threadErr(128);
  EXPECT_FALSE(q.initThread(1, threadErr.data()));
  EXPECT_EQ(std::strlen(threadErr.data()), 127u);
  EXPECT_TRUE(threadErr.GuardIntact());
}

}  // namespace
}  // namespace qvcrypt_test
