// Fuzz target: the crypto wrapper's readers of outside text, over the QVCrypt stand-in. The first
// byte picks one; the rest is the text.
//   VerifySignature's hexadecimal reader: the bytes agree with sscanf's "%2x" read of each pair
//   that starts with a hexadecimal digit (0 for the others); the check itself fails cleanly.
//   DecodeRC4Base64: as many bytes as the text, the deciphered bytes then zeros, and encoding the
//   deciphered bytes again gives the Base64 of the decoded text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridges/internal/qvcrypt.h"
#include "bridges/qvcrypt.h"
#include "core/base64.h"
#include "edition/exception.h"
#include "fuzz/qvcryptwrapper.h"
#include "outside/qvcrypt/softcardmaker.h"

namespace {

TQVCrypt& Crypt() { return fuzzcrypt::Wrapper(); }

const std::string& Certificate() {
  static const std::string cert = qvcrypt::softcard::CertText(
      qvcrypt::softcard::MakeCa({.subject = {.cn = "fuzz"}, .keyBits = 1024}).certPem);
  return cert;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void Hex(const std::string& text) {
  const std::string bytes = qvcryptwrap::HexPairBytes(text);
  if (bytes.size() != text.size() / 2) std::abort();
  for (size_t k = 0; k < bytes.size(); ++k) {
    const char pair[3] = {text[2 * k], text[2 * k + 1], '\0'};
    unsigned value = 0;
    if (IsHexDigit(pair[0]) && std::sscanf(pair, "%2x", &value) != 1) std::abort();
    if (static_cast<unsigned char>(bytes[k]) != (IsHexDigit(pair[0]) ? value : 0u)) std::abort();
  }
  try {
    Crypt().VerifySignature(text, Certificate(), "c2lnbmF0dXJl");
    std::abort();  // no text is signed by that signature
  } catch (const TException& e) {
    if (e.message.empty() || e.message.size() > 255) std::abort();
  }
}

void Rc4Base64(const std::string& text) {
  const std::string decoded = Base64::Decode(text);
  const std::string plain = Crypt().DecodeRC4Base64(text);
  if (plain.size() != text.size() || decoded.size() > plain.size()) std::abort();
  if (plain.find_first_not_of('\0', decoded.size()) != std::string::npos) std::abort();
  const std::string deciphered = plain.substr(0, decoded.size());
  if (Crypt().EncodeRC4Base64(deciphered) != Base64::Encode(decoded)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    Hex(text);
  } else {
    Rc4Base64(text);
  }
  return 0;
}
