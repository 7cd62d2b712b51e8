// The installation layout: every folder and file path of the system, built from the installation
// folder and published under its "SYS:LOCALFILE:" key, and the user's folders.

#include <string>

#include "bridges/langclient.h"
#include "bridges/logfile.h"
#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "platform/files.h"
#include "platform/lasterror.h"
#include "bridges/storekeys.h"
#include "sysinfo/sysinfo.h"
#include "text/ascii.h"

namespace {

// A path of the installation: the setter that publishes it and its part after the root.
struct Place {
  void (TLocalFile::*publish)(const std::string&);
  const char* relative;
};

// The installation-wide folders, in the order they are published.
constexpr Place kFolders[] = {
    {&TLocalFile::SetBinDir, "Bin\\"},    {&TLocalFile::SetPropDir, "SysProp\\"},
    {&TLocalFile::SetTempDir, "Temp\\"},  {&TLocalFile::SetAbsSysDir, "SysData\\"},
    {&TLocalFile::SetImgDir, "Images\\"},
};

constexpr char kTrsCodFile[] = "SysProp\\TRSCOD.INI";

// The installation-wide files, in the order they are published after the help files.
constexpr Place kFiles[] = {
    {&TLocalFile::SetQVComDll, "Bin\\QVCom.Dll"},
    {&TLocalFile::SetQVCryptDll, "Bin\\QVCrypt.Dll"},
    {&TLocalFile::SetFinanceDll, "Bin\\Finance.Dll"},
    {&TLocalFile::SetFinanceXQBDll, "Bin\\FinanceXQB.Dll"},
    {&TLocalFile::SetQVExcelDll, "Bin\\QVExcel.Dll"},
    {&TLocalFile::SetQVPrintDll, "Bin\\Print.Dll"},
    {&TLocalFile::SetQVUpdateDll, "Bin\\QVUpdate.Dll"},
    {&TLocalFile::SetDownloadedFile, "SysData\\FilesToBeDownloaded.txt"},
    {&TLocalFile::SetChainFile, "SysData\\qv_chain.dat"},
    {&TLocalFile::SetTrsCodPath, kTrsCodFile},
};

// The compiled and context help files of a language, by its name (compared byte for byte); the
// last pair serves every other name.
struct HelpFiles {
  const char* language;
  const char* helpFile;
  const char* csHelp;
};
constexpr HelpFiles kHelpFiles[] = {
    {"English", "Help\\QuorvaneEN.chm", "Help\\QuorvaneEN.hlp"},
    {"Traditional Chinese", "Help\\QuorvaneBIG.chm", "Help\\QuorvaneBIG.hlp"},
    {nullptr, "Help\\Quorvane.chm", "Help\\QuorvaneCS.hlp"},
};

const HelpFiles& HelpFilesOf(const std::string& language) {
  for (const HelpFiles& files : kHelpFiles) {
    if (files.language == nullptr || language == files.language) return files;
  }
  return kHelpFiles[std::size(kHelpFiles) - 1];
}

// The user of the folders when nobody is logged in.
constexpr char kAnonymousUser[] = "000000000000";

// The user key names two folders, so it must stay one plain folder name: a card number is
// letters and digits.
std::string UserFolderName(const std::string& userKey) {
  if (userKey.empty()) return kAnonymousUser;
  for (const char c : userKey) {
    if (!ascii::IsLetter(c) && !ascii::IsDigit(c)) {
      throw TException("Invalid user key for the user's folders: letters and digits only.");
    }
  }
  return userKey;
}

// Creates the folder, one level, unless a folder of that path exists; a failure is logged only.
void EnsureFolder(const std::string& path) {
  const platform::DWORD attributes = platform::GetFileAttributes(path.c_str());
  if (attributes != platform::INVALID_FILE_ATTRIBUTES &&
      (attributes & platform::FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return;
  }
  if (platform::CreateDirectory(path.c_str(), nullptr)) return;
  LogErrorAt("Cannot create the folder " + path + ": " + platform::GetLastErrorDetail(),
             "CreateUserDirectories");
}

}  // namespace

void TLocalFile::InitLocalFiles(const std::string& root) {
  StoreSetString(storekeys::kLocalFileRootDir, root);
  for (const Place& folder : kFolders) (this->*folder.publish)(root + folder.relative);
  const HelpFiles& help = HelpFilesOf(LangGetLanguageName());
  SetHelpFile(root + help.helpFile);
  SetCsHelp(root + help.csHelp);
  for (const Place& file : kFiles) (this->*file.publish)(root + file.relative);
}

void TLocalFile::CreateUserDirectories(const std::string& date, const std::string& userKey) {
  const std::string user = UserFolderName(userKey);
  const std::string root = GetRootDir();
  const std::string dataDir = root + "Data\\" + user + "\\";
  const std::string sysDataDir = root + "SysData\\" + user + "\\";
  SetDataDir(dataDir);
  SetSysDataDir(sysDataDir);
  SetLocalInfo(sysDataDir + "LocalInfo.einf");
  SetTrsCodPath(root + kTrsCodFile);
  SetUseFreq(sysDataDir + "UseFreq.einf");
  SetPayTempFile(dataDir + "Temp" + date + ".epam");
  if (GetDefDataPath()) {
    SetAccountDir(dataDir);
    SetPayDir(dataDir);
    SetSalaryDir(dataDir);
    SetOtherDir(dataDir);
  }
  EnsureFolder(GetSysDataDir());
  EnsureFolder(GetDataDir());
  EnsureFolder(GetTempDir());
}
