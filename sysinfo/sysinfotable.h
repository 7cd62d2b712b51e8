// The table of the system information's store keys: for each part of SysInfo (sysinfo/sysinfo.h)
// one list of rows X(name, key, kind, access, default). It is the one source of the accessors'
// names and types (declared in sysinfo.h, defined in sysinfo.base.cpp), of what each part's
// SetDefaults writes, and of the tests that check both.
//
//   name     the accessor's name without Set/Get: Set<name> and Get<name>
//   key      the store key (bridges/storekeys.h)
//   kind     how the value is held in the store (the kinds below)
//   access   Set (a setter only), Get (a getter only), SetGet (both), or KeptSetGet (both, and
//            the setter also keeps the value in the part, from where SetDefaults writes it back,
//            so that it survives every reset)
//   default  what SetDefaults writes, or kNoDefault (the key is not reset); a KeptSetGet row's
//            default is the kept value (kKept), empty or zero until its setter is first called
//
// SetDefaults writes a part's rows in table order. QVBase only.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the system information's store keys belong to QVBase only"
#endif

#include "core/iniplus.h"
#include "bridges/storekeys.h"
#include "util/stlutil.h"

namespace sysinfotable {

// The kinds of value: the type a getter returns (Value) and a setter takes (Arg). Each is stored
// with the store client's calls of its type:
struct Bool {  // StoreSetBool / StoreGetBool
  using Value = bool;
  using Arg = bool;
};
struct Int {  // StoreSetInt / StoreGetInt
  using Value = int32_t;
  using Arg = int32_t;
};
struct Text {  // StoreSetString / StoreGetString, every byte
  using Value = std::string;
  using Arg = const std::string&;
};
// One character, held as the text of that character: the NUL character as the empty text, and
// the empty text reads as the NUL character.
struct Char {
  using Value = char;
  using Arg = char;
};
// A signed 64-bit number: StoreSetLong with its low 32 bits, then StoreSetString with its
// decimal text, which is the value of record. The getter reads the text as a decimal number
// (leading white space and one sign allowed, up to the first other byte; no digit reads as 0).
struct Int64 {
  using Value = int64_t;
  using Arg = int64_t;
};
struct Pointer {  // StoreSetPointer, full width
  using Value = const void*;
  using Arg = const void*;
};
struct Map {  // StoreGetMap
  using Value = STLUtil::StringMap;
  using Arg = const STLUtil::StringMap&;
};
struct Table {  // StoreSetTable
  using Value = STLUtil::RecordList;
  using Arg = const STLUtil::RecordList&;
};
struct Records {  // StoreSetIniPlus: the record text
  using Value = TIniPlus;
  using Arg = const TIniPlus&;
};

// The default column's markers.
struct NoDefault {};
inline constexpr NoDefault kNoDefault{};
struct Kept {};
inline constexpr Kept kKept{};

}  // namespace sysinfotable

// TBaseInfo: the process and its installation. The application name and the connection type are
// kept across resets: the host sets both once at initialisation, and a logout runs the loader
// (and so SetDefaults) again.
#define QV_BASEINFO_KEYS(X)                                                     \
  X(Version, storekeys::kBaseVersion, Text, Set, "4.0.0.0")                     \
  X(OsVersion, storekeys::kBaseOsVersion, Int, Set, GetWinVersion())            \
  X(SymKey, storekeys::kBaseSymKey, Text, Set, "")                              \
  X(ProgTyp, storekeys::kBaseProgTyp, Int, Set, 1)                              \
  X(ConnTyp, storekeys::kBaseConnTyp, Int, KeptSetGet, kKept)                   \
  X(HMap, storekeys::kBaseHMap, Pointer, Set, nullptr)                          \
  X(IcCardDriver, storekeys::kBaseIcCardDriver, Bool, Set, false)               \
  X(ShowTip, storekeys::kBaseShowTip, Bool, Set, true)                          \
  X(ShowGuide, storekeys::kBaseShowGuide, Bool, Set, true)                      \
  X(SimulateTab, storekeys::kBaseSimulateTab, Bool, SetGet, false)              \
  X(FlatButton, storekeys::kBaseFlatButton, Bool, Set, true)                    \
  X(ShowNotice, storekeys::kBaseShowNotice, Bool, Set, true)                    \
  X(Release, storekeys::kBaseRelease, Bool, Set, true)                          \
  X(Align, storekeys::kBaseAlign, Int, SetGet, 1)                               \
  X(ServerTimeDifferent, storekeys::kBaseServerTimeDifferent, Int64, SetGet, 0) \
  X(AppNam, storekeys::kBaseAppNam, Text, KeptSetGet, kKept)                    \
  X(GlobalKey, storekeys::kBaseGlobalKey, Text, Set, kNoDefault)                \
  X(IdleTime, storekeys::kBaseIdleTime, Int, Set, kNoDefault)                   \
  X(CertSystem, storekeys::kBaseCertSystem, Int, SetGet, kNoDefault)

// TUserInfo: the logged-in user (written by the login and card routines). The three keys with a
// default come first, in the order SetDefaults writes them.
#define QV_USERINFO_KEYS(X)                                            \
  X(VpAuty, storekeys::kUserVpAuty, Table, Set, STLUtil::RecordList{}) \
  X(AdmType, storekeys::kUserAdmType, Char, SetGet, ' ')               \
  X(CertLogin, storekeys::kUserCertLogin, Bool, SetGet, false)         \
  X(UserNo, storekeys::kUserUserNo, Text, SetGet, kNoDefault)          \
  X(UseName, storekeys::kUserUseName, Text, SetGet, kNoDefault)        \
  X(LoginName, storekeys::kUserLoginName, Text, SetGet, kNoDefault)    \
  X(IcNo, storekeys::kUserIcNo, Text, SetGet, kNoDefault)              \
  X(OnlinePwd, storekeys::kUserOnlinePwd, Text, SetGet, kNoDefault)    \
  X(IccPwd, storekeys::kUserIccPwd, Text, SetGet, kNoDefault)          \
  X(Cert, storekeys::kUserCert, Text, SetGet, kNoDefault)              \
  X(UserCtrl, storekeys::kUserUserCtrl, Text, Set, kNoDefault)         \
  X(LastLogin, storekeys::kUserLastLogin, Text, SetGet, kNoDefault)    \
  X(RltDpt, storekeys::kUserRltDpt, Text, Set, kNoDefault)             \
  X(VerInf, storekeys::kUserVerInf, Text, Set, kNoDefault)             \
  X(Rsv43Z, storekeys::kUserRsv43Z, Text, Set, kNoDefault)             \
  X(MchUser, storekeys::kUserMchUser, Bool, Set, kNoDefault)           \
  X(Status, storekeys::kUserStatus, Int, SetGet, kNoDefault)

// TCorpInfo: the user's corporation (written by the login from its reply).
#define QV_CORPINFO_KEYS(X)                                 \
  X(CorNbr, storekeys::kCorpCorNbr, Text, SetGet, "")       \
  X(RelNbr, storekeys::kCorpRelNbr, Text, SetGet, "")       \
  X(GrpRelNbr, storekeys::kCorpGrpRelNbr, Text, SetGet, "") \
  X(CorpCtrl, storekeys::kCorpCorpCtrl, Text, Set, "")      \
  X(CorpType, storekeys::kCorpCorpType, Char, SetGet, 'N')  \
  X(AdmTyp, storekeys::kCorpAdmTyp, Char, Set, 'S')         \
  X(MchNbr, storekeys::kCorpMchNbr, Text, Set, "")          \
  X(YurMch, storekeys::kCorpYurMch, Text, Set, kNoDefault)  \
  X(MchBus, storekeys::kCorpMchBus, Bool, Set, false)       \
  X(PropCorps, storekeys::kCorpPropCorps, Map, Get, kNoDefault)

// TBusiInfo: business settings.
#define QV_BUSIINFO_KEYS(X) X(EncryptLocal, storekeys::kBusiEncryptLocal, Bool, Set, false)

// TLocalFile: the installation's folders and files, written by the layout (InitLocalFiles,
// CreateUserDirectories) and the loader; none has a default. ROOTDIR has no setter: the layout
// writes it with the store client.
#define QV_LOCALFILE_KEYS(X)                                                    \
  X(RootDir, storekeys::kLocalFileRootDir, Text, Get, kNoDefault)               \
  X(BinDir, storekeys::kLocalFileBinDir, Text, Set, kNoDefault)                 \
  X(PropDir, storekeys::kLocalFilePropDir, Text, SetGet, kNoDefault)            \
  X(TempDir, storekeys::kLocalFileTempDir, Text, SetGet, kNoDefault)            \
  X(AbsSysDir, storekeys::kLocalFileAbsSysDir, Text, Set, kNoDefault)           \
  X(ImgDir, storekeys::kLocalFileImgDir, Text, Set, kNoDefault)                 \
  X(HelpFile, storekeys::kLocalFileHelpFile, Text, SetGet, kNoDefault)          \
  X(CsHelp, storekeys::kLocalFileCsHelp, Text, SetGet, kNoDefault)              \
  X(QVComDll, storekeys::kLocalFileQVComDll, Text, Set, kNoDefault)             \
  X(QVCryptDll, storekeys::kLocalFileQVCryptDll, Text, Set, kNoDefault)         \
  X(FinanceDll, storekeys::kLocalFileFinanceDll, Text, Set, kNoDefault)         \
  X(FinanceXQBDll, storekeys::kLocalFileFinanceXQBDll, Text, Set, kNoDefault)   \
  X(QVExcelDll, storekeys::kLocalFileQVExcelDll, Text, Set, kNoDefault)         \
  X(QVPrintDll, storekeys::kLocalFileQVPrintDll, Text, Set, kNoDefault)         \
  X(QVUpdateDll, storekeys::kLocalFileQVUpdateDll, Text, Set, kNoDefault)       \
  X(DownloadedFile, storekeys::kLocalFileDownloadedFile, Text, Set, kNoDefault) \
  X(ChainFile, storekeys::kLocalFileChainFile, Text, SetGet, kNoDefault)        \
  X(TrsCodPath, storekeys::kLocalFileTrsCodPath, Text, Set, kNoDefault)         \
  X(DataDir, storekeys::kLocalFileDataDir, Text, SetGet, kNoDefault)            \
  X(SysDataDir, storekeys::kLocalFileSysDataDir, Text, SetGet, kNoDefault)      \
  X(LocalInfo, storekeys::kLocalFileLocalInfo, Text, Set, kNoDefault)           \
  X(UseFreq, storekeys::kLocalFileUseFreq, Text, Set, kNoDefault)               \
  X(PayTempFile, storekeys::kLocalFilePayTempFile, Text, Set, kNoDefault)       \
  X(DefDataPath, storekeys::kLocalFileDefDataPath, Bool, SetGet, kNoDefault)    \
  X(AccountDir, storekeys::kLocalFileAccountDir, Text, SetGet, kNoDefault)      \
  X(PayDir, storekeys::kLocalFilePayDir, Text, Set, kNoDefault)                 \
  X(SalaryDir, storekeys::kLocalFileSalaryDir, Text, Set, kNoDefault)           \
  X(OtherDir, storekeys::kLocalFileOtherDir, Text, Set, kNoDefault)

// TLocalInfo: local settings of the user's work.
#define QV_LOCALINFO_KEYS(X)                                               \
  X(RcvLmt, storekeys::kLocalInfoRcvLmt, Bool, Set, false)                 \
  X(BenefLmt, storekeys::kLocalInfoBenefLmt, Bool, Set, false)             \
  X(ErrorWhenStart, storekeys::kLocalInfoErrorWhenStart, Bool, Set, false) \
  X(LocalInfoData, storekeys::kLocalFileLocalInfoData, Records, Set, TIniPlus())

// Declarations of a row's accessors and kept member, for the part classes.
#define QV_SYSINFO_DECLARE(name, key, kind, access, def) QV_SYSINFO_DECLARE_##access(name, kind)
#define QV_SYSINFO_DECLARE_Set(name, kind) void Set##name(sysinfotable::kind::Arg value);
#define QV_SYSINFO_DECLARE_Get(name, kind) sysinfotable::kind::Value Get##name() const;
#define QV_SYSINFO_DECLARE_SetGet(name, kind) \
  QV_SYSINFO_DECLARE_Set(name, kind) QV_SYSINFO_DECLARE_Get(name, kind)
#define QV_SYSINFO_DECLARE_KeptSetGet(name, kind) QV_SYSINFO_DECLARE_SetGet(name, kind)

#define QV_SYSINFO_KEPT(name, key, kind, access, def) QV_SYSINFO_KEPT_##access(name, kind)
#define QV_SYSINFO_KEPT_Set(name, kind)
#define QV_SYSINFO_KEPT_Get(name, kind)
#define QV_SYSINFO_KEPT_SetGet(name, kind)
#define QV_SYSINFO_KEPT_KeptSetGet(name, kind) sysinfotable::kind::Value kept##name##_{};
