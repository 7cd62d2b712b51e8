/*
 * Builds test credentials and soft-card folders with libcrypto: RSA keys, self-signed authorities,
 * certificates they issue or reissue, renewal requests, signatures, and the files of a card. Every
 * libcrypto failure passes through Check or Fail, which throw std::runtime_error, so each entry
 * point either returns a whole result or throws, with Owned handles freeing what was made.
 * Credentials travel between calls as PEM text; each entry point parses what it needs with CertOf
 * and KeyOf, and Make assembles, extends, signs and returns a certificate with its subject key.
 */
#include "outside/qvcrypt/softcardmaker.h"

#include <openssl/bn.h>
#include <openssl/objects.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "outside/qvcrypt/card.h"
#include "outside/qvcrypt/ossl.h"
#include "platform/paths.h"

namespace qvcrypt::softcard {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("soft card: " + what); }

// The pointer form passes a non-null result through, so creation and test fit in one expression.
template <typename T>
T* Check(T* p, const char* what) {
  if (p == nullptr) Fail(what);
  return p;
}

// Only 1 counts as success, the return of the libcrypto setters checked here.
void Check(int result, const char* what) {
  if (result != 1) Fail(what);
}

Owned<EVP_PKEY> NewKey(int bits) {
  return Owned<EVP_PKEY>(Check(EVP_RSA_gen(static_cast<unsigned>(bits)), "key generation"));
}

Owned<EVP_PKEY> KeyOf(std::string_view pem) {
  Owned<EVP_PKEY> key = PrivateKeyFromPem(pem);
  if (!key) Fail("not a private key");
  return key;
}

// The key a new certificate certifies: the options' own, or a new one.
Owned<EVP_PKEY> SubjectKey(const CertOptions& options) {
  // An empty keyPem makes a fresh key of keyBits bits; a given key is reused as it is.
  return options.keyPem.empty() ? NewKey(options.keyBits) : KeyOf(options.keyPem);
}

Owned<X509> CertOf(std::string_view pem) {
  Owned<X509> cert = CertificateFromPem(pem);
  if (!cert) Fail("not a certificate");
  return cert;
}

void AddName(X509_NAME* name, int nid, const std::string& value) {
  // An empty value adds no entry, so a name given only cn has one entry.
  if (value.empty()) return;
  Check(X509_NAME_add_entry_by_NID(name, nid, MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(value.data()),
                                   static_cast<int>(value.size()), -1, 0),
        "name entry");
}

Owned<X509_NAME> NameOf(const DistinguishedName& dn) {
  Owned<X509_NAME> name(Check(X509_NAME_new(), "name"));
  // Entries are appended in this fixed order whatever the options hold.
  AddName(name.get(), NID_countryName, dn.c);
  AddName(name.get(), NID_stateOrProvinceName, dn.st);
  AddName(name.get(), NID_localityName, dn.l);
  AddName(name.get(), NID_organizationName, dn.o);
  AddName(name.get(), NID_organizationalUnitName, dn.ou);
  AddName(name.get(), NID_commonName, dn.cn);
  return name;
}

void SetValidity(X509* cert, const CertOptions& options) {
  // Without notBefore the certificate starts at the current time.
  if (options.notBefore.empty()) {
    Check(X509_gmtime_adj(X509_getm_notBefore(cert), 0), "validity");
  } else {
    Check(ASN1_TIME_set_string_X509(X509_getm_notBefore(cert), options.notBefore.c_str()), "notBefore");
  }
  if (!options.notAfter.empty()) {
    Check(ASN1_TIME_set_string_X509(X509_getm_notAfter(cert), options.notAfter.c_str()), "notAfter");
    return;
  }
  // Without notAfter the end is notBefore plus options.days. The start is read back and turned
  // into a time_t in UTC, so the days count from an explicit notBefore rather than from now.
  struct tm start = {};
  Check(ASN1_TIME_to_tm(X509_get0_notBefore(cert), &start), "notBefore");
  time_t from = timegm(&start);
  Check(X509_time_adj_ex(X509_getm_notAfter(cert), options.days, 0, &from), "validity");
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The subject certificate in the context lets "hash" derive the key identifier from its public
  // key, and the issuer serves authority fields.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  Owned<X509_EXTENSION> ext(Check(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value), "extension"));
  Check(X509_add_ext(cert, ext.get(), -1), "extension");
}

void AddBankExtension(X509* cert, const std::string& code) {
  if (code.empty()) return;
  // The value is the seven header bytes then the code: code "123" gives a 10-byte value.
  const std::string value = std::string(kBankExtensionHeader) + code;
  // The 1 accepts only the dotted numeric form, with no lookup by name.
  Owned<ASN1_OBJECT> oid(Check(OBJ_txt2obj(kBankExtensionOid, 1), "extension id"));
  Owned<ASN1_OCTET_STRING> data(Check(ASN1_OCTET_STRING_new(), "extension"));
  Check(ASN1_OCTET_STRING_set(data.get(), reinterpret_cast<const unsigned char*>(value.data()),
                              static_cast<int>(value.size())),
        "extension");
  // Critical flag 0 marks the extension non-critical.
  Owned<X509_EXTENSION> ext(
      Check(X509_EXTENSION_create_by_OBJ(nullptr, oid.get(), 0, data.get()), "extension"));
  Check(X509_add_ext(cert, ext.get(), -1), "extension");
}

// A certificate for the subject key, signed by the issuer key; a null issuer makes it
// self-signed (a certification authority).
Credential Make(const CertOptions& options, EVP_PKEY* subjectKey, X509* issuerCert, EVP_PKEY* issuerKey) {
  Owned<X509> cert(Check(X509_new(), "certificate"));
  Check(X509_set_version(cert.get(), X509_VERSION_3), "version");
  Check(ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), options.serial), "serial");
  Owned<X509_NAME> subject = NameOf(options.subject);
  Check(X509_set_subject_name(cert.get(), subject.get()), "subject");
  // A self-signed certificate names its own subject as issuer.
  Check(X509_set_issuer_name(cert.get(),
                             issuerCert != nullptr ? X509_get_subject_name(issuerCert) : subject.get()),
        "issuer");
  SetValidity(cert.get(), options);
  // The public key must be set before the "hash" subject key identifier below is computed.
  Check(X509_set_pubkey(cert.get(), subjectKey), "key");
  X509* issuer = issuerCert != nullptr ? issuerCert : cert.get();
  // An authority gets CA:TRUE and certificate signing; an issued certificate gets CA:FALSE and
  // signature and encipherment uses.
  if (issuerCert == nullptr) {
    AddExtension(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert.get(), issuer, NID_basic_constraints, "CA:FALSE");
    AddExtension(cert.get(), issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
  }
  AddExtension(cert.get(), issuer, NID_subject_key_identifier, "hash");
  AddBankExtension(cert.get(), options.enterpriseCode);
  // X509_sign returns the signature length, so any positive value is success; without an issuer
  // key the subject key signs itself.
  if (X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : subjectKey, EVP_sha256()) <= 0)
    Fail("signing");
  // The key returned is the subject's, so the credential pairs the certificate with its own key.
  return {CertificatePem(cert.get()), PrivateKeyPem(subjectKey)};
}

void WriteFile(const std::string& path, std::string_view data) {
  if (!platform::ReplaceNativeFile(path, data)) Fail("cannot write " + path);
}

}  // namespace

std::string NewKeyPem(int bits) { return PrivateKeyPem(NewKey(bits).get()); }

Credential MakeCa(const CertOptions& options) {
  Owned<EVP_PKEY> key = SubjectKey(options);
  return Make(options, key.get(), nullptr, nullptr);
}

Credential IssueCert(const Credential& ca, const CertOptions& options) {
  Owned<EVP_PKEY> key = SubjectKey(options);
  Owned<X509> caCert = CertOf(ca.certPem);
  // The issued certificate is signed by the authority's key and named after the authority's
  // subject.
  Owned<EVP_PKEY> caKey = KeyOf(ca.keyPem);
  return Make(options, key.get(), caCert.get(), caKey.get());
}

Credential ReissueCert(const Credential& ca, const Credential& holder, const CertOptions& options) {
  // The holder's existing key is kept, so the new certificate certifies the same public key.
  Owned<EVP_PKEY> key = KeyOf(holder.keyPem);
  Owned<X509> caCert = CertOf(ca.certPem);
  Owned<EVP_PKEY> caKey = KeyOf(ca.keyPem);
  return Make(options, key.get(), caCert.get(), caKey.get());
}

// The request carries the holder's current subject and key, is signed by that key, and comes out
// as DER bytes.
std::string MakeRenewalRequest(const Credential& holder) {
  Owned<X509> cert = CertOf(holder.certPem);
  Owned<EVP_PKEY> key = KeyOf(holder.keyPem);
  Owned<X509_REQ> req(Check(X509_REQ_new(), "request"));
  Check(X509_REQ_set_version(req.get(), X509_REQ_VERSION_1), "request");
  Check(X509_REQ_set_subject_name(req.get(), X509_get_subject_name(cert.get())), "request");
  Check(X509_REQ_set_pubkey(req.get(), key.get()), "request");
  if (X509_REQ_sign(req.get(), key.get(), EVP_sha256()) <= 0) Fail("signing the request");
  unsigned char* der = nullptr;
  const int n = i2d_X509_REQ(req.get(), &der);
  if (n <= 0) Fail("request");
  std::string out(reinterpret_cast<const char*>(der), static_cast<size_t>(n));
  OPENSSL_free(der);
  return out;
}

std::string CertText(std::string_view certPem) { return CertificateText(CertOf(certPem).get()); }

std::string Sign(std::string_view keyPem, std::string_view data) {
  Owned<EVP_PKEY> key = KeyOf(keyPem);
  Owned<EVP_MD_CTX> ctx(Check(EVP_MD_CTX_new(), "signing"));
  Check(EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()), "signing");
  size_t size = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  // A first call with no buffer gives the largest signature size; the second writes it and may
  // report fewer bytes, hence the resize.
  Check(EVP_DigestSign(ctx.get(), nullptr, &size, bytes, data.size()), "signing");
  std::string signature(size, '\0');
  Check(EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, bytes,
                       data.size()),
        "signing");
  signature.resize(size);
  return signature;
}

void WriteCard(const std::string& folder, const CardOptions& options, const Credential& holder) {
  // The PIN is checked before anything is written.
  if (!IsValidPin(options.pin)) Fail("the PIN must be 4 to 16 letters or digits");
  CardData data;
  data.number = options.number;
  data.pinRecord = MakePinRecord(options.pin);
  // The card starts with all its tries left.
  data.maxTries = data.tries = options.maxTries;
  data.newCa = options.newCa;
  std::string error;
  CardData check;
  // The card data is rendered to text and parsed back, so a card that would not read back fails
  // before the folder is touched.
  if (data.pinRecord.empty() || !ParseCardData(CardDataText(data), check, error)) Fail(error);
  // Both parses only throw on bad PEM before any file is written; their results are dropped.
  CertOf(holder.certPem);
  KeyOf(holder.keyPem);

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Fail("cannot make " + folder);
  WriteFile(folder + "/key.pem", holder.keyPem);
  std::filesystem::permissions(folder + "/key.pem",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
  WriteFile(folder + "/cert.pem", holder.certPem);
  // Without renewal an earlier renewal.req is removed, so a reused folder holds no stale request;
  // a missing file is not an error.
  if (options.withRenewal) {
    WriteFile(folder + "/renewal.req", MakeRenewalRequest(holder));
  } else {
    std::filesystem::remove(folder + "/renewal.req", ec);
  }
  // The card data is written last, after the key and certificate.
  WriteFile(folder + "/card.txt", CardDataText(data));
}

}  // namespace qvcrypt::softcard
