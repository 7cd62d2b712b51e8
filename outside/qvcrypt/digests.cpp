#include "outside/qvcrypt/digests.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>

#include "outside/qvcrypt/ossl.h"

namespace qvcrypt {

namespace {

std::string DigestOf(const EVP_MD* md, std::string_view a, std::string_view b) {
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), a.data(), a.size()) != 1 ||
      EVP_DigestUpdate(ctx.get(), b.data(), b.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), out, &n) != 1) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(out), n);
}

}  // namespace

std::string Sha256(std::string_view a, std::string_view b) { return DigestOf(EVP_sha256(), a, b); }

bool Digest(int mode, std::string_view data, std::string& out) {
  const EVP_MD* md = mode == kModeSha256 ? EVP_sha256() : mode == kModeSha1 ? EVP_sha1() : nullptr;
  if (md == nullptr) return false;
  out = DigestOf(md, data, {});
  return !out.empty();
}

std::string Hmac(HmacKind kind, std::string_view key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  const EVP_MD* md = kind == HmacKind::kMd5 ? EVP_md5() : EVP_sha1();
  if (key.size() > INT_MAX ||
      HMAC(md, key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
           data.size(), out, &n) == nullptr) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(out), n);
}

bool Mode513(std::string_view keyText, const uint8_t* in, uint8_t* out, size_t n) {
  const std::string key = Sha256("QVCrypt mode 513 key:", keyText);
  const std::string counter = Sha256("QVCrypt mode 513 counter:", keyText);
  Owned<EVP_CIPHER_CTX> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || key.size() != 32 ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.data()),
                         reinterpret_cast<const unsigned char*>(counter.data())) != 1) {
    return false;
  }
  // Counter mode keeps the length; the update runs in pieces that fit its int count.
  while (n > 0) {
    const int piece = n > (1u << 30) ? (1 << 30) : static_cast<int>(n);
    int written = 0;
    if (EVP_EncryptUpdate(ctx.get(), out, &written, in, piece) != 1 || written != piece) return false;
    in += piece;
    out += piece;
    n -= static_cast<size_t>(piece);
  }
  return true;
}

}  // namespace qvcrypt
