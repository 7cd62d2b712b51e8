// Digests, HMACs and the symmetric cipher of mode 513, over libcrypto.
//
// Modes of the digest entry point: 769 SHA-256, 770 SHA-1.
// Mode 513 is the length-preserving cipher the client uses for its settings file and log
// lines: AES-256 in counter mode with the key and the initial counter both derived from the
// key text with SHA-256. It is deterministic per key and carries no nonce or MAC, so equal
// texts under one key give equal ciphertexts: obfuscation, not protection. Encrypting and
// decrypting are the same operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvcrypt {

inline constexpr int kModeSymmetric = 513;
inline constexpr int kModeSha256 = 769;
inline constexpr int kModeSha1 = 770;

// The digest of data by mode; false for a mode other than 769 and 770.
bool Digest(int mode, std::string_view data, std::string& out);

enum class HmacKind { kMd5, kSha1 };
std::string Hmac(HmacKind kind, std::string_view key, std::string_view data);

// Mode 513 over n bytes (in and out may be the same area). False only when libcrypto fails.
bool Mode513(std::string_view keyText, const uint8_t* in, uint8_t* out, size_t n);

// SHA-256 of the concatenation of the parts.
std::string Sha256(std::string_view a, std::string_view b = {});

}  // namespace qvcrypt
