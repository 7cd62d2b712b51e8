// The soft-card maker: makes a certification authority, certificates and keys with libcrypto
// and writes a soft-card folder that QVCrypt.so reads as the card in the reader (card.h has
// the folder's format). Tests, the sample installation's build and the login tests use it.
//
//   using namespace qvcrypt::softcard;
//   Credential ca = MakeCa({.subject = {.cn = "Demo CA"}});
//   Credential user = IssueCert(ca, {.subject = {.cn = "carddemo"}, .enterpriseCode = "E001"});
//   WriteCard("build/sample/Card", {.number = "6225880000000001", .pin = "123456"}, user);
//
// Every function throws std::runtime_error with the reason when it cannot do its job.
#pragma once

#include <string>
#include <string_view>

namespace qvcrypt::softcard {

// Names as UTF-8 texts; empty parts are left out of the certificate.
struct DistinguishedName {
  std::string cn, ou, o, l, st, c;
};

// A certificate and its private key, both PEM.
struct Credential {
  std::string certPem;
  std::string keyPem;
};

struct CertOptions {
  DistinguishedName subject;
  // Validity in UTC as "YYYYMMDDHHMMSSZ"; an empty notBefore is now, an empty notAfter is
  // notBefore plus days.
  std::string notBefore;
  std::string notAfter;
  int days = 365;
  long serial = 1;
  int keyBits = 2048;          // RSA key size of a new key
  std::string keyPem;          // the key to certify (PEM); empty: a new key of keyBits
  std::string enterpriseCode;  // the bank's enterprise-code extension; empty: none
};

// A new RSA private key of that many bits, PEM.
std::string NewKeyPem(int bits);
// A self-signed certification authority with a new key (or the options' key).
Credential MakeCa(const CertOptions& options);
// A certificate for a new key (or the options' key), signed by the authority.
Credential IssueCert(const Credential& ca, const CertOptions& options);
// A new certificate for the holder's key (what a bank issues for a card it knows).
Credential ReissueCert(const Credential& ca, const Credential& holder, const CertOptions& options);

// The renewal request of the holder: PKCS#10, DER, the holder's subject and key.
std::string MakeRenewalRequest(const Credential& holder);
// The card's text form of a certificate: Base64 of its DER on one line.
std::string CertText(std::string_view certPem);
// The SHA-256 signature of data with the key (what ordinal 39 verifies).
std::string Sign(std::string_view keyPem, std::string_view data);

struct CardOptions {
  std::string number;       // 1 to 64 ASCII letters or digits
  std::string pin;          // 4 to 16 ASCII letters or digits
  bool newCa = false;       // the certificate comes from the new certification authority
  int maxTries = 3;         // PIN tries before the card locks
  bool withRenewal = true;  // writes renewal.req from the holder
};

// Writes the card folder (created when missing) for the holder's certificate and key.
void WriteCard(const std::string& folder, const CardOptions& options, const Credential& holder);

}  // namespace qvcrypt::softcard
