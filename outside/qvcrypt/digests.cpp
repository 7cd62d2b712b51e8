#include "outside/qvcrypt/digests.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

#include "outside/qvcrypt/ossl.h"
#include "outside/standin/librarystate.h"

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

namespace {

// The cipher of mode 513 fetched from libcrypto once (an implicit fetch at every call costs more
// than the cipher of a log line; a fetch that failed, as when memory ran out, is tried again by
// the next call), and the cipher of the last key text with its key schedule
// made, so that the lines of one log password (one key text, called again and again) derive
// the key and expand it once. Every call starts at the same initial counter, so every call of
// one key text XORs the same key stream: its first bytes are kept (grown to the longest text up
// to kKeptStream) and a text that fits is XORed with them, a longer one runs through the cipher.
// The key text and the stream are wiped when another key text replaces them. Its users take
// turns. Kept while the library is loaded; left to the process's end once libcrypto has been
// cleaned up.
class LastKey {
 public:
  LastKey() = default;
  LastKey(const LastKey&) = delete;
  LastKey& operator=(const LastKey&) = delete;
  ~LastKey() {
    Forget();
    EVP_CIPHER_free(cipher_);
  }

  bool Run(std::string_view keyText, const uint8_t* in, uint8_t* out, size_t n) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (cipher_ == nullptr) cipher_ = EVP_CIPHER_fetch(nullptr, "AES-256-CTR", nullptr);
    if (cipher_ == nullptr) return false;
    if (!ctx_ || keyText != text_) {
      Forget();
      if (!Prepare(keyText)) {
        Forget();
        return false;
      }
    }
    if (n > kKeptStream) return Crypt(in, out, n);
    if (n > stream_.size() && !GrowStream(n)) return false;
    const unsigned char* stream = stream_.data();
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(in[i] ^ stream[i]);
    return true;
  }

 private:
  // The longest text whose key stream is kept: a settings file or a log line fits.
  static constexpr size_t kKeptStream = 64 * 1024;

  bool Prepare(std::string_view keyText) {
    std::string key = Sha256("QVCrypt mode 513 key:", keyText);
    const std::string counter = Sha256("QVCrypt mode 513 counter:", keyText);
    ctx_.reset(EVP_CIPHER_CTX_new());
    const bool ready = ctx_ && key.size() == 32 && counter.size() == sizeof counter_ &&
                       EVP_EncryptInit_ex(ctx_.get(), cipher_, nullptr,
                                          reinterpret_cast<const unsigned char*>(key.data()), nullptr) == 1;
    OPENSSL_cleanse(key.data(), key.size());
    if (!ready) return false;
    std::memcpy(counter_, counter.data(), sizeof counter_);
    text_.assign(keyText);
    return true;
  }

  // The cipher over n bytes from the initial counter.
  bool Crypt(const uint8_t* in, uint8_t* out, size_t n) {
    if (EVP_EncryptInit_ex(ctx_.get(), nullptr, nullptr, nullptr, counter_) != 1) return false;
    // Counter mode keeps the length; the update runs in pieces that fit its int count.
    while (n > 0) {
      const int piece = n > (1u << 30) ? (1 << 30) : static_cast<int>(n);
      int written = 0;
      if (EVP_EncryptUpdate(ctx_.get(), out, &written, in, piece) != 1 || written != piece) return false;
      in += piece;
      out += piece;
      n -= static_cast<size_t>(piece);
    }
    return true;
  }

  // The key stream made again for at least n bytes (twice what was kept, up to kKeptStream):
  // the cipher of zeros.
  bool GrowStream(size_t n) {
    const size_t size = std::min(kKeptStream, std::max({n, 2 * stream_.size(), size_t{256}}));
    std::vector<unsigned char> grown(size, 0);
    if (!Crypt(grown.data(), grown.data(), size)) {
      OPENSSL_cleanse(grown.data(), grown.size());
      return false;
    }
    WipeStream();
    stream_ = std::move(grown);
    return true;
  }

  void WipeStream() {
    OPENSSL_cleanse(stream_.data(), stream_.size());
    stream_.clear();
  }

  void Forget() {
    ctx_.reset();
    WipeStream();
    OPENSSL_cleanse(text_.data(), text_.size());
    OPENSSL_cleanse(counter_, sizeof counter_);
    text_.clear();
  }

  std::mutex mutex_;
  EVP_CIPHER* cipher_ = nullptr;
  Owned<EVP_CIPHER_CTX> ctx_;
  std::string text_;
  unsigned char counter_[32] = {};
  std::vector<unsigned char> stream_;
};

}  // namespace

bool Mode513(std::string_view keyText, const uint8_t* in, uint8_t* out, size_t n) {
  constinit static standin::LibraryState<LastKey> last(LibcryptoRunning);
  return last.Get().Run(keyText, in, out, n);
}

}  // namespace qvcrypt
