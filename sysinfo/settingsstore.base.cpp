#include "sysinfo/settingsstore.h"

#include <mutex>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "edition/exception.h"
#include "platform/filelock.h"
#include "platform/files.h"
#include "platform/lasterror.h"
#include "platform/paths.h"
#include "sysinfo/sysinfo.h"
#include "util/fileutil.h"

namespace {

constexpr char kFormatsFolder[] = "SysProp\\formats";
constexpr char kSettingsFile[] = "\\settings.dat";

// Held by every call: each reads the file and may write it whole.
std::mutex g_settingsLock;

// The settings folder's path text; made when missing.
std::string SettingsFolder() {
  const std::string folder = globals::Required(g_SysInfo).LocalFile.GetRootDir() + kFormatsFolder;
  if (!platform::CreateDirectory(folder.c_str(), nullptr) &&
      platform::GetLastError() != static_cast<platform::DWORD>(platform::ERROR_ALREADY_EXISTS)) {
    throw TException("Cannot create the folder " + folder + ": " + platform::GetLastErrorDetail());
  }
  return folder;
}

// The settings file's path; its folder made when missing.
std::string SettingsPath() { return SettingsFolder() + kSettingsFile; }

// The lock between processes on the settings folder (the file is renamed over at every write,
// so its folder is locked), held for a change: the read of the file and its rewrite. Not held
// when another process keeps it past the wait (platform/filelock.h).
class ChangeLock {
 public:
  ChangeLock() : folder_(SettingsFolder()), lock_(platform::NativePath(folder_)) {}
  bool Held() const { return lock_.Held(); }
  // Throws the refusal of the change when the lock is not held.
  void Require() const {
    if (!Held()) throw TException("Cannot lock the folder " + folder_ + ": " + platform::GetLastErrorDetail());
  }

 private:
  std::string folder_;
  platform::FolderLock lock_;
};

// The calls below, without the locks.

QVIniPlus Load() {
  TQVCrypt& crypt = globals::Required(g_QVCrypt);
  std::string text;
  crypt.ReadQVEncryptedFile(SettingsPath(), text);
  QVIniPlus settings;
  settings.Parse(text);
  return settings;
}

// Load for a call that changes nothing. A missing file is left behind empty, a change made under
// the lock; when the lock is not had it reads as no sections and stays missing.
QVIniPlus LoadToRead() {
  if (IsFileExist(SettingsPath())) return Load();
  const ChangeLock lock;
  return lock.Held() ? Load() : QVIniPlus();
}

void Save(const QVIniPlus& settings) {
  TQVCrypt& crypt = globals::Required(g_QVCrypt);
  crypt.WriteQVEncryptedFile(SettingsPath(), settings.ToString());
}

QVPropertyVector Section(const QVIniPlus& settings, const std::string& section) {
  const auto found = settings.find(section);
  return found == settings.end() ? QVPropertyVector() : found->second;
}

// Changes the section, the file read and written under the lock.
void SaveSection(const std::string& section, const QVPropertyVector& records) {
  const ChangeLock lock;
  lock.Require();
  QVIniPlus settings = Load();
  settings[section] = records;
  Save(settings);
}

QVPropertyVector OnlyRecord(const QVProperty& record) {
  QVPropertyVector records;
  records.push_back(record);
  return records;
}

QVProperty FirstRecord(const QVIniPlus& settings, const std::string& section) {
  QVPropertyVector records = Section(settings, section);
  return records.empty() ? QVProperty() : records.front();
}

}  // namespace

void LoadSettings(QVIniPlus& out) {
  std::lock_guard lock(g_settingsLock);
  out.clear();
  out = LoadToRead();
}

void SaveSettings(const QVIniPlus& settings) {
  std::lock_guard lock(g_settingsLock);
  const ChangeLock change;
  change.Require();
  Save(settings);
}

void LoadSettingsSection(const std::string& section, QVPropertyVector& out) {
  std::lock_guard lock(g_settingsLock);
  out = Section(LoadToRead(), section);
}

void SaveSettingsSection(const std::string& section, const QVPropertyVector& records) {
  std::lock_guard lock(g_settingsLock);
  SaveSection(section, records);
}

void GetSettingsRecord(const std::string& section, QVProperty& out) {
  std::lock_guard lock(g_settingsLock);
  out.clear();
  out = FirstRecord(LoadToRead(), section);
}

void SetSettingsSection(const std::string& section, const QVProperty& record) {
  std::lock_guard lock(g_settingsLock);
  SaveSection(section, OnlyRecord(record));
}

QVString GetSetting(const std::string& section, const std::string& key) {
  std::lock_guard lock(g_settingsLock);
  return FirstRecord(LoadToRead(), section).GetValue(key);
}

void SetSetting(const std::string& section, const std::string& key, const std::string& value) {
  std::lock_guard lock(g_settingsLock);
  const ChangeLock change;
  change.Require();
  QVIniPlus settings = Load();
  QVProperty record = FirstRecord(settings, section);
  record[key] = value;
  settings[section] = OnlyRecord(record);
  Save(settings);
}
