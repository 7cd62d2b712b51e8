// QVCrypt.so's entry points by ordinal (declared from ordinals.h), and the test control by name.
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "outside/qvcrypt/cardaccess.h"
#include "outside/qvcrypt/certfields.h"
#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/digests.h"
#include "outside/qvcrypt/messages.h"
#include "outside/qvcrypt/ordinals.h"
#include "outside/qvcrypt/output.h"
#include "outside/qvcrypt/qvcrypt_api.h"
#include "outside/qvcrypt/rc4.h"
#include "outside/qvcrypt/session.h"
#include "outside/qvcrypt/streamfile.h"
#include "platform/ordinal.h"
#include "platform/paths.h"
#include "platform/threads.h"

// Every entry point of the table, declared with its row's type: a definition below that differs
// from its row does not compile.
#define QVCRYPT_DECLARE(n, name, use, result, params) QV_EXPORT_ORDINAL(n, result, params);
// Only the ordinal, result and parameters of each row reach the declaration; the row's name and
// use are dropped here.
QVCRYPT_ENTRY_POINTS(QVCRYPT_DECLARE)
#undef QVCRYPT_DECLARE

using namespace qvcrypt;

namespace {

// libcrypto is set up when the library is loaded; each call checks it (LibcryptoReady, ossl.h).
[[maybe_unused]] const bool libcryptoSetUp = LibcryptoReady();

// A byte area of the caller's: empty for a null pointer with length 0, nullopt for a negative
// length or a null pointer with a length.
std::optional<std::string_view> Area(const void* p, int len) {
  // The negative length is rejected before the cast, so it never becomes a huge size_t.
  if (len < 0 || (p == nullptr && len > 0)) return std::nullopt;
  return std::string_view(static_cast<const char*>(p), static_cast<size_t>(len));
}

// A null text reads as empty, so PINs, field names and keys taken through Text never dereference
// null.
std::string_view Text(const char* p) { return p != nullptr ? std::string_view(p) : std::string_view(); }

// Always false, so callers can write "return Refuse(err, ...)" or end a success expression with
// "|| Refuse(...)", which writes the error only when the left side failed.
bool Refuse(char* err, std::string_view text) {
  WriteError(err, text);
  return false;
}

// Hands out a copy of the bytes through p and len (len may be null: ordinal 43 has none);
// false, with p null and len 0, when p is null or memory runs out. An injected faulty answer
// reports the length -1, or success without a buffer.
bool HandOutTo(char** p, int* len, std::string_view bytes) {
  // Without p there is nowhere to hand a buffer out, and len is left as it was.
  if (p == nullptr) return false;
  *p = nullptr;
  if (len != nullptr) *len = 0;
  // A length past INT_MAX cannot be reported through int, so the call fails with p null and len 0.
  if (bytes.size() > INT_MAX) return false;
  // Injected reply: success with the length set but *p left null.
  if (CurrentBadReply() == BadReply::kNullBuffer) {
    if (len != nullptr) *len = static_cast<int>(bytes.size());
    return true;
  }
  *p = HandedOut().Bytes(bytes);
  if (*p == nullptr) return false;
  // The -1 length is reported only after a real buffer was handed out, so that buffer still has to
  // go back through ordinal 4.
  if (len != nullptr)
    *len = CurrentBadReply() == BadReply::kLengthOutside ? -1 : static_cast<int>(bytes.size());
  return true;
}

// Mode 513 of ordinals 19 and 21 (the same operation both ways).
int Symmetric(int ordinal, const char* key, int mode, const unsigned char* in, unsigned char** out, int len) {
  // The Call comes first, so the call is counted and an injected failure applies even when the
  // arguments are bad.
  Call call(ordinal);
  const auto data = Area(in, len);
  // The output is written in place: *out must hold at least len bytes and may be null only for
  // empty input, and any mode but kModeSymmetric returns 0.
  if (call.Failure() || key == nullptr || mode != kModeSymmetric || !data || out == nullptr ||
      (*out == nullptr && len > 0)) {
    return 0;
  }
  return Mode513(key, in, *out, data->size()) ? 1 : 0;
}

int HmacEntry(int ordinal, HmacKind kind, const unsigned char* data, int len, const char* key,
              unsigned char* out, int* outLen) {
  Call call(ordinal);
  // Cleared first, so every failure reports 0 bytes.
  if (outLen != nullptr) *outLen = 0;
  const auto area = Area(data, len);
  if (call.Failure() || !area || key == nullptr) return 0;
  // The HMAC goes into out only within kDigestOut bytes; a false from PutBytes gives 0.
  return PutBytes(out, outLen, kDigestOut, Hmac(kind, key, *area)) ? 1 : 0;
}

bool LoadStream(int ordinal, const char* path, char** p, int* len, std::string_view key, KeyKind kind) {
  Call call(ordinal);
  // Both outputs are reset before any check, so a failing call leaves null and 0.
  if (p != nullptr) *p = nullptr;
  if (len != nullptr) *len = 0;
  std::string file;
  std::string content;
  std::string error;
  // The file is read whole, up to kMaxInstallationFileSize, and then OpenFile decrypts it with the
  // key of the given kind; error is filled but never reaches the caller.
  if (call.Failure() || path == nullptr || p == nullptr || len == nullptr ||
      !platform::ReadWholeFile(path, file, platform::kMaxInstallationFileSize) ||
      !OpenFile(file, key, kind, content, error)) {
    return false;
  }
  const bool ok = HandOutTo(p, len, content);
  // The plaintext is wiped once copied out, whether or not the handing out succeeded.
  OPENSSL_cleanse(content.data(), content.size());
  return ok;
}

bool SaveStream(int ordinal, const char* path, const char* text, int len, std::string_view key,
                KeyKind kind) {
  Call call(ordinal);
  const auto content = Area(text, len);
  std::string file;
  // ReplaceWholeFile runs only after SealFile has built the whole encrypted file, so a sealing
  // failure leaves the existing file untouched.
  return !call.Failure() && path != nullptr && content && SealFile(*content, key, kind, file) &&
         platform::ReplaceWholeFile(path, file);
}

// The date "yyyymmdd" as days since 1970-01-01.
std::optional<long> DayOf(std::string_view ymd) {
  // Exactly eight ASCII digits are required: a seven-character text or one holding a letter gives
  // nullopt.
  if (ymd.size() != 8) return std::nullopt;
  long digits[8];
  for (size_t k = 0; k < 8; ++k) {
    if (ymd[k] < '0' || ymd[k] > '9') return std::nullopt;
    digits[k] = ymd[k] - '0';
  }
  const long year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
  const auto month = static_cast<unsigned>(digits[4] * 10 + digits[5]);
  const auto day = static_cast<unsigned>(digits[6] * 10 + digits[7]);
  // February allows 29 here; the leap check below refuses the 29th in other years.
  static constexpr unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
  // A year divisible by 100 is leap only when it is also divisible by 400.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  return DaysFromCivil(year, month, day);
}

}  // namespace

QV_EXPORT_ORDINAL(1, bool, (const char* chainFile, int /*certSystem*/)) {
  Call call(1);
  // certSystem is ignored; only PrepareChannel's result and a non-null chain file decide the
  // answer.
  return !call.Failure() && chainFile != nullptr && PrepareChannel(chainFile);
}

QV_EXPORT_ORDINAL(2, bool, (bool certLogin, const char* pin, char* err)) {
  Call call(2);
  // A failure injected for this ordinal is written into err as its text.
  if (call.Failure()) return Refuse(err, *call.Failure());
  if (!certLogin) return true;  // a login without a card has no PIN to check
  // The card is opened for a change, as in ordinals 6 and 27; when it cannot be opened, its access
  // error goes to err.
  CardAccess access = OpenCardToChange();
  if (!access.card) return Refuse(err, access.error);
  std::string error;
  // Any PinResult other than kRight writes the card's error text and returns false.
  return access.card->CheckPin(Text(pin), error) == PinResult::kRight || Refuse(err, error);
}

QV_EXPORT_ORDINAL(3, int, ()) {
  Call call(3);
  // Returns 1 on every call; ReleaseChannel's outcome is not reported.
  ReleaseChannel();
  return 1;
}

// The buffer goes back before anything is allocated to count the call, and nothing leaves the
// call: a caller gives buffers back from its destructors.
QV_EXPORT_ORDINAL(4, void, (void* p)) {
  try {
    // TakeBack comes before the Call, so the buffer is returned even if counting the call throws.
    HandedOut().TakeBack(p);
    const Call call(4);
  } catch (...) {
    // Memory ran out: before the record of buffers was first made (nothing was handed out), or
    // while counting the call, which goes uncounted.
  }
}

QV_EXPORT_ORDINAL(6, bool, (const char* oldPin, const char* newPin, char* err)) {
  Call call(6);
  if (call.Failure()) return Refuse(err, *call.Failure());
  CardAccess access = OpenCardToChange();
  if (!access.card) return Refuse(err, access.error);
  std::string error;
  // Both PINs reach ChangePin, empty for null; only kRight counts as success.
  return access.card->ChangePin(Text(oldPin), Text(newPin), error) == PinResult::kRight || Refuse(err, error);
}

QV_EXPORT_ORDINAL(8, bool, (char** p, int* len)) {
  Call call(8);
  if (p != nullptr) *p = nullptr;
  if (len != nullptr) *len = 0;
  if (call.Failure()) return false;
  CardAccess access = OpenCard();
  std::string data;
  // Fails when no card opens, when the card yields no renewal data, or when handing out fails; the
  // bytes come back as a buffer that goes back through ordinal 4.
  return access.card && access.card->RenewalData(data) && HandOutTo(p, len, data);
}

QV_EXPORT_ORDINAL(9, int, (const char* /*unused*/, char* out, int* len)) {
  Call call(9);
  if (len != nullptr) *len = 0;
  if (call.Failure()) return 0;
  CardAccess access = OpenCard();
  // The card number is copied into out only within kCardNumberOut bytes.
  return access.card && PutBytes(out, len, kCardNumberOut, access.card->Data().number) ? 1 : 0;
}

QV_EXPORT_ORDINAL(10, int,
                  (const char* cert, int certLen, const char* field, const char* item, char* out, int* len)) {
  Call call(10);
  if (len != nullptr) *len = 0;
  const auto bytes = Area(cert, certLen);
  if (call.Failure() || !bytes) return 0;
  Owned<X509> parsed = ParseCertificate(*bytes);
  if (!parsed) return 0;
  // CertField looks the value up by field and item, a null name counting as empty; a missing value
  // gives 0.
  const std::optional<std::string> value = CertField(parsed.get(), Text(field), Text(item));
  return value && PutBytes(out, len, kCertFieldOut, *value) ? 1 : 0;
}

QV_EXPORT_ORDINAL(13, bool, (char* cert, int* len, char* err)) {
  Call call(13);
  if (call.Failure()) return Refuse(err, *call.Failure());
  // On entry *len is the caller's certificate length and on exit the written length; it may not
  // exceed kCertBuffer.
  if (cert == nullptr || len == nullptr || *len < 0 || static_cast<size_t>(*len) > kCertBuffer) {
    return Refuse(err, "Bad certificate buffer.");
  }
  // An empty buffer asks for the card's own certificate (the offline login).
  const bool cardsOwn = *len == 0;
  // A caller's certificate is parsed before the card opens, so one that does not parse is refused
  // without touching the card.
  Owned<X509> parsed =
      cardsOwn ? nullptr : ParseCertificate(std::string_view(cert, static_cast<size_t>(*len)));
  if (!cardsOwn && !parsed) return Refuse(err, Say("Not a certificate."));
  CardAccess access = OpenCard();
  if (!access.card) return Refuse(err, access.error);
  if (cardsOwn) parsed = access.card->Certificate();
  if (!parsed) return Refuse(err, Say("No certificate to load."));
  Owned<EVP_PKEY> key = access.card->PrivateKey();
  if (!key) return Refuse(err, Say("The card holds no key."));
  // The certificate is accepted only when it matches the card's private key.
  if (!CertificateMatchesKey(parsed.get(), key.get()))
    return Refuse(err, Say("The certificate is not the card's."));
  // The certificate goes back in the card's text form (Base64 of its DER).
  const std::string text = CertificateText(parsed.get());
  if (text.size() > kCertBuffer) return Refuse(err, Say("The certificate is too long."));
  // Injected reply: success reporting a length one byte past the buffer, with nothing written.
  if (CurrentBadReply() == BadReply::kLengthOutside) {
    *len = static_cast<int>(kCertBuffer + 1);
    return true;
  }
  // text.size() was checked against kCertBuffer above, so the copy stays within the caller's
  // buffer.
  std::memcpy(cert, text.data(), text.size());
  *len = static_cast<int>(text.size());
  return true;
}

QV_EXPORT_ORDINAL(14, int, (char* out, int* len, const char* cert, int* certLen)) {
  Call call(14);
  if (len != nullptr) *len = 0;
  // certLen is read through a pointer; a null one counts as a bad argument.
  const auto bytes = certLen != nullptr ? Area(cert, *certLen) : std::nullopt;
  if (call.Failure() || !bytes) return 0;
  Owned<X509> parsed = ParseCertificate(*bytes);
  // The certificate's public key bytes go into out within kKeyDataOut bytes.
  return parsed && PutBytes(out, len, kKeyDataOut, PublicKeyBytes(parsed.get())) ? 1 : 0;
}

QV_EXPORT_ORDINAL(15, bool, (const char* dateYmd, int days, const char* cert, int certLen)) {
  Call call(15);
  const auto bytes = Area(cert, certLen);
  const std::optional<long> today = DayOf(Text(dateYmd));
  if (call.Failure() || !bytes || !today) return false;
  Owned<X509> parsed;
  // An empty area means the card's own certificate; when no card opens, parsed stays null and the
  // answer is false.
  if (bytes->empty()) {
    CardAccess access = OpenCard();
    if (access.card) parsed = access.card->Certificate();
  } else {
    parsed = ParseCertificate(*bytes);
  }
  const std::optional<long> end = parsed ? EndDay(parsed.get()) : std::nullopt;
  // Due when the validity ends within the window, its last day included.
  return end && *end <= *today + days;
}

QV_EXPORT_ORDINAL(17, int, (const unsigned char* in, int len, unsigned char** out, const char* key)) {
  Call call(17);
  const auto data = Area(in, len);
  // An empty key is refused as well as a null one; the RC4 stream runs from in into *out.
  if (call.Failure() || !data || key == nullptr || *key == '\0' || out == nullptr ||
      (*out == nullptr && len > 0)) {
    return 0;
  }
  // A new Rc4 state is keyed from the text on each call, so one call does not continue another's
  // stream.
  Rc4(key).Apply(in, *out, data->size());
  return 1;
}

QV_EXPORT_ORDINAL(18, int, (char* out, int* len)) {
  Call call(18);
  if (len != nullptr) *len = 0;
  if (call.Failure()) return 0;
  CardAccess access = OpenCard();
  Owned<X509> cert = access.card ? access.card->Certificate() : nullptr;
  // The certificate's text form is written within kCertBuffer bytes; no card or no certificate
  // gives 0.
  return cert && PutBytes(out, len, kCertBuffer, CertificateText(cert.get())) ? 1 : 0;
}

QV_EXPORT_ORDINAL(19, int,
                  (const char* key, int mode, const unsigned char* in, unsigned char** out, int len)) {
  // Passes its own ordinal, so the call and any injected failure are counted under 19.
  return Symmetric(19, key, mode, in, out, len);
}

QV_EXPORT_ORDINAL(20, bool,
                  (const unsigned char* data, int len, int mode, unsigned char* out, int* outLen,
                   char* err)) {
  Call call(20);
  // Cleared before any check, so every failure reports 0 bytes.
  if (outLen != nullptr) *outLen = 0;
  if (call.Failure()) return Refuse(err, *call.Failure());
  const auto area = Area(data, len);
  if (!area) return Refuse(err, "Bad data.");
  std::string digest;
  // Digest picks the algorithm from mode; an unknown mode names itself in the error, for example
  // "Unknown digest mode 7."
  if (!Digest(mode, *area, digest)) return Refuse(err, "Unknown digest mode " + std::to_string(mode) + ".");
  // A digest that PutBytes cannot place within kDigestOut bytes is reported as a bad buffer.
  return PutBytes(out, outLen, kDigestOut, digest) || Refuse(err, "Bad digest buffer.");
}

QV_EXPORT_ORDINAL(21, int,
                  (const char* key, int mode, const unsigned char* in, unsigned char** out, int len)) {
  return Symmetric(21, key, mode, in, out, len);
}

QV_EXPORT_ORDINAL(22, int,
                  (const unsigned char* data, int len, const char* key, unsigned char* out, int* outLen)) {
  return HmacEntry(22, HmacKind::kMd5, data, len, key, out, outLen);
}

QV_EXPORT_ORDINAL(23, int,
                  (const unsigned char* data, int len, const char* key, unsigned char* out, int* outLen)) {
  return HmacEntry(23, HmacKind::kSha1, data, len, key, out, outLen);
}

// Bound by callers and never called; does nothing.
QV_EXPORT_ORDINAL(26, int, ()) {
  // Counts the call and returns 0.
  Call call(26);
  return 0;
}

QV_EXPORT_ORDINAL(27, bool, (const char* cert, int len, char* err)) {
  Call call(27);
  if (call.Failure()) return Refuse(err, *call.Failure());
  const auto bytes = Area(cert, len);
  if (!bytes) return Refuse(err, "Bad certificate.");
  CardAccess access = OpenCardToChange();
  if (!access.card) return Refuse(err, access.error);
  // Parsed after the card opens; a certificate that does not parse reaches InstallCertificate as a
  // null pointer.
  Owned<X509> parsed = ParseCertificate(*bytes);
  std::string error;
  return access.card->InstallCertificate(parsed.get(), error) || Refuse(err, error);
}

QV_EXPORT_ORDINAL(28, int, (const char* application)) {
  Call call(28);
  // The application text must be non-null but is not otherwise used; the session is set up for the
  // calling thread's id.
  if (call.Failure() || application == nullptr) return 0;
  InitForApplication(platform::GetCurrentThreadId());
  return 1;
}

QV_EXPORT_ORDINAL(29, bool, (const char* path, char** p, int* len)) {
  // Uses the library's own stream key; ordinal 32 takes the caller's key instead.
  return LoadStream(29, path, p, len, StreamKey(), KeyKind::kStream);
}

QV_EXPORT_ORDINAL(30, bool, (const char* path, const char* text, int len)) {
  // Seals with the library's own stream key, the one ordinal 29 opens with.
  return SaveStream(30, path, text, len, StreamKey(), KeyKind::kStream);
}

QV_EXPORT_ORDINAL(32, bool, (const char* path, char** p, int* len, const char* key)) {
  return LoadStream(32, path, p, len, Text(key), KeyKind::kCaller);
}

QV_EXPORT_ORDINAL(33, bool, (const char* path, const char* text, int len, const char* key)) {
  return SaveStream(33, path, text, len, Text(key), KeyKind::kCaller);
}

QV_EXPORT_ORDINAL(34, bool, (const char* text, char** p, int* len)) {
  Call call(34);
  if (p != nullptr) *p = nullptr;
  if (len != nullptr) *len = 0;
  // An empty text is refused, and len is required here although HandOutTo allows a null one.
  if (call.Failure() || text == nullptr || *text == '\0' || len == nullptr) return false;
  // The key is hexadecimal text, so that the callers who pass it on as a NUL-terminated text
  // lose none of it.
  return HandOutTo(p, len, ToHex(Sha256("QVCrypt text key:", text)));
}

QV_EXPORT_ORDINAL(39, bool,
                  (const unsigned char* data, int len, const char* cert, int certLen,
                   const unsigned char* sig, int sigLen, char* err)) {
  Call call(39);
  if (call.Failure()) return Refuse(err, *call.Failure());
  const auto message = Area(data, len);
  const auto certBytes = Area(cert, certLen);
  const auto signature = Area(sig, sigLen);
  // Each area follows Area's rules, so an empty message or signature passes this check.
  if (!message || !certBytes || !signature) return Refuse(err, "Bad arguments.");
  Owned<X509> parsed = ParseCertificate(*certBytes);
  if (!parsed) return Refuse(err, Say("Not a certificate."));
  EVP_PKEY* key = X509_get0_pubkey(parsed.get());
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  // Verification is fixed to SHA-256 with the certificate's key; X509_get0_pubkey leaves ownership
  // with the certificate, so key is not freed here.
  if (key == nullptr || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) != 1) {
    return Refuse(err, Say("The certificate's key cannot verify."));
  }
  // Only a return of 1 is a match; 0 and negative error results both report a mismatch.
  if (EVP_DigestVerify(ctx.get(), sig, signature->size(), data, message->size()) != 1) {
    return Refuse(err, Say("The signature does not match."));
  }
  return true;
}

QV_EXPORT_ORDINAL(43, bool, (const char* password, char** p)) {
  Call call(43);
  if (p != nullptr) *p = nullptr;
  // A password over 256 bytes is refused, which also keeps its length within the int that PBKDF2
  // takes.
  if (call.Failure() || password == nullptr || *password == '\0' || std::strlen(password) > 256) return false;
  // A slow, salted-by-purpose derivation, so that the text is not the password in another form.
  static constexpr std::string_view kSalt = "QVCrypt password text";
  unsigned char derived[32];
  // PBKDF2-HMAC-SHA256 with 10000 iterations yields 32 bytes, which ToHex turns into 64
  // characters.
  if (PKCS5_PBKDF2_HMAC(password, static_cast<int>(std::strlen(password)),
                        reinterpret_cast<const unsigned char*>(kSalt.data()), static_cast<int>(kSalt.size()),
                        10000, EVP_sha256(), sizeof derived, derived) != 1) {
    return false;
  }
  const std::string text = ToHex(std::string_view(reinterpret_cast<const char*>(derived), sizeof derived));
  // The raw derived bytes are wiped once their hex form exists.
  OPENSSL_cleanse(derived, sizeof derived);
  // There is no length out, so len is passed as null.
  return HandOutTo(p, nullptr, text);
}

// 16: bound by callers and never called; it does nothing.
QV_EXPORT_ORDINAL(16, int, ()) {
  qvcrypt::Call call(16);
  return 0;
}

// Binds the calling thread to the session of the thread that initialised the library.
QV_EXPORT_ORDINAL(31, bool, (uint32_t threadId, char* err)) {
  Call call(31);
  if (call.Failure()) {
    WriteError(err, *call.Failure());
    return false;
  }
  // Only an id that IsSessionThread accepts passes; any other id is named in the error, as in
  // "Thread 12 has not initialised QVCrypt."
  if (IsSessionThread(threadId)) return true;
  WriteError(err, "Thread " + std::to_string(threadId) + " has not initialised QVCrypt.");
  return false;
}

// Whether the card in the reader belongs to the new certification authority.
QV_EXPORT_ORDINAL(35, bool, ()) {
  Call call(35);
  if (call.Failure()) return false;
  CardAccess access = OpenCard();
  // No card, or a card whose data does not mark the new authority, gives false.
  return access.card && access.card->Data().newCa;
}

// Installs a new-authority download: the certificate for the card's key, the encryption
// certificate and the encryption key data.
QV_EXPORT_ORDINAL(36, bool,
                  (const char* t1, int l1, const char* t2, int l2, const char* t3, int l3, char* err)) {
  Call call(36);
  if (call.Failure()) {
    WriteError(err, *call.Failure());
    return false;
  }
  // Each text and length pair is checked by the same rules as Area; any bad pair reports "Bad
  // certificate."
  if (l1 < 0 || l2 < 0 || l3 < 0 || (t1 == nullptr && l1 > 0) || (t2 == nullptr && l2 > 0) ||
      (t3 == nullptr && l3 > 0)) {
    WriteError(err, "Bad certificate.");
    return false;
  }
  CardAccess access = OpenCardToChange();
  // The open error is kept, so it is what reaches err when the card cannot be opened.
  std::string error = access.error;
  if (access.card) {
    // Both certificates are parsed here; one that does not parse reaches InstallDoubleCertificate
    // as null, next to the key data as raw bytes.
    Owned<X509> cert = ParseCertificate(std::string_view(t1, static_cast<size_t>(l1)));
    Owned<X509> encCert = ParseCertificate(std::string_view(t2, static_cast<size_t>(l2)));
    if (access.card->InstallDoubleCertificate(cert.get(), encCert.get(),
                                              std::string_view(t3, static_cast<size_t>(l3)), error)) {
      return true;
    }
  }
  // err gets either the card's open error or the install error.
  WriteError(err, error);
  return false;
}

// Test control.
QV_EXPORT_NAMED void QVCryptTestReset() {
  // One call resets both the test controls and the session.
  ResetControl();
  ResetSession();
}
QV_EXPORT_NAMED void QVCryptTestFailNext(int ordinal, const char* text) { FailNext(ordinal, text); }
QV_EXPORT_NAMED void QVCryptTestInjectBadReply(int ordinal, int kind) { InjectBadReply(ordinal, kind); }
// Buffers handed out through HandOutTo and not yet taken back through ordinal 4.
QV_EXPORT_NAMED int QVCryptTestOutstandingBuffers() { return static_cast<int>(HandedOut().Outstanding()); }
QV_EXPORT_NAMED void QVCryptTestSetCardFolder(const char* folder) { SetCardFolder(folder); }
QV_EXPORT_NAMED int QVCryptTestCallCount(int ordinal) { return CallCount(ordinal); }
QV_EXPORT_NAMED int QVCryptTestLibcryptoReady() { return LibcryptoReady() ? 1 : 0; }

// The test control has the prototypes that tests bind.
static_assert(std::is_same_v<decltype(QVCryptTestReset), api::TestReset>);
// Each assert stops the build when an export's type no longer matches the prototype the tests
// bind.
static_assert(std::is_same_v<decltype(QVCryptTestFailNext), api::TestFailNext>);
static_assert(std::is_same_v<decltype(QVCryptTestInjectBadReply), api::TestInjectBadReply>);
static_assert(std::is_same_v<decltype(QVCryptTestOutstandingBuffers), api::TestOutstandingBuffers>);
static_assert(std::is_same_v<decltype(QVCryptTestSetCardFolder), api::TestSetCardFolder>);
static_assert(std::is_same_v<decltype(QVCryptTestCallCount), api::TestCallCount>);
static_assert(std::is_same_v<decltype(QVCryptTestLibcryptoReady), api::TestLibcryptoReady>);
