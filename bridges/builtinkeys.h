// The keys that the system has always had built in, as settings: each is read from the
// environment here and nowhere else, and its built-in value is the default, so that the
// configuration values, settings files, derived keys and logs written under it stay readable.
//
// All are obfuscation, not protection: anyone with the library has the defaults. Nothing new is
// to be put under them, and they are never logged.
//
//   QV_CONFIG_VALUE_KEY   RC4 key of the configuration values (proxy password, the
//                         installation's global key): TQVCrypt::DecodeRC4Base64 and
//                         EncodeRC4Base64. Default "vtk417".
//   QV_SETTINGS_FILE_KEY  mode-513 key of the settings file: TQVCrypt::ReadQVEncryptedFile and
//                         WriteQVEncryptedFile. Default "ktvhorul2716054".
//   QV_INSTALLATION_KEY   the key constant of the installation's keys: it ends the global key
//                         and keys both HMACs of the derived key (system-information loader).
//                         Default "52837160".
//   QV_LOG_PASSWORD       mode-513 key of the log's lines: the value with which the
//                         system-information loader fills the PASSWORD item of the log's
//                         configuration (bridges/logfile.h). Default "Gm4TqL8vRcW2nYd7HsKp".
// A setting that is unset or empty gives the default.
#pragma once

#include <string>

namespace builtinkeys {

std::string ConfigValueKey();
std::string SettingsFileKey();
std::string InstallationKey();
std::string LogPassword();

}  // namespace builtinkeys
