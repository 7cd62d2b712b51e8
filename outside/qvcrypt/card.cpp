/*
 * Keeps a soft card in a folder: card.txt holds the number, a PIN record, the tries left and
 * allowed and the newca flag, beside cert.pem, key.pem, renewal.req, enccert.pem and enckey.bin.
 * Card::Open reads and checks card.txt through ParseCardData; CheckPin and ChangePin move the
 * tries count and write card.txt back through Save. PINs are stored as
 * "pbkdf2-sha256:iterations:salt hex:hash hex" and compared in constant time. Certificate keeps
 * the last parsed cert.pem under a lock shared by every card, and the install methods check a
 * certificate against key.pem before writing it.
 */
#include "outside/qvcrypt/card.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <mutex>
#include <vector>

#include "outside/qvcrypt/certfields.h"
#include "outside/qvcrypt/messages.h"
#include "outside/standin/librarystate.h"
#include "platform/lasterror.h"
#include "platform/paths.h"

namespace qvcrypt {

namespace {

// The last card certificate read, kept parsed: a login reads the card's certificate several
// times and the callers only read it; its text decides whether it is still the one. Kept while
// the library is loaded; left to the process's end once libcrypto has been cleaned up.
struct LastCertificate {
  // Guards pem and cert together, since Certificate compares and replaces both.
  std::mutex lock;
  std::string pem;
  Owned<X509> cert;
};

LastCertificate& TheLastCertificate() {
  constinit static standin::LibraryState<LastCertificate> last(LibcryptoRunning);
  return last.Get();
}

// New records use kPinIterations; a record read from card.txt may ask for at most
// kMaxPinIterations rounds, so one card cannot make each PIN check run unbounded work.
constexpr int kPinIterations = 20000;
constexpr int kMaxPinIterations = 1000000;
constexpr size_t kMaxNumber = 64;

// ASCII only, so the answer does not depend on the locale.
bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool AllAlnum(std::string_view text) {
  for (char c : text) {
    if (!IsAlnum(c)) return false;
  }
  return true;
}

// Example: "0aFF" gives the bytes 0x0A and 0xFF; an odd length or a pair that is not two hex
// digits fails, leaving bytes partly filled.
bool FromHex(std::string_view text, std::string& bytes) {
  if (text.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t k = 0; k < text.size(); k += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + k, text.data() + k + 2, value, 16);
    if (ec != std::errc() || end != text.data() + k + 2) return false;
    bytes += static_cast<char>(value);
  }
  return true;
}

// The whole text must be the number: "12a" and "" fail, "-3" passes.
bool ToInt(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Empty parts are kept: "a::b" gives "a", "", "b", and "" gives one empty part, so the result is
// never empty.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// 32 bytes, the SHA-256 size the record's hash must have; an empty result on failure makes
// PinMatches see a mismatch and MakePinRecord report failure.
std::string Pbkdf2(std::string_view pin, std::string_view salt, int iterations) {
  std::string out(32, '\0');
  if (PKCS5_PBKDF2_HMAC(pin.data(), static_cast<int>(pin.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(out.size()),
                        reinterpret_cast<unsigned char*>(out.data())) != 1) {
    return {};
  }
  return out;
}

struct PinRecord {
  int iterations = 0;
  std::string salt;
  std::string hash;
};

// Example: "pbkdf2-sha256:20000:" followed by 32 hex digits, ":" and 64 hex digits gives 20000
// rounds, a 16-byte salt and a 32-byte hash; the salt must not be empty.
bool ParsePinRecord(std::string_view text, PinRecord& record) {
  const std::vector<std::string_view> parts = Split(text, ':');
  return parts.size() == 4 && parts[0] == "pbkdf2-sha256" && ToInt(parts[1], record.iterations) &&
         record.iterations >= 1 && record.iterations <= kMaxPinIterations && FromHex(parts[2], record.salt) &&
         !record.salt.empty() && FromHex(parts[3], record.hash) && record.hash.size() == 32;
}

// Whether the PIN is the one of the record.
bool PinMatches(std::string_view text, std::string_view pin) {
  PinRecord record;
  // A PIN over 256 bytes is refused before any hashing.
  if (!ParsePinRecord(text, record) || pin.size() > 256) return false;
  const std::string actual = Pbkdf2(pin, record.salt, record.iterations);
  // CRYPTO_memcmp takes the same time wherever the bytes differ.
  return actual.size() == record.hash.size() &&
         CRYPTO_memcmp(actual.data(), record.hash.data(), record.hash.size()) == 0;
}

}  // namespace

// Created on first call and shared by every caller in the process.
std::mutex& CardLock() {
  static std::mutex lock;
  return lock;
}

bool IsValidPin(std::string_view pin) { return pin.size() >= 4 && pin.size() <= 16 && AllAlnum(pin); }

// Each record gets a fresh 16-byte random salt; the empty text on failure is what ChangePin
// reports as a PIN that cannot be set.
std::string MakePinRecord(std::string_view pin) {
  std::string salt(16, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) != 1)
    return {};
  const std::string hash = Pbkdf2(pin, salt, kPinIterations);
  if (hash.empty()) return {};
  return "pbkdf2-sha256:" + std::to_string(kPinIterations) + ":" + ToHex(salt) + ":" + ToHex(hash);
}

std::string CardDataText(const CardData& data) {
  return "# QVCrypt soft card\nnumber=" + data.number + "\npin=" + data.pinRecord +
         "\ntries=" + std::to_string(data.tries) + "\nmaxtries=" + std::to_string(data.maxTries) +
         "\nnewca=" + (data.newCa ? "1" : "0") + "\n";
}

// Lines are key=value; a CR before LF is dropped, blank and '#' lines are skipped, unknown keys
// are ignored, a repeated key keeps its last value. data is assigned only when every check passes.
bool ParseCardData(std::string_view text, CardData& data, std::string& error) {
  CardData out;
  bool haveTries = false;
  for (std::string_view line : Split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      error = "Card data: a line without '='.";
      return false;
    }
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    bool ok = true;
    if (key == "number") {
      out.number = value;
    } else if (key == "pin") {
      out.pinRecord = value;
    } else if (key == "tries") {
      ok = ToInt(value, out.tries);
      haveTries = true;
    } else if (key == "maxtries") {
      // maxtries must lie in 1 to 99.
      ok = ToInt(value, out.maxTries) && out.maxTries >= 1 && out.maxTries <= 99;
    } else if (key == "newca") {
      ok = value == "0" || value == "1";
      out.newCa = value == "1";
    }
    if (!ok) {
      // The key is cut to 16 characters in the message.
      error = "Card data: a bad value of " + std::string(key.substr(0, 16)) + ".";
      return false;
    }
  }
  if (out.number.empty() || out.number.size() > kMaxNumber || !AllAlnum(out.number)) {
    error = "Card data: the card number must be 1 to 64 letters or digits.";
    return false;
  }
  PinRecord record;
  if (out.pinRecord.empty() || !ParsePinRecord(out.pinRecord, record)) {
    error = "Card data: no PIN record that can be read.";
    return false;
  }
  // tries is checked only here because maxtries may come later in the text; example: maxtries=3
  // with no tries line gives 3 tries.
  if (!haveTries) out.tries = out.maxTries;
  if (out.tries < 0 || out.tries > out.maxTries) {
    error = "Card data: tries out of range.";
    return false;
  }
  data = std::move(out);
  return true;
}

bool Card::Open(const std::string& folder, std::optional<Card>& card, std::string& error) {
  card.reset();
  error.clear();
  // An empty folder is treated like no card: false with an empty error.
  if (folder.empty()) return false;
  std::string text;
  if (!platform::ReadWholeFile(folder + "/card.txt", text, platform::kMaxInstallationFileSize)) {
    // No card.txt (or no folder): no card in the reader. Anything else: a card that fails.
    const auto code = static_cast<platform::LONG>(platform::GetLastError());
    // Both outcomes return false; the caller tells a missing card from a failing one by whether
    // error is empty.
    if (code != platform::ERROR_FILE_NOT_FOUND && code != platform::ERROR_PATH_NOT_FOUND) {
      error = Say("The card cannot be read.");
    }
    return false;
  }
  CardData data;
  if (!ParseCardData(text, data, error)) return false;
  card.emplace(Card(folder, std::move(data)));
  return true;
}

std::string Card::File(std::string_view name) const { return folder_ + "/" + std::string(name); }

// The whole card.txt is rewritten each time from data_.
bool Card::Save(std::string& error) {
  if (platform::ReplaceWholeFile(File("card.txt"), CardDataText(data_))) return true;
  error = Say("The card cannot be written.");
  return false;
}

// A locked card is refused before hashing. A right PIN restores tries, writing only when it
// changed. Example with maxTries 3: wrong PINs give 2 left, 1 left, then 0 and kLocked.
PinResult Card::CheckPin(std::string_view pin, std::string& error) {
  if (data_.tries <= 0) {
    error = Say("The card's PIN is locked.");
    return PinResult::kLocked;
  }
  if (PinMatches(data_.pinRecord, pin)) {
    if (data_.tries != data_.maxTries) {
      data_.tries = data_.maxTries;
      if (!Save(error)) return PinResult::kFailed;
    }
    return PinResult::kRight;
  }
  // The count is lowered and written before the message is built, so a failed write returns
  // kFailed with the write error.
  --data_.tries;
  if (!Save(error)) return PinResult::kFailed;
  error = data_.tries == 0   ? Say("Wrong PIN. The card's PIN is now locked.")
          : data_.tries == 1 ? Say("Wrong PIN, 1 try left.")
                             : Say("Wrong PIN, {} tries left.", data_.tries);
  return data_.tries == 0 ? PinResult::kLocked : PinResult::kWrong;
}

PinResult Card::ChangePin(std::string_view oldPin, std::string_view newPin, std::string& error) {
  // The new PIN is checked before the old one, so a badly formed new PIN costs no try; a wrong old
  // PIN does cost one through CheckPin.
  if (!IsValidPin(newPin)) {
    error = Say("The new PIN must be 4 to 16 letters or digits.");
    return PinResult::kFailed;
  }
  const PinResult check = CheckPin(oldPin, error);
  if (check != PinResult::kRight) return check;
  const std::string record = MakePinRecord(newPin);
  if (record.empty()) {
    error = Say("The new PIN cannot be set.");
    return PinResult::kFailed;
  }
  data_.pinRecord = record;
  return Save(error) ? PinResult::kRight : PinResult::kFailed;
}

// cert.pem is read on each call and parsed again only when its text differs from the kept one; a
// failed parse returns null and keeps the earlier certificate.
Owned<X509> Card::Certificate() const {
  std::string pem;
  if (!platform::ReadWholeFile(File("cert.pem"), pem, platform::kMaxInstallationFileSize)) return nullptr;
  LastCertificate& last = TheLastCertificate();
  std::lock_guard<std::mutex> guard(last.lock);
  if (!last.cert || pem != last.pem) {
    Owned<X509> parsed = CertificateFromPem(pem);
    if (!parsed) return nullptr;
    last.cert = std::move(parsed);
    last.pem = std::move(pem);
  }
  // The caller's pointer carries its own reference, so the kept certificate outlives what the
  // caller does with it.
  X509_up_ref(last.cert.get());
  return Owned<X509>(last.cert.get());
}

Owned<EVP_PKEY> Card::PrivateKey() const {
  std::string pem;
  if (!platform::ReadWholeFile(File("key.pem"), pem, platform::kMaxInstallationFileSize)) return nullptr;
  Owned<EVP_PKEY> key = PrivateKeyFromPem(pem);
  // The key's PEM text is wiped whether or not it parsed.
  OPENSSL_cleanse(pem.data(), pem.size());
  return key;
}

// False when renewal.req is missing, unreadable or empty.
bool Card::RenewalData(std::string& data) const {
  return platform::ReadWholeFile(File("renewal.req"), data, platform::kMaxInstallationFileSize) &&
         !data.empty();
}

// Each failure has its own message: no certificate, no readable key.pem, or a key that does not
// match.
bool Card::CheckMatches(X509* cert, std::string& error) const {
  if (cert == nullptr) {
    error = Say("Not a certificate.");
    return false;
  }
  Owned<EVP_PKEY> key = PrivateKey();
  if (!key) {
    error = Say("The card holds no key.");
    return false;
  }
  if (!CertificateMatchesKey(cert, key.get())) {
    error = Say("The certificate is not the one of the card's key.");
    return false;
  }
  return true;
}

bool Card::InstallCertificate(X509* cert, std::string& error) {
  if (!CheckMatches(cert, error)) return false;
  if (platform::ReplaceWholeFile(File("cert.pem"), CertificatePem(cert))) return true;
  error = Say("The certificate cannot be written to the card.");
  return false;
}

bool Card::InstallDoubleCertificate(X509* cert, X509* encCert, std::string_view encKey, std::string& error) {
  if (!CheckMatches(cert, error)) return false;
  if (encCert == nullptr) {
    error = Say("The encryption certificate is not a certificate.");
    return false;
  }
  if (encKey.empty()) {
    error = Say("The encryption key data is empty.");
    return false;
  }
  // The writes run in order and stop at the first failure, so cert.pem is replaced only after
  // enccert.pem and enckey.bin were written; any failure gives the one message below.
  if (platform::ReplaceWholeFile(File("enccert.pem"), CertificatePem(encCert)) &&
      platform::ReplaceWholeFile(File("enckey.bin"), encKey) &&
      platform::ReplaceWholeFile(File("cert.pem"), CertificatePem(cert))) {
    return true;
  }
  error = Say("The certificates cannot be written to the card.");
  return false;
}

}  // namespace qvcrypt
