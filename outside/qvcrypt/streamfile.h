// The encrypted-file format of the file entry points (ordinals 29, 30, 32, 33).
//
//   offset  size  field
//   0       4     magic "QVCF"
//   4       1     format version, 1
//   5       1     key kind: 0 the library's stream key (29, 30), 1 a caller's key (32, 33)
//   6       2     zero
//   8       16    salt, random for each file
//   24      4     length n of the content, big-endian
//   28      n     the content under AES-256-GCM; the key is HKDF-SHA256 of the key text with
//                 the salt, new for each file, so the nonce is zero
//   28+n    16    GCM tag over bytes 0 to 27 and the encrypted content
//
// The tag is the file's MAC: a file that is cut, changed, foreign or opened with another key
// is refused with a reason, never decrypted to garbage.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvcrypt {

enum class KeyKind : uint8_t { kStream = 0, kCaller = 1 };

inline constexpr std::string_view kFileMagic{"QVCF", 4};
inline constexpr uint8_t kFileVersion = 1;
inline constexpr size_t kFileHeaderSize = 28;
inline constexpr size_t kFileTagSize = 16;

// The file's bytes for the content under the key text; false when the content is too long
// for a length of type int or libcrypto fails.
bool SealFile(std::string_view content, std::string_view keyText, KeyKind kind, std::string& file);

// The content of a file's bytes; false with the reason (at most 127 bytes) when the bytes are
// not such a file, were written with the other key kind, are damaged, or the key is wrong.
bool OpenFile(std::string_view file, std::string_view keyText, KeyKind kind, std::string& content,
              std::string& error);

}  // namespace qvcrypt
