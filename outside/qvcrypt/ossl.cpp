#include "outside/qvcrypt/ossl.h"

#include <openssl/crypto.h>
#include <openssl/pem.h>

#include <climits>

namespace qvcrypt {

// A cleaned-up libcrypto refuses to start again: its initialisation answers 0.
bool LibcryptoRunning() { return OPENSSL_init_crypto(0, nullptr) == 1; }

bool LibcryptoReady() { return LibcryptoRunning() && OSSL_LIB_CTX_get0_global_default() != nullptr; }

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * bytes.size());
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string ToBase64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

bool FromBase64(std::string_view text, std::string& bytes) {
  if (text.size() % 4 != 0 || text.size() > INT_MAX) return false;
  std::string out(text.size() / 4 * 3, '\0');
  if (text.empty()) {
    bytes.clear();
    return true;
  }
  const int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  // EVP_DecodeBlock counts the pad characters as zero bytes.
  size_t size = static_cast<size_t>(n);
  if (text.back() == '=') --size;
  if (text[text.size() - 2] == '=') --size;
  out.resize(size);
  bytes = std::move(out);
  return true;
}

namespace {

Owned<X509> FromDer(std::string_view der) {
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  Owned<X509> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
  // Trailing bytes after the certificate make the text something else.
  if (cert && p != reinterpret_cast<const unsigned char*>(der.data()) + der.size()) return nullptr;
  return cert;
}

}  // namespace

Owned<X509> ParseCertificate(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return nullptr;
  if (bytes.find("-----BEGIN CERTIFICATE-----") != std::string_view::npos) return CertificateFromPem(bytes);
  if (static_cast<unsigned char>(bytes[0]) == 0x30) return FromDer(bytes);
  std::string der;
  if (!FromBase64(bytes, der)) return nullptr;
  return FromDer(der);
}

std::string CertificateDer(X509* cert) {
  unsigned char* der = nullptr;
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
  const long n = BIO_get_mem_data(bio, &data);
  return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

Owned<BIO> ReadBio(std::string_view text) {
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
  return Owned<X509>(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

std::string PrivateKeyPem(EVP_PKEY* key) {
  Owned<BIO> bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
  return BioText(bio.get());
}

Owned<EVP_PKEY> PrivateKeyFromPem(std::string_view pem) {
  if (pem.size() > INT_MAX) return nullptr;
  Owned<BIO> bio = ReadBio(pem);
  return Owned<EVP_PKEY>(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

}  // namespace qvcrypt
