// The soft card: a folder that stands for the certificate card in the reader.
//
//   card.txt     key=value lines ('#' starts a comment line):
//                  number=<card number: 1 to 64 ASCII letters and digits>
//                  pin=pbkdf2-sha256:<iterations>:<salt, hex>:<PBKDF2-HMAC-SHA256 of the PIN, hex>
//                  tries=<PIN tries left>       maxtries=<tries after a right PIN, default 3>
//                  newca=<1 when the certificate comes from the new certification authority>
//   cert.pem     the card's certificate
//   key.pem      the card's private key (PKCS#8 PEM, not encrypted: a test device)
//   renewal.req  optional: the renewal request data the card hands out (a PKCS#10 request)
//   enccert.pem, enckey.bin   written by a new-authority install: the encryption certificate
//                and its key data
//
// A missing folder or card.txt is no card in the reader; a card.txt that cannot be read as
// above is a card that cannot be read. card.txt is rewritten whole (temporary file renamed
// over it) when the tries or the PIN change. Callers hold CardLock() from Open to their last
// change, so that two threads never count a try from the same old value, and a call that may
// change the card also holds the lock on its folder against other processes
// (outside/qvcrypt/cardaccess.h).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "outside/qvcrypt/ossl.h"

namespace qvcrypt {

inline constexpr int kDefaultPinTries = 3;

std::mutex& CardLock();

// The PIN rule of the card: 4 to 16 ASCII letters or digits.
bool IsValidPin(std::string_view pin);
// The pin= value of a PIN, with a new random salt.
std::string MakePinRecord(std::string_view pin);

// What card.txt holds.
struct CardData {
  std::string number;
  std::string pinRecord;
  int tries = kDefaultPinTries;
  int maxTries = kDefaultPinTries;
  bool newCa = false;
};
// card.txt's text and back; the reader gives the reason when the text is not a card's.
std::string CardDataText(const CardData& data);
bool ParseCardData(std::string_view text, CardData& data, std::string& error);

enum class PinResult { kRight, kWrong, kLocked, kFailed };

class Card {
 public:
  // The card in the folder. False with an empty error when there is none (no folder or no
  // card.txt), false with the reason when it cannot be read.
  static bool Open(const std::string& folder, std::optional<Card>& card, std::string& error);

  const CardData& Data() const { return data_; }

  // Checks the PIN and counts the try: a wrong PIN takes one try away, the right one gives all
  // back; with none left every PIN is refused. error tells why a PIN is not taken.
  PinResult CheckPin(std::string_view pin, std::string& error);
  // Changes the PIN after checking the old one as CheckPin does.
  PinResult ChangePin(std::string_view oldPin, std::string_view newPin, std::string& error);

  // The card's certificate and key; null when the file is missing or unreadable.
  Owned<X509> Certificate() const;
  Owned<EVP_PKEY> PrivateKey() const;
  // The renewal request data; false when the card holds none.
  bool RenewalData(std::string& data) const;

  // Stores a certificate issued for the card's key in place of the card's certificate.
  bool InstallCertificate(X509* cert, std::string& error);
  // Stores the three parts of a new-authority download: the certificate for the card's key,
  // the encryption certificate and its key data (not empty).
  bool InstallDoubleCertificate(X509* cert, X509* encCert, std::string_view encKey, std::string& error);

 private:
  explicit Card(std::string folder, CardData data) : folder_(std::move(folder)), data_(std::move(data)) {}
  std::string File(std::string_view name) const;
  bool Save(std::string& error);
  bool CheckMatches(X509* cert, std::string& error) const;

  std::string folder_;
  CardData data_;
};

}  // namespace qvcrypt
