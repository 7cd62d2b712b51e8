/*
 * Lays out a test installation in a temporary folder and keeps its registry keys under
 * HKEY_LOCAL_MACHINE in a registry file of its own. The constructor points the process's registry
 * at that file and records the folder as InstallPath. The With methods copy or link the build's
 * files and data into the folder, and each returns the object so that calls chain. AppKey opens or
 * creates one sub-key for each use and closes it when it goes, so every Set, CapitaliseNames and
 * SetInstallPath call works on a freshly opened key. HostInstallation builds one whole
 * installation on its first call and returns that same one on every later call.
 */
#include "tests/support/installation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "outside/qvcrypt/softcardmaker.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "tests/support/qvcrypt_standin.h"
#include "text/ascii.h"

namespace testsupport {

namespace built {
const char* const kTessera = QV_TESSERA;
const char* const kWordhoard = QV_WORDHOARD;
const char* const kWordhoardDb = QV_WORDHOARD_DB;
const char* const kQVCrypt = QV_QVCRYPT;
const char* const kQVCom = QV_QVCOM;
const char* const kBankFixture = QV_BANK_FIXTURE;
const char* const kReferenceFiles = QV_REFERENCE_FOLDER;
}  // namespace built

namespace fs = std::filesystem;

namespace {

// The path of the application's registry key under HKEY_LOCAL_MACHINE.
std::string AppKeyPath(const std::string& app, const std::string& subKey) {
  // For example, app "QVDemo" with subKey "Comm" gives "SOFTWARE\XQB\QVDemo\Comm".
  return "SOFTWARE\\XQB\\" + app + "\\" + subKey;
}

// The application's registry key, created when missing, closed when the object goes.
class AppKey {
 public:
  AppKey(const std::string& app, const std::string& subKey) {
    const std::string path = AppKeyPath(app, subKey);
    // RegCreateKeyEx opens the key if it exists and creates it if not. All access is asked for
    // because the callers write, delete and enumerate values.
    if (platform::RegCreateKeyEx(platform::HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                                 platform::KEY_ALL_ACCESS, nullptr, &key_, nullptr) != platform::ERROR_SUCCESS) {
      throw std::runtime_error("cannot create the registry key " + path);
    }
  }
  // If the constructor throws, the destructor never runs, so only a key that was opened is ever
  // closed.
  ~AppKey() { platform::RegCloseKey(key_); }
  AppKey(const AppKey&) = delete;
  AppKey& operator=(const AppKey&) = delete;

  // A null value deletes the name, and a name that is already absent is not an error. A text is
  // written as REG_SZ, and its size includes the terminating NUL, so "abc" writes 4 bytes.
  void Set(const std::string& name, const std::optional<std::string>& value) const {
    platform::LONG result = platform::ERROR_SUCCESS;
    if (!value) {
      result = platform::RegDeleteValue(key_, name.c_str());
      if (result == platform::ERROR_FILE_NOT_FOUND) return;
    } else {
      const std::string data = *value + '\0';
      result = platform::RegSetValueEx(key_, name.c_str(), 0, platform::REG_SZ,
                                       reinterpret_cast<const platform::BYTE*>(data.data()),
                                       static_cast<platform::DWORD>(data.size()));
    }
    if (result != platform::ERROR_SUCCESS) throw std::runtime_error("cannot write the registry value " + name);
  }

  // Writes every value again under its name in capital letters, type and data unchanged.
  void CapitaliseNames() const {
    struct Value {
      std::string name;
      platform::DWORD type = 0;
      std::string data;
    };
    // The enumeration index is the count read so far, so each call fetches the next value, and the
    // loop stops at the first call that does not succeed. All values are gathered before any is
    // rewritten, because deleting during enumeration would shift the indexes.
    std::vector<Value> values;
    Value value;
    while (platform::RegEnumValue(key_, static_cast<platform::DWORD>(values.size()), value.name, &value.type,
                                  &value.data) == platform::ERROR_SUCCESS) {
      values.push_back(value);
    }
    for (const Value& each : values) {
      std::string capitals = each.name;
      for (char& c : capitals) c = ascii::ToUpper(c);
      // Each value is deleted and then written again under its new name, so a name already in
      // capitals is rewritten with the same data. A failure throws and leaves any earlier renames
      // in place.
      if (platform::RegDeleteValue(key_, each.name.c_str()) != platform::ERROR_SUCCESS ||
          platform::RegSetValueEx(key_, capitals.c_str(), 0, each.type,
                                  reinterpret_cast<const platform::BYTE*>(each.data.data()),
                                  static_cast<platform::DWORD>(each.data.size())) != platform::ERROR_SUCCESS) {
        throw std::runtime_error("cannot write the registry value " + capitals);
      }
    }
  }

 private:
  platform::HKEY key_ = nullptr;
};

}  // namespace

// The registry file is set before SetInstallPath writes, so InstallPath lands in this
// installation's own file. bin/ is made up front because the library copies and links go there.
Installation::Installation(std::string app) : app_(std::move(app)) {
  platform::SetRegistryFile(dir_.File("registry.reg"));
  fs::create_directories(dir_.path() / "bin");
  const std::string folder = Folder();
  SetInstallPath(folder.c_str());
}

Installation::~Installation() { platform::SetRegistryFile(""); }

Installation& Installation::WithStore(const std::string& library) {
  PutFile(library, "bin/tessera.so");
  return *this;
}

// The library is copied, while the database is only linked.
Installation& Installation::WithLanguage(const std::string& database) {
  PutFile(built::kWordhoard, "bin/wordhoard.so");
  LinkFile(database, "wordhoard.db");
  return *this;
}

Installation& Installation::WithCrypt() {
  LinkFile(built::kQVCrypt, "bin/QVCrypt.so");
  return *this;
}

Installation& Installation::WithComm() {
  LinkFile(built::kQVCom, "bin/QVCom.so");
  return *this;
}

// The card is written into CardFolder() for the tests' card holder.
Installation& Installation::WithCard(const std::string& number, const std::string& pin, bool newCa) {
  qvcrypt::softcard::CardOptions options;
  options.number = number;
  options.pin = pin;
  options.newCa = newCa;
  qvcrypt_test::WriteCard(CardFolder(), options, qvcrypt_test::Holder());
  return *this;
}

// The replies, host list and property files are copied only when bank/ does not exist yet.
// bank.txt is rewritten on every call: the sample is copied over it when no text is given, and
// otherwise the text replaces its contents.
Installation& Installation::WithBank(const std::optional<std::string>& bankText) {
  const fs::path bank = dir_.path() / "bank";
  const fs::path fixture = built::kBankFixture;
  const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  if (!fs::exists(bank)) {
    fs::create_directories(bank);
    fs::copy(fixture / "replies", bank / "replies", options);
    fs::copy_file(fixture / "hostlist.txt", bank / "hostlist.txt");
    fs::copy(built::kReferenceFiles, bank / "prop", options);
  }
  if (!bankText) {
    fs::copy_file(fixture / "bank.txt", bank / "bank.txt", fs::copy_options::overwrite_existing);
  } else if (!(std::ofstream(bank / "bank.txt", std::ios::binary | std::ios::trunc) << *bankText)) {
    throw std::runtime_error("cannot write the bank");
  }
  return *this;
}

Installation& Installation::WithReferenceFiles() {
  fs::copy(built::kReferenceFiles, dir_.path() / "SysProp",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return *this;
}

Installation& Installation::Whole() {
  return WithStore().WithLanguage().WithCrypt().WithComm().WithFolder("SysData").WithFolder("SysProp");
}

Installation& Installation::WithFolder(const std::string& relative) {
  fs::create_directories(dir_.path() / relative);
  return *this;
}

Installation& Installation::Set(const std::string& subKey,
                                const std::map<std::string, std::optional<std::string>>& values) {
  // One key is opened for all the values, which are written in the map's order, by name. An empty
  // map still creates the key, which is what Set("User", {}) relies on.
  const AppKey key(app_, subKey);
  for (const auto& [name, value] : values) key.Set(name, value);
  return *this;
}

Installation& Installation::CapitaliseNames(const std::string& subKey) {
  AppKey(app_, subKey).CapitaliseNames();
  return *this;
}

Installation& Installation::Remove(const std::string& subKey) {
  // Deleting a key that is absent counts as success.
  const platform::LONG result = platform::RegDeleteKey(platform::HKEY_LOCAL_MACHINE, AppKeyPath(app_, subKey).c_str());
  if (result != platform::ERROR_SUCCESS && result != platform::ERROR_FILE_NOT_FOUND)
    throw std::runtime_error("cannot remove the registry key " + subKey);
  return *this;
}

void Installation::HoldLanguageLibrary() const {
  // The handle is never freed, so this extra reference keeps the library loaded.
  if (platform::LoadLibrary(Path("bin/wordhoard.so").c_str()) == nullptr)
    throw std::runtime_error("cannot load the language library");
}

void Installation::PutFile(const std::string& file, const std::string& relative) const {
  fs::create_directories((dir_.path() / relative).parent_path());
  fs::copy_file(file, dir_.path() / relative, fs::copy_options::overwrite_existing);
}

// Any existing file is removed first, because create_symlink fails when the target exists. The
// link points at the absolute path, so it resolves from any working folder.
void Installation::LinkFile(const std::string& file, const std::string& relative) const {
  fs::create_directories((dir_.path() / relative).parent_path());
  fs::remove(dir_.path() / relative);
  fs::create_symlink(fs::absolute(file), dir_.path() / relative);
}

// The folder's path ends in '/', so Path("bin") gives "<folder>/bin".
std::string Installation::Folder() const { return dir_.path().string() + "/"; }

void Installation::SetInstallPath(const char* value) const {
  const AppKey key(app_, "Application");
  key.Set("InstallPath", value == nullptr ? std::nullopt : std::optional<std::string>(value));
}

Installation& HostInstallation() {
  // Function-local statics make the layout happen once, on the first call, even with threads. The
  // lambda builds the whole installation, holds the language library, writes the three keys and
  // sets QV_BANK, overwriting any earlier value; the cast only marks made as used.
  static Installation installation("QVDemo");
  static const bool made = [] {
    installation.Whole().HoldLanguageLibrary();
    // The earlier edition reads these keys at its initialisation and takes the bank's server
    // from Comm.
    installation.Set("User", {}).Set("Other", {}).Set("Comm", {{"XQBHost0", "demo.quorvane.test:80"}});
    setenv("QV_BANK", built::kBankFixture, 1);
    return true;
  }();
  static_cast<void>(made);
  return installation;
}

}  // namespace testsupport
