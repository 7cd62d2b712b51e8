// The table of QVBaseV1's system information: its parts (sysinfo/sysinfo.h) keep their values in
// data members of their own instead of the shared store. For each part one list of rows
// X(name, type, initial, reset), the one source of the members, their accessors (Set<name> and
// Get<name>, under QVBase's names where QVBase has the item) and what each part's SetDefaults
// does:
//
//   name     the accessor's name without Set/Get; the member is name_
//   type     the member's type
//   initial  its value at construction
//   reset    Reset (SetDefaults sets the initial value again) or Keep (SetDefaults leaves it)
//
// QVBaseV1 only.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"
#if !QV_EDITION_V1
#error "the system information's members belong to QVBaseV1 only"
#endif

#include "core/iniplus.h"
#include "util/stlutil.h"
#include "util/sysutil.h"

namespace sysinfomembers {

// The skin when the registry names none: 经典配置 (GBK bytes).
const std::string& DefaultPattern();

}  // namespace sysinfomembers

// TBaseInfo: the client and its settings. The application name and the connection type, which
// the host gives at initialisation, survive SetDefaults.
#define QV_BASEINFO_KEYS(X)                                           \
  X(Version, std::string, "4.0.0.0", Reset)                           \
  X(AppNam, std::string, "", Keep)                                    \
  X(OsVersion, int32_t, GetWinVersion(), Reset)                       \
  X(SymKey, std::string, "", Reset)                                   \
  X(Pattern, std::string, sysinfomembers::DefaultPattern(), Reset)    \
  X(ProgTyp, int32_t, 1, Reset)                                       \
  X(ConnTyp, int32_t, 0, Keep)                                        \
  X(IcCardDriver, bool, false, Reset)                                 \
  X(ShowTip, bool, true, Reset)                                       \
  X(ShowGuide, bool, true, Reset)                                     \
  X(SimulateTab, bool, false, Reset)                                  \
  X(FlatButton, bool, true, Reset)                                    \
  X(ShowNotice, bool, true, Reset)                                    \
  X(Align, int32_t, 1, Reset)                                         \
  X(Release, bool, true, Reset)                                       \
  X(IdleTime, int32_t, 0, Reset)

// TUserInfo: the logged-in user. The login name and the machine-user flag survive SetDefaults;
// VpAuty is the list of authorisation records.
#define QV_USERINFO_KEYS(X)                                    \
  X(UserNo, std::string, "", Reset)                            \
  X(UseName, std::string, "", Reset)                           \
  X(LoginName, std::string, "", Keep)                          \
  X(IcNo, std::string, "", Reset)                              \
  X(OnlinePwd, std::string, "", Reset)                         \
  X(Cert, std::string, "", Reset)                              \
  X(UserCtrl, std::string, "", Reset)                          \
  X(LastLogin, std::string, "", Reset)                         \
  X(RltDpt, std::string, "", Reset)                            \
  X(MchUser, bool, false, Keep)                                \
  X(CertLogin, bool, true, Reset)                              \
  X(AdmType, char, 'S', Reset)                                 \
  X(Status, int32_t, 0, Reset)                                 \
  X(VpAuty, STLUtil::RecordList, STLUtil::RecordList{}, Reset)

// TCorpInfo: the user's corporation. PropCorps maps relation numbers to corporation names; the
// machine-binding items survive SetDefaults.
#define QV_CORPINFO_KEYS(X)                                      \
  X(CorNbr, std::string, "", Reset)                              \
  X(RelNbr, std::string, "", Reset)                              \
  X(GrpRelNbr, std::string, "", Reset)                           \
  X(CorpCtrl, std::string, "", Reset)                            \
  X(PropCorps, STLUtil::StringMap, STLUtil::StringMap{}, Reset)  \
  X(CorpType, char, 'N', Reset)                                  \
  X(AdmTyp, char, 'S', Reset)                                    \
  X(MchNbr, std::string, "", Keep)                               \
  X(YurMch, std::string, "", Keep)                               \
  X(MchBus, bool, false, Keep)

// TBusiInfo: a flag that nothing reads.
#define QV_BUSIINFO_KEYS(X) X(EncryptLocal, bool, false, Reset)

// TLocalFile: the installation's folders and files (texts with backslashes; folders end with
// one), laid out by InitLocalFiles; SetDefaults leaves them all. The user's folders and files
// are filled by nothing in this edition.
#define QV_LOCALFILE_KEYS(X)                      \
  X(RootDir, std::string, "", Keep)               \
  X(BinDir, std::string, "", Keep)                \
  X(PropDir, std::string, "", Keep)               \
  X(TempDir, std::string, "", Keep)               \
  X(AbsSysDir, std::string, "", Keep)             \
  X(ImgDir, std::string, "", Keep)                \
  X(HelpFile, std::string, "", Keep)              \
  X(CsHelp, std::string, "", Keep)                \
  X(QVComDll, std::string, "", Keep)              \
  X(QVCryptDll, std::string, "", Keep)            \
  X(FinanceDll, std::string, "", Keep)            \
  X(FinanceXQBDll, std::string, "", Keep)         \
  X(QVExcelDll, std::string, "", Keep)            \
  X(QVPrintDll, std::string, "", Keep)            \
  X(QVUpdateDll, std::string, "", Keep)           \
  X(FinplexDll, std::string, "", Keep)            \
  X(QVTradeDll, std::string, "", Keep)            \
  X(DownloadedFile, std::string, "", Keep)        \
  X(ChainFile, std::string, "", Keep)             \
  X(DataDir, std::string, "", Keep)               \
  X(SysDataDir, std::string, "", Keep)            \
  X(AccountDir, std::string, "", Keep)            \
  X(PayDir, std::string, "", Keep)                \
  X(SalaryDir, std::string, "", Keep)             \
  X(MainImg, std::string, "", Keep)               \
  X(NoticeImg, std::string, "", Keep)             \
  X(LocalInfo, std::string, "", Keep)             \
  X(UseFreq, std::string, "", Keep)               \
  X(PayTempFile, std::string, "", Keep)           \
  X(DefDataPath, bool, false, Keep)

// TLocalInfo: a flag and two record tables, filled by nothing in this edition; the second is
// the one the login result writes out.
#define QV_LOCALINFO_KEYS(X)                       \
  X(LocalInfoFlag, bool, false, Reset)             \
  X(LocalInfoTable, TIniPlus, TIniPlus(), Reset)   \
  X(LocalInfoData, TIniPlus, TIniPlus(), Reset)

// Declarations of a row's accessors and member, for the part classes.
#define QV_SYSINFO_DECLARE(name, type, initial, reset) \
  void Set##name(const type& value);                   \
  type Get##name() const;
#define QV_SYSINFO_KEPT(name, type, initial, reset) type name##_ = initial;
