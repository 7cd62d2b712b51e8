// The installation layout: every installation-wide folder and file path of the system, built
// from the installation folder. QVBase publishes each under its "SYS:LOCALFILE:" key and lays
// out the user's folders too (layout.base.cpp); QVBaseV1 holds them in its part and deletes the
// temporary folder tree with it (layout.v1.cpp).

#include <iterator>
#include <string>

#include "sysinfo/internal/layout.h"
#include "sysinfo/sysinfo.h"

namespace {

// A path of the installation: the setter that publishes it and its part after the root.
struct PublishedPath {
  void (TLocalFile::*publish)(const std::string&);
  const char* relative;
};

// The installation-wide folders, in the order they are published.
constexpr PublishedPath kFolders[] = {
    {&TLocalFile::SetBinDir, "Bin\\"},    {&TLocalFile::SetPropDir, "SysProp\\"},
    {&TLocalFile::SetTempDir, "Temp\\"},  {&TLocalFile::SetAbsSysDir, "SysData\\"},
    {&TLocalFile::SetImgDir, "Images\\"},
};

// The installation-wide files, in the order they are published after the help files.
constexpr PublishedPath kFiles[] = {
    {&TLocalFile::SetQVComDll, "Bin\\QVCom.Dll"},
    {&TLocalFile::SetQVCryptDll, "Bin\\QVCrypt.Dll"},
    {&TLocalFile::SetFinanceDll, "Bin\\Finance.Dll"},
    {&TLocalFile::SetFinanceXQBDll, "Bin\\FinanceXQB.Dll"},
    {&TLocalFile::SetQVExcelDll, "Bin\\QVExcel.Dll"},
    {&TLocalFile::SetQVPrintDll, "Bin\\Print.Dll"},
    {&TLocalFile::SetQVUpdateDll, "Bin\\QVUpdate.Dll"},
#if QV_EDITION_V1
    {&TLocalFile::SetFinplexDll, "Bin\\Finplex.Dll"},
    {&TLocalFile::SetQVTradeDll, "Bin\\QVTrade.Dll"},
#endif
    {&TLocalFile::SetDownloadedFile, "SysData\\FilesToBeDownloaded.txt"},
    {&TLocalFile::SetChainFile, "SysData\\qv_chain.dat"},
#if !QV_EDITION_V1
    {&TLocalFile::SetTrsCodPath, layout::kTrsCodFile},
#endif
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

}  // namespace

void TLocalFile::InitLocalFiles(const std::string& root) {
  layout::PutRoot(*this, root);
  for (const PublishedPath& folder : kFolders) (this->*folder.publish)(root + folder.relative);
  const HelpFiles& help = HelpFilesOf(layout::LanguageName());
  SetHelpFile(root + help.helpFile);
  SetCsHelp(root + help.csHelp);
  for (const PublishedPath& file : kFiles) (this->*file.publish)(root + file.relative);
}
