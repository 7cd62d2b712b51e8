// The proxy value of the communication settings: the registry value "Proxy" of the application's
// sub-key "Comm", in one of three text forms,
//   "PROXYAUTO"  the system finds the proxy (also what a missing or empty value means),
//   "NONEPROXY"  a direct connection,
//   address ":" port ";" user name ";" encoded password   a proxy entered by hand (the user name
//                empty without authentication; the password RC4 under the crypto wrapper's
//                short key, then Base64: TQVCrypt::EncodeRC4Base64),
// the setting the server-list request hands to the communication library, and the fields
// the settings dialog shows for it. The one reader of the stored value, for the dialog and the
// request alike. No state; both editions.
#pragma once

#include <functional>
#include <string>

namespace proxyvalue {

inline constexpr char kAuto[] = "PROXYAUTO";
inline constexpr char kNone[] = "NONEPROXY";

// Deciphers a stored password (TQVCrypt::DecodeRC4Base64); may pad it with NULs.
using Decoder = std::function<std::string(const std::string&)>;

// The setting of a stored value: kAuto and kNone as they are; any other text split at ";"
// (n separators give n + 1 parts, empty ones kept): exactly three parts give part 1 ";" part 2
// ";" the deciphered part 3, cut at its first NUL; any other count leaves the text as it is.
// The empty text gives kAuto.
std::string PlainSetting(const std::string& stored, const Decoder& decode);

// What the dialog shows for a setting.
struct Fields {
  bool automatic = true;   // automatic detection; else manual configuration
  bool useProxy = false;   // manual, through a proxy
  std::string address;     // of the first ";"-part, before its first ":"
  std::string port;        // of the first part, after that ":"
  std::string userName;    // the second part
  std::string password;    // the third part
  bool authenticate = false;  // the user name is not empty
};

// kAuto: automatic; kNone: manual without a proxy; anything else: manual through the proxy its
// parts name. A part or ":" that is missing leaves its fields empty; parts beyond the third are
// not shown (a ";" in the user name shifts them).
Fields Display(const std::string& setting);

// The stored form of a proxy entered by hand.
std::string Manual(const std::string& address, const std::string& port, const std::string& userName,
                   const std::string& encodedPassword);

}  // namespace proxyvalue
