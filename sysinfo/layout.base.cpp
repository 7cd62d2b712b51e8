// The installation layout of QVBase: the root and the language's name as it publishes them
// (the layout itself is in layout.cpp), and the user's folders.

#include <string>

#include "bridges/langclient.h"
#include "bridges/logfile.h"
#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "platform/files.h"
#include "platform/lasterror.h"
#include "bridges/storekeys.h"
#include "sysinfo/internal/layout.h"
#include "sysinfo/sysinfo.h"
#include "text/ascii.h"

namespace layout {

void PutRoot(TLocalFile& files, const std::string& root) {
  static_cast<void>(files);
  StoreSetString(storekeys::kLocalFileRootDir, root);
}

std::string LanguageName() { return LangGetLanguageName(); }

}  // namespace layout

namespace {

// The user of the folders when nobody is logged in.
constexpr char kAnonymousUser[] = "000000000000";

// The user key names two folders, so it must stay one plain folder name: a card number is
// letters and digits. An empty key becomes the anonymous user's.
void CheckUserKey(std::string& userKey) {
  if (userKey.empty()) {
    userKey = kAnonymousUser;
    return;
  }
  for (const char c : userKey) {
    if (!ascii::IsLetter(c) && !ascii::IsDigit(c)) {
      throw TException("Invalid user key for the user's folders: letters and digits only.");
    }
  }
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

void TLocalFile::CreateUserDirectories(const std::string& date, std::string userKey) {
  CheckUserKey(userKey);
  const std::string root = GetRootDir();
  const std::string dataDir = root + "Data\\" + userKey + "\\";
  const std::string sysDataDir = root + "SysData\\" + userKey + "\\";
  SetDataDir(dataDir);
  SetSysDataDir(sysDataDir);
  SetLocalInfo(sysDataDir + "LocalInfo.einf");
  SetTrsCodPath(root + layout::kTrsCodFile);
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
