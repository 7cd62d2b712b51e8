// Fuzz target: the reader of the stored proxy value (dialogs/proxyvalue.h), with the crypto
// wrapper's password coding over the QVCrypt stand-in. The reader is the same in both editions;
// this one's wrapper binds without a store.
//   The input as a stored value: the setting keeps kAuto and kNone, gives kAuto for the
//   empty text, decodes the third of exactly three parts (no NUL after the second ";") and leaves
//   any other text as it is; the fields shown come from its parts, and authentication is on
//   exactly when a user name is shown.
//   The input cut at LF into address, port, user name and password, freed of the separators
//   and NULs: the value a dialog stores for them reads back as the same four fields.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bridges/qvcrypt.h"
#include "dialogs/proxyvalue.h"
#include "fuzz/qvcryptwrapper.h"
#include "util/stlutil.h"

namespace {

TQVCrypt& Crypt() { return fuzzcrypt::Wrapper(); }

std::string Decode(const std::string& text) { return Crypt().DecodeRC4Base64(text); }

STLUtil::StringList Split(const std::string& text, const char* separator) {
  STLUtil::StringList pieces;
  STLUtil::ParseString(text, separator, pieces);
  return pieces;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void StoredValue(const std::string& stored) {
  const std::string setting = proxyvalue::PlainSetting(stored, Decode);
  const STLUtil::StringList parts = Split(stored, ";");
  if (stored.empty()) {
    Check(setting == proxyvalue::kAuto);
  } else if (stored == proxyvalue::kAuto || stored == proxyvalue::kNone || parts.size() != 3) {
    Check(setting == stored);
  } else {
    const std::string head = parts[0] + ";" + parts[1] + ";";
    Check(setting.starts_with(head) && setting.find('\0', head.size()) == std::string::npos);
    Check(setting.size() - head.size() <= parts[2].size());
  }

  const proxyvalue::Fields fields = proxyvalue::Display(setting);
  Check(fields.automatic == (setting == proxyvalue::kAuto));
  Check(fields.useProxy == (!fields.automatic && setting != proxyvalue::kNone));
  Check(fields.authenticate == !fields.userName.empty());
  if (!fields.useProxy) {
    Check(fields.address.empty() && fields.port.empty() && fields.userName.empty() && fields.password.empty());
    return;
  }
  const STLUtil::StringList shown = Split(setting, ";");
  Check(shown[0].starts_with(fields.address) && fields.address.find(':') == std::string::npos);
  Check(fields.port.find(':') == std::string::npos && fields.port.find(';') == std::string::npos);
  Check(fields.userName == (shown.size() > 1 ? shown[1] : ""));
  Check(fields.password == (shown.size() > 2 ? shown[2] : ""));
}

std::string WithoutSeparators(std::string text) {
  std::erase_if(text, [](char c) { return c == ';' || c == ':' || c == '\0'; });
  return text;
}

void RoundTrip(const std::string& data) {
  const STLUtil::StringList pieces = Split(data, "\n");
  std::vector<std::string> field(4);
  for (size_t i = 0; i < field.size() && i < pieces.size(); ++i) field[i] = WithoutSeparators(pieces[i]);
  const std::string stored = proxyvalue::Manual(field[0], field[1], field[2], Crypt().EncodeRC4Base64(field[3]));
  const proxyvalue::Fields shown = proxyvalue::Display(proxyvalue::PlainSetting(stored, Decode));
  Check(shown.useProxy && shown.address == field[0] && shown.port == field[1]);
  Check(shown.userName == field[2] && shown.password == field[3]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  StoredValue(text);
  RoundTrip(text);
  return 0;
}
