#include "sysinfo/settingsstore.h"

#include <mutex>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "edition/exception.h"
#include "platform/files.h"
#include "platform/lasterror.h"
#include "sysinfo/sysinfo.h"

namespace {

constexpr char kFormatsFolder[] = "SysProp\\formats";
constexpr char kSettingsFile[] = "\\settings.dat";

// Held by every call: each reads the file and may write it whole.
std::mutex g_settingsLock;

// The settings file's path; its folder made when missing.
std::string SettingsPath() {
  const std::string folder = globals::Required(g_SysInfo).LocalFile.GetRootDir() + kFormatsFolder;
  if (!platform::CreateDirectory(folder.c_str(), nullptr) &&
      platform::GetLastError() != static_cast<platform::DWORD>(platform::ERROR_ALREADY_EXISTS)) {
    throw TException("Cannot create the folder " + folder + ": " + platform::GetLastErrorDetail());
  }
  return folder + kSettingsFile;
}

// The calls below, without the lock.

QVIniPlus Load() {
  TQVCrypt& crypt = globals::Required(g_QVCrypt);
  std::string text;
  crypt.ReadQVEncryptedFile(SettingsPath(), text);
  QVIniPlus settings;
  settings.Parse(text);
  return settings;
}

void Save(const QVIniPlus& settings) {
  TQVCrypt& crypt = globals::Required(g_QVCrypt);
  crypt.WriteQVEncryptedFile(SettingsPath(), settings.ToString());
}

QVPropertyVector Section(const std::string& section) {
  const QVIniPlus settings = Load();
  const auto found = settings.find(section);
  return found == settings.end() ? QVPropertyVector() : found->second;
}

void SaveSection(const std::string& section, const QVPropertyVector& records) {
  QVIniPlus settings = Load();
  settings[section] = records;
  Save(settings);
}

QVPropertyVector OnlyRecord(const QVProperty& record) {
  QVPropertyVector records;
  records.push_back(record);
  return records;
}

QVProperty FirstRecord(const std::string& section) {
  QVPropertyVector records = Section(section);
  return records.empty() ? QVProperty() : records.front();
}

}  // namespace

void LoadSettings(QVIniPlus& out) {
  std::lock_guard lock(g_settingsLock);
  out.clear();
  out = Load();
}

void SaveSettings(const QVIniPlus& settings) {
  std::lock_guard lock(g_settingsLock);
  Save(settings);
}

void LoadSettingsSection(const std::string& section, QVPropertyVector& out) {
  std::lock_guard lock(g_settingsLock);
  out = Section(section);
}

void SaveSettingsSection(const std::string& section, const QVPropertyVector& records) {
  std::lock_guard lock(g_settingsLock);
  SaveSection(section, records);
}

void GetSettingsRecord(const std::string& section, QVProperty& out) {
  std::lock_guard lock(g_settingsLock);
  out.clear();
  out = FirstRecord(section);
}

void SetSettingsSection(const std::string& section, const QVProperty& record) {
  std::lock_guard lock(g_settingsLock);
  SaveSection(section, OnlyRecord(record));
}

QVString GetSetting(const std::string& section, const std::string& key) {
  std::lock_guard lock(g_settingsLock);
  return FirstRecord(section).GetValue(key);
}

void SetSetting(const std::string& section, const std::string& key, const std::string& value) {
  std::lock_guard lock(g_settingsLock);
  QVProperty record = FirstRecord(section);
  record[key] = value;
  SaveSection(section, OnlyRecord(record));
}
