// Internal, not part of the API: what the sources of the crypto wrapper share
// (bridges/qvcrypt*.cpp): the checks on what QVCrypt hands back, the read of an encrypted file, the hexadecimal reader of
// VerifySignature, and the two steps each edition does its own way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bridges/internal/outsidebuffers.h"
#include "bridges/qvcrypt.h"
#include "platform/wintypes.h"

namespace qvcryptwrap {

// The bytes of a text as QVCrypt takes them.
inline const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// One call of an entry point that writes into a caller's buffer given by its address (RC4,
// mode 513): call(&p) with p pointing into a zeroed result of size bytes.
template <class Call>
std::string IntoBuffer(size_t size, Call&& call) {
  std::string out(size, '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  call(&p);
  return out;
}

// QVCrypt as the shared buffer helpers name it in their refusals.
inline constexpr outsidebuffers::Library kQVCrypt{"QVCrypt"};

// The length of a text as QVCrypt takes it; TException when it does not fit in an int.
inline int Length(std::string_view text) { return kQVCrypt.Length(text); }

// A file of QVCrypt's encrypted form, decrypted through its entry point 29 into out, the buffer
// given back through release (ordinal 4); false, with out as it was, when QVCrypt cannot read it.
// The crypto wrapper and QVBaseV1's reference data (which binds the two itself) read through it.
bool LoadStream(const QVCryptEntry<bool(const char* path, char** p, int* len)>& load,
                const outsidebuffers::Release& release, const std::string& path, std::string& out);

// Copies the len bytes of a buffer that QVCrypt handed out through a successful call and gives
// it back through ordinal 4, also when the copy is refused: TException for a null buffer or a
// negative length. TakeText copies the NUL-terminated text at p.
inline std::string TakeBuffer(const TQVCrypt& crypt, char* p, int len) {
  return kQVCrypt.TakeBuffer(crypt.pFreeBuffer, p, len);
}
inline std::string TakeText(const TQVCrypt& crypt, char* p) {
  return kQVCrypt.TakeText(crypt.pFreeBuffer, p);
}

// Binds the calling thread to the session of the thread given (ordinal 31, when bound);
// TException with QVCrypt's error text.
void BindThread(const TQVCrypt& crypt, platform::DWORD threadId);

// The bytes of a hexadecimal text read two characters at a time: a pair whose first character
// is no hexadecimal digit gives 0, a pair whose second is none gives its first digit's value;
// a single character left at the end is ignored.
std::string HexPairBytes(std::string_view hex);

// What each edition does its own way (qvcrypt.v1.cpp, qvcrypt.base.cpp).
namespace edition {
// Publishes the id of the thread that built the wrapper (QVBase: in the store).
void PublishThreadId(platform::DWORD threadId);
// The session's certificate for GetCertField; cardCert is the one the object last read.
std::string SessionCertificate(const std::string& cardCert);
}  // namespace edition

}  // namespace qvcryptwrap
