/*
 * Converts a proxy setting between its stored text, a plain text with the password decoded, and
 * the dialog's fields. A manual setting has the form address:port;user;password, and the kNone and
 * kAuto markers pass through unchanged.
 */
#include "dialogs/proxyvalue.h"

#include "util/stlutil.h"

namespace proxyvalue {

namespace {

constexpr char kPartSeparator[] = ";";
constexpr char kPortSeparator[] = ":";
constexpr size_t kManualParts = 3;

// The piece at index, or the empty text past the last.
std::string PieceAt(const STLUtil::StringList& pieces, size_t index) {
  return index < pieces.size() ? pieces[index] : std::string();
}

}  // namespace

std::string PlainSetting(const std::string& stored, const Decoder& decode) {
  if (stored == kNone || stored == kAuto) return stored;
  STLUtil::StringList parts;
  STLUtil::ParseString(stored, kPartSeparator, parts);
  std::string setting = stored;
  // Only a text with exactly three parts has its password decoded. For example, "h:80;u;X" becomes
  // "h:80;u;" followed by decode("X") cut at its first NUL; other shapes stay as stored.
  if (parts.size() == kManualParts) {
    std::string password = decode(parts[2]);
    // The decoder pads with NULs up to the length of its Base64 text.
    if (const size_t end = password.find('\0'); end != std::string::npos) password.resize(end);
    setting = parts[0] + kPartSeparator + parts[1] + kPartSeparator + password;
  }
  // An empty stored text becomes kAuto.
  return setting.empty() ? std::string(kAuto) : setting;
}

Fields Display(const std::string& setting) {
  Fields fields;
  if (setting == kAuto) return fields;
  fields.automatic = false;
  if (setting == kNone) return fields;
  fields.useProxy = true;
  STLUtil::StringList parts;
  STLUtil::ParseString(setting, kPartSeparator, parts);
  STLUtil::StringList address;
  STLUtil::ParseString(PieceAt(parts, 0), kPortSeparator, address);
  fields.address = PieceAt(address, 0);
  fields.port = PieceAt(address, 1);
  fields.userName = PieceAt(parts, 1);
  fields.password = PieceAt(parts, 2);
  // Missing pieces come out empty, so "h" gives address h with an empty port and no user;
  // authentication is on exactly when a user name is present.
  fields.authenticate = !fields.userName.empty();
  return fields;
}

std::string Manual(const std::string& address, const std::string& port, const std::string& userName,
                   const std::string& encodedPassword) {
  // Joins the fields in the layout that Display splits, with the password passed in already
  // encoded.
  return address + kPortSeparator + port + kPartSeparator + userName + kPartSeparator + encodedPassword;
}

}  // namespace proxyvalue
