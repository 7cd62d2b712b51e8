/*
 * Keeps the coded texts of the host's codes, so that CodedText can still answer when the language
 * library cannot. Keep builds a new map from FormatCodedMessage outside the lock and swaps it in
 * under the lock, so a reader sees either the old copy or the new one, and a failure leaves the
 * old copy in place. Of answers from that copy first, then from the built-in English table, and
 * otherwise returns the bare code. Forget empties the copy. The map and its mutex live in one
 * function-local static.
 */
#include "session/hosttexts.h"

#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "sysinfo/messagetext.h"

namespace hosttexts {

namespace {

// Every code the host API may hand a host as a failure's text, with the library's English
// text: the C interface's own codes, the login steps' and the wrappers' codes, which the host
// API completes with their texts (MapReturnCode).
constexpr std::pair<std::string_view, std::string_view> kHostCodes[] = {
    {"BAS0001", "No user is logged in online."},
    {"BAS0007", "This function is only for users who log in with a certificate card."},
    {"BAS0008", "The operation was cancelled by the user."},
    {"BAS0009", "Not enough memory for the result."},
    {"BAS0010", "Please enter the login name."},
    {"BAS0011", "Please enter the password."},
    {"BAS0013", "Another login is in progress; please wait until it ends."},
    {"BAS0014", "This kind of system information is not available."},
    {"BAS0015", "The server cannot be reached."},
    {"BAS0016", "There is no settings dialog of this kind."},
    {"BAS0081", "The card password changed while logging in; please log in again."},
    {"BAS0090", "The session with the bank's server could not be opened."},
    {"BAS0091", "The login at the bank failed."},
    {"BAS0092", "The login with the certificate card failed at the bank."},
    {"BAS0093", "The new certificate could not be downloaded from the bank."},
    {"BAS0094", "The new certificate could not be installed on the certificate card."},
    {"BAS0095", "The system property files could not be downloaded from the bank."},
    {"BAS0096", "The state of the certificate could not be obtained from the bank."},
    {"BAS0097", "The certificate could not be renewed at the bank."},
    {"BAS0098", "The logout at the bank failed; the session has been closed."},
    {"BAS0099", "The certificate card password could not be checked."},
    {"QVFR036", "The communication library lacks a function it needs."},
    {"QVFR037", "The cryptography library lacks a function it needs."},
    {"QVFR038", "The key identifier could not be read from the certificate card."},
    {"QVMF100", "A date must be eight digits: year, month and day (yyyymmdd)."},
    {"QVSM064", "The server time could not be obtained."},
    {"QVSM065", "No certificate could be read from the certificate card."},
    {"QVSM067", "The card password is wrong. Please check it and try again; too many wrong tries lock the card."},
    {"QVSM069", "The certificate card could not be linked to your user."},
    {"QVSM070", "The system property files could not be read."},
};

// The copy of the coded texts, by code.
struct KeptTexts {
  std::mutex lock;
  // std::less<> is a transparent comparator, so find can take other string types without building
  // a std::string key.
  std::map<std::string, std::string, std::less<>> texts;
};

KeptTexts& TheKeptTexts() {
  // A function-local static is built on first use, so the map exists whatever order the statics
  // are initialised in.
  static KeptTexts kept;
  return kept;
}

}  // namespace

void Keep() noexcept {
  try {
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [code, english] : kHostCodes) {
      std::string coded = FormatCodedMessage(std::string(code));
      // A result equal to the bare code means the language database has no text for it. Such codes
      // stay out of the copy, so Of falls back to the English text instead of answering the code
      // alone.
      if (coded != code) texts.emplace(code, std::move(coded));
    }
    KeptTexts& kept = TheKeptTexts();
    const std::scoped_lock hold(kept.lock);
    // The swap makes the new copy current in one step under the lock. The old copy, now held in
    // texts, is destroyed after the lock is released.
    kept.texts.swap(texts);
  } catch (...) {
    // The language library failed while the copy was made: the last copy stays.
  }
}

std::string Of(const std::string& code) {
  {
    KeptTexts& kept = TheKeptTexts();
    const std::scoped_lock hold(kept.lock);
    // The lock covers only the map lookup; the English fallback reads a constant table and needs
    // no lock.
    if (const auto found = kept.texts.find(code); found != kept.texts.end()) return found->second;
  }
  for (const auto& [hostCode, english] : kHostCodes) {
    // For example, "BAS0013" with no copied text gives "BAS0013 Another login is in progress;
    // please wait until it ends."
    if (hostCode == code) return code + ' ' + std::string(english);
  }
  // A code that is not in the table comes back unchanged.
  return code;
}

void Forget() {
  KeptTexts& kept = TheKeptTexts();
  const std::scoped_lock hold(kept.lock);
  kept.texts.clear();
}

}  // namespace hosttexts
