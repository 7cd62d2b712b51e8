/*
 * Seals content into the QVCF layout and opens it again. SealFile fills a zeroed header, draws a
 * random salt, gets a 32-byte key from the key text and that salt through FileKey, and has Gcm
 * encrypt the content behind the header and write the tag after it. OpenFile checks magic,
 * version, key kind, the zero bytes and the length, in that order, before it derives the same key
 * and lets Gcm decrypt and check the tag. Both wipe the derived key on every outcome, and each
 * writes its output parameter only on success.
 */
#include "outside/qvcrypt/streamfile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <climits>

#include "outside/qvcrypt/ossl.h"

namespace qvcrypt {

namespace {

constexpr size_t kSaltOffset = 8;
constexpr size_t kSaltSize = 16;
constexpr size_t kLengthOffset = 24;
// Header, content and tag together must fit in an int, because libcrypto takes these lengths as
// int; the casts to int below rely on this bound.
constexpr size_t kMaxContent = INT_MAX - kFileHeaderSize - kFileTagSize;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The file key: HKDF-SHA256 of the key text (behind a label, so an empty key text is a key
// too) with the file's salt.
bool FileKey(std::string_view keyText, std::string_view salt, unsigned char (&key)[32]) {
  const std::string ikm = "QVCrypt file key:" + std::string(keyText);
  static constexpr std::string_view kInfo = "QVCrypt encrypted file v1";
  Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
  size_t size = sizeof key;
  return ctx && EVP_PKEY_derive_init(ctx.get()) == 1 &&
         EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) == 1 &&
         EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), Bytes(salt), static_cast<int>(salt.size())) == 1 &&
         EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), Bytes(ikm), static_cast<int>(ikm.size())) == 1 &&
         EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), Bytes(kInfo), static_cast<int>(kInfo.size())) == 1 &&
         EVP_PKEY_derive(ctx.get(), key, &size) == 1 && size == sizeof key;
}

// Runs AES-256-GCM over the content with the header as additional data. Encrypting fills the
// tag; decrypting checks it.
bool Gcm(bool encrypt, const unsigned char (&key)[32], std::string_view header, std::string_view in,
         char* out, unsigned char* tag) {
  static const unsigned char kNonce[12] = {};
  Owned<EVP_CIPHER_CTX> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, kNonce, encrypt ? 1 : 0) != 1) {
    return false;
  }
  int n = 0;
  // With a null output, this update feeds the 28 header bytes as additional data only, so changing
  // any of them makes the tag check fail.
  if (EVP_CipherUpdate(ctx.get(), nullptr, &n, Bytes(header), static_cast<int>(header.size())) != 1)
    return false;
  // Empty content skips the update, and the tag then covers the header alone; otherwise GCM must
  // write exactly as many bytes as it reads.
  if (!in.empty() && (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out), &n, Bytes(in),
                                       static_cast<int>(in.size())) != 1 ||
                      n != static_cast<int>(in.size()))) {
    return false;
  }
  // The expected tag has to be set before the final step, because that is where decryption
  // compares it.
  if (!encrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kFileTagSize, tag) != 1) return false;
  unsigned char rest[16];
  // GCM's final step writes no bytes, so rest only gives it somewhere to point. On decryption a
  // tag mismatch fails here.
  if (EVP_CipherFinal_ex(ctx.get(), rest, &n) != 1) return false;
  return !encrypt || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kFileTagSize, tag) == 1;
}

}  // namespace

bool SealFile(std::string_view content, std::string_view keyText, KeyKind kind, std::string& file) {
  if (content.size() > kMaxContent) return false;
  std::string out(kFileHeaderSize + content.size() + kFileTagSize, '\0');
  out.replace(0, kFileMagic.size(), kFileMagic);
  out[4] = static_cast<char>(kFileVersion);
  out[5] = static_cast<char>(kind);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&out[kSaltOffset]), kSaltSize) != 1) return false;
  const auto n = static_cast<uint32_t>(content.size());
  // The length is big-endian: for 300 bytes of content, bytes 24 to 27 become 00 00 01 2C.
  for (int k = 0; k < 4; ++k) out[kLengthOffset + k] = static_cast<char>(n >> (24 - 8 * k));
  unsigned char key[32];
  const std::string_view header(out.data(), kFileHeaderSize);
  const bool ok = FileKey(keyText, header.substr(kSaltOffset, kSaltSize), key) &&
                  Gcm(true, key, header, content, &out[kFileHeaderSize],
                      reinterpret_cast<unsigned char*>(&out[kFileHeaderSize + content.size()]));
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return false;
  file = std::move(out);
  return true;
}

bool OpenFile(std::string_view file, std::string_view keyText, KeyKind kind, std::string& content,
              std::string& error) {
  // The size check comes first so that the header reads below stay inside the bytes. 44 bytes is
  // the smallest file, which is the seal of empty content.
  if (file.size() < kFileHeaderSize + kFileTagSize || file.substr(0, kFileMagic.size()) != kFileMagic) {
    error = "Not a QVCrypt encrypted file.";
    return false;
  }
  const std::string_view header = file.substr(0, kFileHeaderSize);
  if (static_cast<uint8_t>(header[4]) != kFileVersion) {
    error = "Unsupported QVCrypt file version " + std::to_string(static_cast<uint8_t>(header[4])) + ".";
    return false;
  }
  if (static_cast<uint8_t>(header[5]) != static_cast<uint8_t>(kind)) {
    error = kind == KeyKind::kStream ? "The file was written with a key of its own."
                                     : "The file was written without a key.";
    return false;
  }
  uint32_t n = 0;
  for (int k = 0; k < 4; ++k) n = n << 8 | static_cast<uint8_t>(header[kLengthOffset + k]);
  // The stored length must equal what actually lies between header and tag, so a cut or padded
  // file is refused before any decryption.
  if (header[6] != 0 || header[7] != 0 || n != file.size() - kFileHeaderSize - kFileTagSize) {
    error = "Damaged QVCrypt file: its length does not match.";
    return false;
  }
  std::string plain(n, '\0');
  unsigned char tag[kFileTagSize];
  file.copy(reinterpret_cast<char*>(tag), kFileTagSize, kFileHeaderSize + n);
  unsigned char key[32];
  const bool ok = FileKey(keyText, header.substr(kSaltOffset, kSaltSize), key) &&
                  Gcm(false, key, header, file.substr(kFileHeaderSize, n), plain.data(), tag);
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) {
    // Decryption may already have written plaintext before the tag failed, so those bytes are
    // wiped before the buffer is dropped.
    OPENSSL_cleanse(plain.data(), plain.size());
    error = "Damaged QVCrypt file or wrong key.";
    return false;
  }
  content = std::move(plain);
  return true;
}

}  // namespace qvcrypt
