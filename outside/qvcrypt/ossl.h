// Owning handles for the libcrypto objects that the stand-in and the soft-card maker use, and
// the few conversions between the certificate's forms that both need.
#pragma once

#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <string_view>

namespace qvcrypt {

struct OsslFree {
  void operator()(X509* p) const { X509_free(p); }
  void operator()(X509_REQ* p) const { X509_REQ_free(p); }
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
  void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(ASN1_OBJECT* p) const { ASN1_OBJECT_free(p); }
  void operator()(ASN1_OCTET_STRING* p) const { ASN1_OCTET_STRING_free(p); }
  void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
  void operator()(X509_NAME* p) const { X509_NAME_free(p); }
  void operator()(BIGNUM* p) const { BN_free(p); }
  void operator()(EVP_MD* p) const { EVP_MD_free(p); }
  void operator()(EVP_CIPHER* p) const { EVP_CIPHER_free(p); }
  void operator()(EVP_MAC* p) const { EVP_MAC_free(p); }
  void operator()(EVP_KDF* p) const { EVP_KDF_free(p); }
  void operator()(EVP_KEYMGMT* p) const { EVP_KEYMGMT_free(p); }
  void operator()(EVP_SIGNATURE* p) const { EVP_SIGNATURE_free(p); }
  void operator()(EVP_KEYEXCH* p) const { EVP_KEYEXCH_free(p); }
  void operator()(OSSL_DECODER_CTX* p) const { OSSL_DECODER_CTX_free(p); }
};

template <typename T>
using Owned = std::unique_ptr<T, OsslFree>;

// False once libcrypto has been cleaned up (its exit handler at the process's end): what still
// holds its objects then leaves them to the process's end rather than free them after it.
bool LibcryptoRunning();

// Sets libcrypto up (the first call in a loaded stand-in does) and says whether it is: running,
// its own one-time set-up made for what the stand-in uses (its locks, its default context, the
// providers and the stores of the algorithms). libcrypto makes each such set-up once in a
// process and never again after it failed for want of memory, and then goes on with what it
// could not make (a lock that is null): nothing may call it then. The stand-in sets it up when it
// is loaded and checks before each call.
bool LibcryptoReady();

// Lower-case hexadecimal of bytes.
std::string ToHex(std::string_view bytes);

// Base64 without line breaks, and back (false for a text that is not Base64).
std::string ToBase64(std::string_view bytes);
bool FromBase64(std::string_view text, std::string& bytes);

// A certificate from any of its three forms: PEM, DER, or the Base64 of its DER (the card's
// text form, one line). Null when the bytes hold none of them.
Owned<X509> ParseCertificate(std::string_view bytes);
// The DER bytes of a certificate, and its text form (Base64 of the DER, no line breaks).
std::string CertificateDer(X509* cert);
std::string CertificateText(X509* cert);

// PEM texts of certificates and keys (private keys unencrypted, PKCS#8).
std::string CertificatePem(X509* cert);
Owned<X509> CertificateFromPem(std::string_view pem);
std::string PrivateKeyPem(EVP_PKEY* key);
Owned<EVP_PKEY> PrivateKeyFromPem(std::string_view pem);

// The identifier of the bank's enterprise-code certificate extension (an OID under the
// freely allocated UUID arc 2.25, so it can collide with no one's).
inline constexpr const char* kBankExtensionOid = "2.25.196810523148720663845101823315693710251";
// Layout of the extension's value: these 7 header bytes, then the enterprise code.
inline constexpr std::string_view kBankExtensionHeader{"QVBANK\x01", 7};

}  // namespace qvcrypt
