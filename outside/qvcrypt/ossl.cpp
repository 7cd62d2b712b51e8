/*
 * Wraps libcrypto for the rest of the library with two services. The first is a one-time warm-up
 * that fetches the algorithms, decoders and random generator once. The second is a set of
 * conversions between raw bytes, hexadecimal, Base64, and the PEM and DER forms of certificates
 * and private keys. Readers that return an Owned handle give null on any failure, and writers give
 * an empty string, so callers test the result. Memory BIOs carry PEM text both ways, and lengths
 * above INT_MAX are refused before they reach libcrypto's int-sized parameters.
 */
#include "outside/qvcrypt/ossl.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <climits>

namespace qvcrypt {

// A cleaned-up libcrypto refuses to start again: its initialisation answers 0.
bool LibcryptoRunning() { return OPENSSL_init_crypto(0, nullptr) == 1; }

namespace {

// Makes libcrypto's one-time set-up of what the stand-in uses: its default context, the
// providers, the stores of the algorithms fetched (digests, MAC, ciphers, key, exchange, signature
// and KDF methods),
// the decoders of keys and the random generator. True when all of it was made.
bool SetUpLibcrypto() {
  // Without a running libcrypto and its default context nothing is fetched and the set-up counts
  // as failed.
  if (!LibcryptoRunning() || OSSL_LIB_CTX_get0_global_default() == nullptr) return false;
  // Each fetch sits left of the && so every one still runs after an earlier failure; each handle
  // is freed at once, only the set-up it triggers is wanted.
  bool made = true;
  for (const char* name : {"SHA1", "SHA256", "MD5"})
    made = Owned<EVP_MD>(EVP_MD_fetch(nullptr, name, nullptr)) && made;
  for (const char* name : {"AES-256-CTR", "AES-256-GCM"}) {
    made = Owned<EVP_CIPHER>(EVP_CIPHER_fetch(nullptr, name, nullptr)) && made;
  }
  made = Owned<EVP_MAC>(EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr)) && made;
  for (const char* name : {"HKDF", "PBKDF2"})
    made = Owned<EVP_KDF>(EVP_KDF_fetch(nullptr, name, nullptr)) && made;
  for (const char* name : {"RSA", "HKDF"})
    made = Owned<EVP_KEYMGMT>(EVP_KEYMGMT_fetch(nullptr, name, nullptr)) && made;
  made = Owned<EVP_KEYEXCH>(EVP_KEYEXCH_fetch(nullptr, "HKDF", nullptr)) && made;
  made = Owned<EVP_SIGNATURE>(EVP_SIGNATURE_fetch(nullptr, "RSA", nullptr)) && made;
  // A decoder context for RSA keys from each input form builds the decoder chains; nothing is
  // decoded, so key stays null.
  for (const char* input : {"PEM", "DER"}) {
    EVP_PKEY* key = nullptr;
    made = Owned<OSSL_DECODER_CTX>(
               OSSL_DECODER_CTX_new_for_pkey(&key, input, nullptr, "RSA", 0, nullptr, nullptr)) &&
           made;
  }
  // Asking for one byte makes the default random generator exist.
  unsigned char byte = 0;
  made = RAND_bytes(&byte, 1) == 1 && made;
  return made;
}

}  // namespace

bool LibcryptoReady() {
  // The function-local static runs the set-up once per process, however many threads call first.
  static const bool ready = SetUpLibcrypto();
  // A successful set-up still reads false after libcrypto has been cleaned up.
  return ready && LibcryptoRunning();
}

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * bytes.size());
  for (unsigned char b : bytes) {
    // High half first: the byte 0xa5 gives "a" then "5".
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string ToBase64(std::string_view bytes) {
  // Three bytes become four characters, a partial group padded: 5 bytes give 4 * ((5 + 2) / 3) =
  // 8.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  // A negative count from libcrypto leaves an empty string.
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

bool FromBase64(std::string_view text, std::string& bytes) {
  // Only whole four-character groups are accepted: 6 characters fail, and bytes is left untouched
  // on every failure.
  if (text.size() % 4 != 0 || text.size() > INT_MAX) return false;
  // Four characters decode to at most three bytes.
  std::string out(text.size() / 4 * 3, '\0');
  if (text.empty()) {
    bytes.clear();
    return true;
  }
  const int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // A negative count means the text did not decode.
  if (n < 0) return false;
  // EVP_DecodeBlock counts the pad characters as zero bytes.
  size_t size = static_cast<size_t>(n);
  // For "QQ==" libcrypto reports 3 bytes; both pad checks subtract one, leaving 1.
  if (text.back() == '=') --size;
  if (text[text.size() - 2] == '=') --size;
  out.resize(size);
  bytes = std::move(out);
  return true;
}

namespace {

Owned<X509> FromDer(std::string_view der) {
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  // d2i_X509 moves p past the bytes it consumed, which the trailing-byte check below relies on.
  Owned<X509> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
  // Trailing bytes after the certificate make the text something else.
  if (cert && p != reinterpret_cast<const unsigned char*>(der.data()) + der.size()) return nullptr;
  return cert;
}

}  // namespace

Owned<X509> ParseCertificate(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return nullptr;
  // The PEM marker anywhere in the bytes selects the PEM reader.
  if (bytes.find("-----BEGIN CERTIFICATE-----") != std::string_view::npos) return CertificateFromPem(bytes);
  // 0x30 is the DER tag of a SEQUENCE, the first byte of every DER certificate.
  if (static_cast<unsigned char>(bytes[0]) == 0x30) return FromDer(bytes);
  std::string der;
  if (!FromBase64(bytes, der)) return nullptr;
  return FromDer(der);
}

std::string CertificateDer(X509* cert) {
  unsigned char* der = nullptr;
  // With der null, i2d_X509 allocates the output, which must be released with OPENSSL_free.
  const int n = i2d_X509(cert, &der);
  if (n <= 0) return {};
  std::string out(reinterpret_cast<const char*>(der), static_cast<size_t>(n));
  OPENSSL_free(der);
  return out;
}

std::string CertificateText(X509* cert) { return ToBase64(CertificateDer(cert)); }

namespace {

std::string BioText(BIO* bio) {
  char* data = nullptr;
  // The data pointer refers into the BIO's own buffer, so it is copied before the BIO is freed.
  const long n = BIO_get_mem_data(bio, &data);
  return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

Owned<BIO> ReadBio(std::string_view text) {
  // The BIO reads the caller's bytes, so the text must outlive it, as it does in both callers.
  return Owned<BIO>(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

}  // namespace

std::string CertificatePem(X509* cert) {
  Owned<BIO> bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) return {};
  return BioText(bio.get());
}

Owned<X509> CertificateFromPem(std::string_view pem) {
  if (pem.size() > INT_MAX) return nullptr;
  Owned<BIO> bio = ReadBio(pem);
  // Only the first certificate in the text is read.
  return Owned<X509>(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

std::string PrivateKeyPem(EVP_PKEY* key) {
  Owned<BIO> bio(BIO_new(BIO_s_mem()));
  // A null cipher writes the key unencrypted.
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
  return BioText(bio.get());
}

Owned<EVP_PKEY> PrivateKeyFromPem(std::string_view pem) {
  if (pem.size() > INT_MAX) return nullptr;
  Owned<BIO> bio = ReadBio(pem);
  return Owned<EVP_PKEY>(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

}  // namespace qvcrypt
