// What the library tells about certificates: fields (10), key data (14) and key identifier
// digests (20), the renewal window (15) and signatures (39).
#include <openssl/x509v3.h>

#include <string>

#include "outside/qvcrypt/ossl.h"
#include "platform/codepage.h"
#include "tests/outside/qvcrypt/qvcrypt_fixture.h"
#include "tests/support/codepagescope.h"

namespace qvcrypt_test {
namespace {

namespace softcard = qvcrypt::softcard;
using CertificateTest = QVCryptTest;

// The field as the library gives it for the certificate text, or "(none)".
std::string Field(const Library& q, const std::string& cert, const char* field, const char* item = "") {
  char out[512];
  // Starting at -1 means the check below proves that the library itself writes 0 when it finds
  // nothing.
  int len = -1;
  const int found = q.getCertField(cert.data(), static_cast<int>(cert.size()), field, item, out, &len);
  // Zero means there is no such certificate, field or item, and (none) lets absent fields share
  // the case table with present ones.
  if (found == 0) {
    EXPECT_EQ(len, 0);
    return "(none)";
  }
  // The length bounds the value, so binary fields keep any zero bytes.
  return std::string(out, static_cast<size_t>(len));
}

TEST_F(CertificateTest, FieldsOfATestCertificate) {
  const std::string cert = softcard::CertText(Holder().certPem);
  struct Case {
    const char* field;
    const char* item;
    std::string expected;
  };
  // Dates split into zero-padded items. An unknown item, an item of a field that has none, an
  // absent issuer unit or an unknown field gives (none). The bank extension comes back as Base64
  // of its raw bytes.
  const Case cases[] = {
      {"version", "", "2"},
      {"serialNumber", "", std::string("\x01\xa2\x03", 3)},
      {"beginDate", "year", "2024"},
      {"beginDate", "month", "03"},
      {"beginDate", "day", "01"},
      {"beginDate", "hour", "08"},
      {"beginDate", "minute", "09"},
      {"beginDate", "second", "10"},
      {"endDate", "year", "2027"},
      {"endDate", "month", "03"},
      {"endDate", "day", "15"},
      {"endDate", "hour", "23"},
      {"endDate", "minute", "59"},
      {"endDate", "second", "58"},
      {"subject", "CN", "carddemo"},
      {"subject", "OU", "Treasury"},
      {"subject", "O", "Demo Trading Co"},
      {"subject", "L", "Shanghai"},
      {"subject", "ST", "Shanghai"},
      {"subject", "C", "CN"},
      {"issuer", "CN", "Quorvane Test CA"},
      {"issuer", "O", "Quorvane Test"},
      {"issuer", "OU", "(none)"},
      {"bankExtension", "", qvcrypt::ToBase64(std::string("QVBANK\x01", 7) + "E0012345")},
      {"endDate", "week", "(none)"},
      {"version", "year", "(none)"},
      {"holder", "", "(none)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Field(q, cert, c.field, c.item), c.expected) << c.field << " " << c.item;

  // The public key: the DER RSAPublicKey of the 2048-bit key.
  const std::string key = Field(q, cert, "publicKey");
  // 270 is a 4-byte outer header plus 266 content bytes: a 261-byte modulus integer (257 value
  // bytes, a leading zero before the 2048 bits) and a 5-byte exponent integer.
  EXPECT_EQ(key.size(), 270u);
  EXPECT_EQ(key.substr(0, 4), std::string("\x30\x82\x01\x0a", 4));
  // PEM works as well; something else gives nothing.
  EXPECT_EQ(Field(q, Holder().certPem, "subject", "CN"), "carddemo");
  // Both take the not-found path, so Field also checks that the length comes back as 0.
  EXPECT_EQ(Field(q, "MIIB", "version"), "(none)");
  EXPECT_EQ(Field(q, "", "version"), "(none)");
}

TEST_F(CertificateTest, NamesComeInTheCodePage) {
  softcard::CertOptions options = HolderOptions();
  options.subject.cn = "测试企业";
  options.keyBits = 1024;
  const std::string cert = softcard::CertText(softcard::IssueCert(TestCa(), options).certPem);
  // The subject is issued as UTF-8 and read back in the current code page, where four characters
  // become eight bytes.
  EXPECT_EQ(Field(q, cert, "subject", "CN"), "\xb2\xe2\xca\xd4\xc6\xf3\xd2\xb5");  // GBK
}

// The key identifier of an old-authority card: SHA-1 (mode 770) of the key data, which is the
// certificate's subject key identifier; a new-authority card digests the text with mode 769.
TEST_F(CertificateTest, KeyDataAndItsDigest) {
  std::string cert = softcard::CertText(Holder().certPem);
  char keyData[1024];
  int keyLen = -1;
  int certLen = static_cast<int>(cert.size());
  // certLen goes in by pointer, yet the next line checks that it comes back as the text's length.
  ASSERT_EQ(q.getKeyData(keyData, &keyLen, cert.c_str(), &certLen), 1);
  EXPECT_EQ(certLen, static_cast<int>(cert.size()));
  EXPECT_EQ(std::string(keyData, keyLen), Field(q, cert, "publicKey"));

  unsigned char digest[128];
  int digestLen = 0;
  char err[256] = {};
  ASSERT_TRUE(q.digest(reinterpret_cast<unsigned char*>(keyData), keyLen, 770, digest, &digestLen, err));
  qvcrypt::Owned<X509> parsed = qvcrypt::ParseCertificate(cert);
  // The helper returns null when there is no subject key identifier extension, hence the
  // assertion.
  const ASN1_OCTET_STRING* ski = X509_get0_subject_key_id(parsed.get());
  ASSERT_NE(ski, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(digest), digestLen),
            std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(ski)), ASN1_STRING_length(ski)));

  cert = "not a certificate";
  certLen = static_cast<int>(cert.size());
  // keyLen still holds 270 from the first call, so 0 here shows that a failure resets it.
  EXPECT_EQ(q.getKeyData(keyData, &keyLen, cert.c_str(), &certLen), 0);
  EXPECT_EQ(keyLen, 0);
}

TEST_F(CertificateTest, RenewalWindowIncludesItsLastDay) {
  const std::string cert = softcard::CertText(Holder().certPem);  // ends 2027-03-15
  const int len = static_cast<int>(cert.size());
  // The result is true when the end day falls within date plus days: counting from this day, 182
  // days reach the end day exactly and 181 stop one short.
  EXPECT_TRUE(q.checkCertDays("20260914", 182, cert.c_str(), len));
  EXPECT_FALSE(q.checkCertDays("20260914", 181, cert.c_str(), len));
  // A day past the end with no window is true, so an expired certificate counts as due. A window
  // of -1 moves the check back before the end.
  EXPECT_TRUE(q.checkCertDays("20270316", 0, cert.c_str(), len));
  EXPECT_FALSE(q.checkCertDays("20270315", -1, cert.c_str(), len));
  // The empty text: the certificate on the card.
  EXPECT_TRUE(q.checkCertDays("20260914", 182, "", 0));
  EXPECT_FALSE(q.checkCertDays("20260914", 181, "", 0));
  // Dates that are not dates, certificates that are not certificates.
  for (const char* date : {"2026091", "202609140", "2026-9-1", "20260230", "20250229", "20261301", ""}) {
    // 100000 days would take in any real date, so each false comes from rejecting the date itself,
    // while a leap day in a leap year passes.
    EXPECT_FALSE(q.checkCertDays(date, 100000, cert.c_str(), len)) << date;
  }
  EXPECT_TRUE(q.checkCertDays("20240229", 100000, cert.c_str(), len));
  EXPECT_FALSE(q.checkCertDays("20260914", 182, "junk", 4));
}

TEST_F(CertificateTest, VerifiesSignaturesWithTheCertificatesKey) {
  const testsupport::CodePageScope english(platform::kCodePageUs);  // the texts in English
  const std::string cert = softcard::CertText(Holder().certPem);
  const std::string data = "transaction 42: pay 100.00";
  const std::string signature = softcard::Sign(Holder().keyPem, data);
  // Turning the result into ok or the error text lets each expectation show the message when it
  // fails.
  auto verify = [&](const std::string& d, const std::string& c, const std::string& s) {
    char err[256] = {};
    return q.verifySignature(reinterpret_cast<const unsigned char*>(d.data()), static_cast<int>(d.size()),
                             c.data(), static_cast<int>(c.size()),
                             reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()),
                             err)
               ? std::string("ok")
               : std::string(err);
  };
  EXPECT_EQ(verify(data, cert, signature), "ok");
  // Changed data, another holder's certificate and an empty signature fail alike, while an
  // unreadable certificate is reported before any check of the signature.
  EXPECT_EQ(verify(data + ".", cert, signature), "NC0402 The signature does not match.");
  EXPECT_EQ(verify(data, softcard::CertText(OtherHolder().certPem), signature),
            "NC0402 The signature does not match.");
  EXPECT_EQ(verify(data, cert, ""), "NC0402 The signature does not match.");
  EXPECT_EQ(verify(data, "x", signature), "NC0301 Not a certificate.");
}

}  // namespace
}  // namespace qvcrypt_test
