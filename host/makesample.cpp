// qvmakesample: writes the files of the sample installation that the build cannot copy as they
// stand, through the installation's own QVCrypt (bin/QVCrypt.so), as the installer would:
//
//   registry.reg                 from the template registry.reg: @INSTALL_PATH@ becomes the
//                                installation folder (with a final '/') in the code page, as
//                                the registry holds the library's texts, @GLOBAL_KEY@ the
//                                RC4-Base64 text of GLOBAL_KEY of sample.txt under the
//                                configuration-value key
//   SysProp/formats/settings.dat settings.txt (UTF-8) in the code page, lines ended by CR LF,
//                                encrypted as the settings file is (mode 513 under the
//                                settings-file key)
//   bank/bank.txt                the copy of data/bank's: the record of the soft card
//                                (CARD_NUMBER) names the card's certificate, bank/carddemo.cer,
//                                which the build has written (qvcrypt-makecard --issued), so that
//                                the bank hands it out and takes card calls that carry it
//
// Usage: qvmakesample SAMPLE_DATA INSTALLATION (data/sample, build/<preset>/sample). The keys
// are the library's settings (bridges/builtinkeys.h), read as the library reads them; the code
// page is QV_CODEPAGE's, as the library's (an installation whose folder the code page cannot
// hold is refused).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridges/builtinkeys.h"
#include "core/base64.h"
#include "outside/qvcrypt/qvcrypt_api.h"
#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "platform/module.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSymmetricMode = 513;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// The KEY=value lines of sample.txt ('#' starts a comment line).
std::map<std::string, std::string> ReadSettings(const fs::path& path) {
  std::map<std::string, std::string> values;
  std::istringstream lines(ReadFile(path));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

// Replaces every place of the placeholder (the installation folder has several).
void Replace(std::string& text, const std::string& placeholder, const std::string& value) {
  size_t at = text.find(placeholder);
  if (at == std::string::npos) throw std::runtime_error("the template has no " + placeholder);
  for (; at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

// A text of the code page inside the quotes of a registry file: '\\' and '"' escaped where they
// are characters of their own, never the trail byte of a double-byte character.
std::string Quoted(const std::string& text) {
  std::string quoted;
  for (size_t i = 0; i < text.size();) {
    const size_t length = platform::SystemCharLength(text, i);
    if (length == 1 && (text[i] == '\\' || text[i] == '"')) quoted += '\\';
    quoted.append(text, i, length);
    i += length;
  }
  return quoted;
}

// A name of the file system as the library's path text, in the code page.
std::string PathText(const fs::path& path) {
  std::string text;
  if (!platform::PathText(path.string(), text)) throw std::runtime_error(platform::GetLastErrorDetail());
  return text;
}

// The installation's QVCrypt, bound by ordinal.
class Crypt {
 public:
  explicit Crypt(const fs::path& library) : module_(platform::LoadLibrary(PathText(library).c_str())) {
    if (module_ == nullptr) throw std::runtime_error("cannot load " + library.string());
  }
  ~Crypt() { platform::FreeLibrary(module_); }
  Crypt(const Crypt&) = delete;
  Crypt& operator=(const Crypt&) = delete;

  std::string Rc4(const std::string& bytes, const std::string& key) const {
    std::string out(bytes.size(), '\0');
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    if (Entry<qvcrypt::api::RC4>(17)(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()), &target, key.c_str()) == 0) {
      throw std::runtime_error("RC4 failed");
    }
    return out;
  }

  std::string Symmetric(const std::string& bytes, const std::string& key) const {
    std::string out(bytes.size() + 1, '\0');
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    if (Entry<qvcrypt::api::SymCipher>(21)(key.c_str(), kSymmetricMode,
                                           reinterpret_cast<const unsigned char*>(bytes.data()), &target,
                                           static_cast<int>(bytes.size())) == 0 &&
        !bytes.empty()) {
      throw std::runtime_error("mode 513 failed");
    }
    out.resize(bytes.size());
    return out;
  }

 private:
  template <class Fn>
  Fn* Entry(int ordinal) const {
    auto* entry = reinterpret_cast<Fn*>(
        platform::GetProcAddress(module_, platform::MAKEINTRESOURCE(static_cast<platform::WORD>(ordinal))));
    if (entry == nullptr) throw std::runtime_error("QVCrypt has no ordinal " + std::to_string(ordinal));
    return entry;
  }

  platform::HMODULE module_;
};

// UTF-8 text with LF line ends as the settings file holds it: code-page bytes, CR LF.
std::string SettingsText(const std::string& utf8) {
  std::string text;
  if (!platform::ConvertCodePage(utf8, platform::kCodePageUtf8, platform::GetACP(), text)) {
    throw std::runtime_error("settings.txt does not convert to the code page");
  }
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    if (c != '\r') crlf += c;
  }
  return crlf;
}

// The sample bank's record of the card names the card's certificate (the bank.txt of the
// data stays without it: tests run that bank with cards of their own).
void IssueCardCertificate(const fs::path& bank, const std::string& cardNumber) {
  std::string text = ReadFile(bank / "bank.txt");
  const std::string record = "\nICCNBR=" + cardNumber + " ;";
  const size_t cards = text.find("\n[CARDS]");
  const size_t at = cards == std::string::npos ? cards : text.find(record, cards);
  if (at == std::string::npos) throw std::runtime_error("bank.txt has no card " + cardNumber);
  text.insert(at + record.size(), "CERT=carddemo.cer ;");
  WriteFile(bank / "bank.txt", text);
}

void MakeSample(const fs::path& data, const fs::path& install) {
  const Crypt crypt(install / "bin" / "QVCrypt.so");
  const std::map<std::string, std::string> settings = ReadSettings(data / "sample.txt");
  const auto globalKey = settings.find("GLOBAL_KEY");
  if (globalKey == settings.end()) throw std::runtime_error("sample.txt has no GLOBAL_KEY");
  const auto cardNumber = settings.find("CARD_NUMBER");
  if (cardNumber == settings.end()) throw std::runtime_error("sample.txt has no CARD_NUMBER");
  IssueCardCertificate(install / "bank", cardNumber->second);

  std::string registry = ReadFile(data / "registry.reg");
  Replace(registry, "@INSTALL_PATH@", Quoted(PathText(fs::absolute(install).lexically_normal()) + "/"));
  Replace(registry, "@GLOBAL_KEY@",
          Quoted(Base64::Encode(crypt.Rc4(globalKey->second, builtinkeys::ConfigValueKey()))));
  WriteFile(install / "registry.reg", registry);

  WriteFile(install / "SysProp" / "formats" / "settings.dat",
            crypt.Symmetric(SettingsText(ReadFile(data / "settings.txt")), builtinkeys::SettingsFileKey()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: qvmakesample SAMPLE_DATA INSTALLATION\n", stderr);
    return 2;
  }
  try {
    MakeSample(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvmakesample: %s\n", e.what());
    return 1;
  }
  return 0;
}
