/*
 * Wraps the bound QVCrypt entry points. Init binds them in table order, records the building
 * thread and hands its id to the edition hook. Each method passes either a zeroed buffer of fixed
 * size, read back through kQVCrypt.First by the reported length, or a library-owned pointer,
 * copied by TakeBuffer and given back through ordinal 4. The object keeps module_, threadId_ (used
 * by InitThreadGlobalData) and cert_ (set by ReadCert, passed to the edition hook of
 * GetCertField).
 */
#include "bridges/qvcrypt.h"

#include <string_view>
#include <type_traits>

#include "bridges/builtinkeys.h"
#include "bridges/internal/ordinalbinding.h"
#include "bridges/internal/outsidebuffers.h"
#include "bridges/internal/qvcrypt.h"
#include "core/base64.h"
#include "edition/exception.h"
#include "outside/qvcrypt/ordinals.h"
#include "platform/module.h"
#include "platform/threads.h"
#include "util/byteutil.h"
#include "util/failure.h"
#include "util/stlutil.h"

namespace {

// What the two editions do differently here, all of it: the texts of a failed binding and of a
// failed key identifier (GBK in QVBaseV1), and the error buffer of the thread binding.
constexpr std::string_view kQVCryptBindFailed = QV_EDITION_V1 ? "取加密函数地址失败！" : "QVFR037";
constexpr std::string_view kKeyIdFailed = QV_EDITION_V1 ? "从数字证书卡内取KYID时出错！" : "QVFR038";
using ThreadErrorBuffer =
    std::conditional_t<QV_EDITION_V1, outsidebuffers::QVCryptError, outsidebuffers::QVCryptShortError>;

// The limit equals kCertSize, the buffer LoadCert copies the certificate into.
constexpr char kCertTooLong[] = "The certificate is longer than 2048 bytes.";

// Sizes of the buffers QVCrypt fills.
constexpr size_t kCardNumberSize = 128;
constexpr size_t kCertFieldSize = 512;
constexpr size_t kCertSize = 2048;
constexpr size_t kKeyDataSize = 1024;
constexpr size_t kDigestSize = 128;

}  // namespace

using outsidebuffers::Buffer;
using qvcryptwrap::Bytes;
using qvcryptwrap::IntoBuffer;
using qvcryptwrap::kQVCrypt;

namespace qvcryptwrap {

// An unbound ordinal 31 makes binding a no-op. The error buffer is 256 bytes in QVBaseV1 and 128
// in QVBase, per ThreadErrorBuffer.
void BindThread(const TQVCrypt& crypt, platform::DWORD threadId) {
  if (!crypt.pInitThreadGlobalData) return;
  ThreadErrorBuffer err;
  if (!crypt.pInitThreadGlobalData(threadId, err.data())) throw TException(err.Text());
}

bool LoadStream(const QVCryptEntry<bool(const char* path, char** p, int* len)>& load,
                const outsidebuffers::Release& release, const std::string& path, std::string& out) {
  char* p = nullptr;
  int len = 0;
  // A failed load may still have handed out a buffer, so it is given back; out stays as it was.
  if (!load(path.c_str(), &p, &len)) {
    outsidebuffers::Library::GiveBack(release, p);
    return false;
  }
  out = kQVCrypt.TakeBuffer(release, p, len);
  return true;
}

// Decodes two characters at a time. Example: "4A7" gives the single byte 0x4A, since the trailing
// "7" is ignored. "Z1" gives 0 and "4Z" gives 4.
std::string HexPairBytes(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    int value = 0;
    // An invalid first digit makes the byte 0 whatever follows; an invalid second digit leaves the
    // first digit's value alone.
    if (high >= 0) value = low >= 0 ? high * 16 + low : high;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

}  // namespace qvcryptwrap

using qvcryptwrap::Length;

// Every entry point member has the prototype of its row in QVCrypt's ordinal table.
#define QVCRYPT_SIGNATURE(n, name, use, result, params) QV_SIGNATURE(TQVCrypt, name, use, result params)
QVCRYPT_ENTRY_POINTS(QVCRYPT_SIGNATURE)
#undef QVCRYPT_SIGNATURE

TQVCrypt::TQVCrypt(void* module, const std::string& appName) : appName_(appName) {
  // Init must bind ordinal 28 before it is called; a failed binding throws before QVCrypt learns
  // the name.
  Init(module);
  pLoginThreadInit(appName_.c_str());
}

platform::HMODULE TQVCrypt::Module() const { return module_; }

void TQVCrypt::Init(void* module) {
  // module_ is set even when the binding below then throws.
  module_ = static_cast<platform::HMODULE>(module);
  // In the order of QVCrypt's ordinal table.
  const ordinalbinding::Binding bindings[] = {QVCRYPT_ENTRY_POINTS(QV_BINDING)};
  if (!ordinalbinding::Bind(module_, bindings)) throw failure::Gbk(kQVCryptBindFailed);
  // The thread id is recorded and published only after every required entry point is bound;
  // QVBase's hook writes it to the store.
  threadId_ = platform::GetCurrentThreadId();
  qvcryptwrap::edition::PublishThreadId(threadId_);
}

std::string TQVCrypt::GetICNO() {
  Buffer<kCardNumberSize> out;
  int len = 0;
  // The answer is not checked: the reported length alone decides the text, which is empty while
  // len stays 0.
  pGetICNO("", out.data(), &len);
  return kQVCrypt.First(out, len);
}

std::string TQVCrypt::GetKYID(const std::string& text) {
  Buffer<kDigestSize> digest;
  int digestLen = 0;
  outsidebuffers::QVCryptError err;
  bool ok = false;
  // A new-authority card digests the certificate text itself (mode 769); otherwise the key data
  // extracted from it is digested (mode 770).
  if (IsNewCA()) {
    ok = pDigest(Bytes(text), Length(text), kModeDigestNewCa, digest.udata(), &digestLen, err.data());
  } else {
    Buffer<kKeyDataSize> keyData;
    int keyLen = 0;
    int textLen = Length(text);
    pGetKeyData(keyData.data(), &keyLen, text.c_str(), &textLen);
    const std::string key = kQVCrypt.First(keyData, keyLen);
    ok = pDigest(Bytes(key), Length(key), kModeDigestKeyData, digest.udata(), &digestLen, err.data());
  }
  if (!ok) throw failure::Gbk(kKeyIdFailed);
  // Each digest byte becomes two hex digits, so the bytes 0x1F 0xA0 give "1FA0".
  return String2BCD(kQVCrypt.First(digest, digestLen));
}

bool TQVCrypt::LoadCert(std::string& cert, std::string& err) {
  // Checked before the copy so the fixed buffer cannot be overrun.
  if (cert.size() > kCertSize) throw TException(kCertTooLong);
  Buffer<kCertSize> buffer;
  cert.copy(buffer.data(), cert.size());
  int len = Length(cert);
  outsidebuffers::QVCryptError error;
  // The buffer and len carry the certificate in and QVCrypt's version of it back out.
  if (!pLoadCert(buffer.data(), &len, error.data())) {
    err = error.Text();
    return false;
  }
  // cert is replaced only on success; a failure leaves it and fills err.
  cert = kQVCrypt.First(buffer, len);
  return true;
}

std::string TQVCrypt::ReadCert() {
  Buffer<kCertSize> buffer;
  int len = 0;
  pReadCert(buffer.data(), &len);
  // Kept so QVBaseV1's GetCertField can use it; QVBase's hook ignores it and reads the store.
  cert_ = kQVCrypt.First(buffer, len);
  return cert_;
}

std::string TQVCrypt::GetCertField(const std::string& field, const std::string& item) {
  const std::string cert = qvcryptwrap::edition::SessionCertificate(cert_);
  Buffer<kCertFieldSize> out;
  int len = 0;
  pGetCertField(cert.data(), Length(cert), field.c_str(), item.c_str(), out.data(), &len);
  return kQVCrypt.First(out, len);
}

std::string TQVCrypt::DecodeRC4Base64(const std::string& text) {
  const std::string decoded = Base64::Decode(text);
  const std::string key = builtinkeys::ConfigValueKey();
  // The output is sized by the Base64 text, not the decoded bytes: "QUJD" decodes to 3 bytes, yet
  // 4 come back, the last being zero.
  return IntoBuffer(text.size(),
                    [&](unsigned char** out) { pRC4(Bytes(decoded), Length(decoded), out, key.c_str()); });
}

std::string TQVCrypt::EncodeRC4Base64(const std::string& text) {
  const std::string key = builtinkeys::ConfigValueKey();
  // RC4 output is as long as the input, so the Base64 covers exactly text.size() bytes.
  return Base64::Encode(IntoBuffer(
      text.size(), [&](unsigned char** out) { pRC4(Bytes(text), Length(text), out, key.c_str()); }));
}

std::string TQVCrypt::SEHMAC_MD5(const std::string& data, const std::string& key) {
  Buffer<kDigestSize> out;
  int len = 0;
  pHmacMd5(Bytes(data), Length(data), key.c_str(), out.udata(), &len);
  return kQVCrypt.First(out, len);
}

std::string TQVCrypt::SEHMAC_SHA1(const std::string& data, const std::string& key) {
  Buffer<kDigestSize> out;
  int len = 0;
  pHmacSha1(Bytes(data), Length(data), key.c_str(), out.udata(), &len);
  return kQVCrypt.First(out, len);
}

std::string TQVCrypt::SEDigest(const std::string& data) {
  Buffer<kDigestSize> out;
  int len = 0;
  outsidebuffers::QVCryptError err;
  // The answer is ignored; a failed digest yields whatever length QVCrypt reported, usually empty.
  pDigest(Bytes(data), Length(data), kModeDigestKeyData, out.udata(), &len, err.data());
  return kQVCrypt.First(out, len);
}

void TQVCrypt::VerifySignature(const std::string& hexData, const std::string& cert,
                               const std::string& signature) {
  // The data travels as the raw bytes of its hex text, under HexPairBytes' rules; the signature is
  // decoded from Base64.
  const std::string data = qvcryptwrap::HexPairBytes(hexData);
  const std::string sig = Base64::Decode(signature);
  outsidebuffers::QVCryptError err;
  if (!pVerifySignature(Bytes(data), Length(data), cert.data(), Length(cert), Bytes(sig), Length(sig),
                        err.data())) {
    throw TException(err.Text());
  }
}

bool TQVCrypt::LoadEncryptStream(const std::string& path, std::string& out) {
  return qvcryptwrap::LoadStream(pLoadEncryptStream, pFreeBuffer, path, out);
}

bool TQVCrypt::LoadEncryptProp(const std::string& path, std::map<std::string, std::string>& map) {
  // The file is read before the output is emptied: the path may be one of its values.
  std::string text;
  const bool loaded = LoadEncryptStream(path, text);
  map.clear();
  if (!loaded) return false;
  STLUtil::ParseString(text, map, "\r\n");
  return true;
}

bool TQVCrypt::LoadEncryptIni(const std::string& path, TIni& ini) {
  // Cleared first, so a failed load leaves ini empty.
  ini.Clear();
  std::string text;
  if (!LoadEncryptStream(path, text)) return false;
  ini.LoadFromStream(text);
  return true;
}

bool TQVCrypt::LoadEncryptIniPlus(const std::string& path, TIniPlus& ini) {
  std::string text;
  const bool loaded = LoadEncryptStream(path, text);  // before the output goes, as above
  ini = TIniPlus();
  if (!loaded) return false;
  ini.LoadStream(text, false);
  return true;
}

// An unbound ordinal 35 answers false without a call.
bool TQVCrypt::IsNewCA() { return pIsNewCA && pIsNewCA(); }

// Uses the id Init recorded, so the caller joins the building thread's session.
void TQVCrypt::InitThreadGlobalData() { qvcryptwrap::BindThread(*this, threadId_); }
