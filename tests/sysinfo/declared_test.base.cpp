// The system information's, settings' and reference data's names that only QVBase holds, and
// QVBase's own forms of the shared ones, with the types and signatures their callers are
// written against.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ini.h"
#include "core/iniplus.h"
#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "sysinfo/datahandler.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/settingsstore.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "sysinfo/translate.h"
#include "util/sysdatetime.h"

// An accessor of the system information: a setter takes one value of its type and returns
// nothing, a getter takes nothing and returns one; a text goes in by constant reference.
#define DECLARED_SYSINFO_SET(part, name, type) \
  static_assert(std::is_same_v<decltype(&part::Set##name), void (part::*)(type)>, #part "::Set" #name)
// The getter's pointer-to-member type must include const, so a getter declared without const fails
// here. Since C++17, noexcept is part of the function type, so a noexcept accessor does not match
// either. An overloaded name makes decltype of its address ill-formed, so each accessor checked
// through these macros must have exactly one declaration.
#define DECLARED_SYSINFO_GET(part, name, type) \
  static_assert(std::is_same_v<decltype(&part::Get##name), type (part::*)() const>, #part "::Get" #name)

// TBaseInfo's keys: texts, 32-bit ints, a pointer-size value, flags, 64-bit milliseconds; the
// server's clock as a TSysDateTime; the defaults written by SetDefaults.
DECLARED_SYSINFO_SET(TBaseInfo, Version, const std::string&);
// The setter's parameter must be exactly int32_t; a reference or a different integer width gives
// another function type, and the build stops with the stringized name, here
// "TBaseInfo::SetOsVersion". A top-level const on a by-value parameter is dropped from the
// function type, so SetOsVersion(const int32_t) still passes.
DECLARED_SYSINFO_SET(TBaseInfo, OsVersion, int32_t);
// A setter that took std::string by value would fail here, even though every existing call site
// would still compile against it.
DECLARED_SYSINFO_SET(TBaseInfo, SymKey, const std::string&);
DECLARED_SYSINFO_SET(TBaseInfo, ProgTyp, int32_t);
DECLARED_SYSINFO_SET(TBaseInfo, ConnTyp, int32_t);
// The setter's parameter and the getter's result are both int32_t, so no conversion stands between
// them at a caller's site.
DECLARED_SYSINFO_GET(TBaseInfo, ConnTyp, int32_t);
// Any object pointer converts to const void* implicitly, so callers need no cast to store it. No
// getter is checked, and a user of the stored value must cast it back to a concrete type.
DECLARED_SYSINFO_SET(TBaseInfo, HMap, const void*);
// Only the declared parameter type is compared, so an int argument still converts to these bool
// setters at the call site without a diagnostic.
DECLARED_SYSINFO_SET(TBaseInfo, IcCardDriver, bool);
DECLARED_SYSINFO_SET(TBaseInfo, ShowTip, bool);
DECLARED_SYSINFO_SET(TBaseInfo, ShowGuide, bool);
DECLARED_SYSINFO_SET(TBaseInfo, SimulateTab, bool);
// Of TBaseInfo's flags, only SimulateTab has its getter checked as well; the others appear here
// only as setters.
DECLARED_SYSINFO_GET(TBaseInfo, SimulateTab, bool);
DECLARED_SYSINFO_SET(TBaseInfo, FlatButton, bool);
DECLARED_SYSINFO_SET(TBaseInfo, ShowNotice, bool);
DECLARED_SYSINFO_SET(TBaseInfo, Release, bool);
DECLARED_SYSINFO_SET(TBaseInfo, Align, int32_t);
DECLARED_SYSINFO_GET(TBaseInfo, Align, int32_t);
DECLARED_SYSINFO_SET(TBaseInfo, ServerTimeDifferent, int64_t);
// The getter's int64_t is as wide as the setter's parameter, so a stored difference is not
// narrowed on the way back out.
DECLARED_SYSINFO_GET(TBaseInfo, ServerTimeDifferent, int64_t);
// Only the getter is asserted for ServerTime. It is const and returns TSysDateTime by value, so
// callers hold their own object rather than a reference into TBaseInfo.
DECLARED_SYSINFO_GET(TBaseInfo, ServerTime, TSysDateTime);
DECLARED_SYSINFO_SET(TBaseInfo, AppNam, const std::string&);
// The setter takes a constant reference but the getter returns std::string by value, so the text a
// caller receives is a separate string that later SetAppNam calls do not alter.
DECLARED_SYSINFO_GET(TBaseInfo, AppNam, std::string);
DECLARED_SYSINFO_SET(TBaseInfo, GlobalKey, const std::string&);
DECLARED_SYSINFO_SET(TBaseInfo, IdleTime, int32_t);
DECLARED_SYSINFO_SET(TBaseInfo, CertSystem, int32_t);
DECLARED_SYSINFO_GET(TBaseInfo, CertSystem, int32_t);
// SetDefaults takes no arguments and is not const, so it can only be called on a modifiable
// object. Each SetDefaults checked below for the other parts has this same form.
static_assert(std::is_same_v<decltype(&TBaseInfo::SetDefaults), void (TBaseInfo::*)()>);

// TBusiInfo's one key.
DECLARED_SYSINFO_SET(TBusiInfo, EncryptLocal, bool);
static_assert(std::is_same_v<decltype(&TBusiInfo::SetDefaults), void (TBusiInfo::*)()>);

// TCorpInfo's keys: texts, characters, a flag, the map of the corporations.
DECLARED_SYSINFO_SET(TCorpInfo, CorNbr, const std::string&);
// CorNbr, RelNbr and GrpRelNbr are each checked in both directions, with the text returned by
// value.
DECLARED_SYSINFO_GET(TCorpInfo, CorNbr, std::string);
DECLARED_SYSINFO_SET(TCorpInfo, RelNbr, const std::string&);
DECLARED_SYSINFO_GET(TCorpInfo, RelNbr, std::string);
DECLARED_SYSINFO_SET(TCorpInfo, GrpRelNbr, const std::string&);
DECLARED_SYSINFO_GET(TCorpInfo, GrpRelNbr, std::string);
DECLARED_SYSINFO_SET(TCorpInfo, CorpCtrl, const std::string&);
// Plain char is a distinct type from signed char and unsigned char, so a setter declared with
// either of those, or with int, fails this check even though char converts to them.
DECLARED_SYSINFO_SET(TCorpInfo, CorpType, char);
DECLARED_SYSINFO_GET(TCorpInfo, CorpType, char);
DECLARED_SYSINFO_SET(TCorpInfo, AdmTyp, char);
DECLARED_SYSINFO_SET(TCorpInfo, MchNbr, const std::string&);
DECLARED_SYSINFO_SET(TCorpInfo, YurMch, const std::string&);
DECLARED_SYSINFO_SET(TCorpInfo, MchBus, bool);
// The map comes back by value from a const function, so the caller gets its own copy, ordered by
// key under std::less<std::string>.
static_assert(std::is_same_v<decltype(&TCorpInfo::GetPropCorps),
                             std::map<std::string, std::string> (TCorpInfo::*)() const>);
static_assert(std::is_same_v<decltype(&TCorpInfo::SetDefaults), void (TCorpInfo::*)()>);

// TUserInfo's keys: texts, flags, characters, the status an int, the authorisations a list of
// maps.
DECLARED_SYSINFO_SET(TUserInfo, UserNo, const std::string&);
DECLARED_SYSINFO_GET(TUserInfo, UserNo, std::string);
DECLARED_SYSINFO_SET(TUserInfo, UseName, const std::string&);
DECLARED_SYSINFO_GET(TUserInfo, UseName, std::string);
DECLARED_SYSINFO_SET(TUserInfo, LoginName, const std::string&);
DECLARED_SYSINFO_GET(TUserInfo, LoginName, std::string);
DECLARED_SYSINFO_SET(TUserInfo, IcNo, const std::string&);
DECLARED_SYSINFO_GET(TUserInfo, IcNo, std::string);
DECLARED_SYSINFO_SET(TUserInfo, OnlinePwd, const std::string&);
DECLARED_SYSINFO_GET(TUserInfo, OnlinePwd, std::string);
DECLARED_SYSINFO_SET(TUserInfo, IccPwd, const std::string&);
DECLARED_SYSINFO_GET(TUserInfo, IccPwd, std::string);
DECLARED_SYSINFO_SET(TUserInfo, Cert, const std::string&);
DECLARED_SYSINFO_GET(TUserInfo, Cert, std::string);
DECLARED_SYSINFO_SET(TUserInfo, UserCtrl, const std::string&);
DECLARED_SYSINFO_SET(TUserInfo, LastLogin, const std::string&);
DECLARED_SYSINFO_GET(TUserInfo, LastLogin, std::string);
DECLARED_SYSINFO_SET(TUserInfo, RltDpt, const std::string&);
DECLARED_SYSINFO_SET(TUserInfo, VerInf, const std::string&);
DECLARED_SYSINFO_SET(TUserInfo, Rsv43Z, const std::string&);
DECLARED_SYSINFO_SET(TUserInfo, MchUser, bool);
DECLARED_SYSINFO_SET(TUserInfo, CertLogin, bool);
DECLARED_SYSINFO_GET(TUserInfo, CertLogin, bool);
DECLARED_SYSINFO_SET(TUserInfo, AdmType, char);
DECLARED_SYSINFO_GET(TUserInfo, AdmType, char);
// Status is an int32_t in both directions, unlike AdmType just above, which is a char.
DECLARED_SYSINFO_SET(TUserInfo, Status, int32_t);
DECLARED_SYSINFO_GET(TUserInfo, Status, int32_t);
// The list is taken whole by constant reference, and no matching getter is asserted. Using an
// element type other than std::map<std::string, std::string>, such as an unordered map, would not
// match.
static_assert(std::is_same_v<decltype(&TUserInfo::SetVpAuty),
                             void (TUserInfo::*)(const std::vector<std::map<std::string, std::string>>&)>);
static_assert(std::is_same_v<decltype(&TUserInfo::SetDefaults), void (TUserInfo::*)()>);

// TLocalFile's keys: path texts and one flag; the user's folders from a date and the user key,
// which the operation takes as its own copy.
DECLARED_SYSINFO_GET(TLocalFile, RootDir, std::string);
DECLARED_SYSINFO_SET(TLocalFile, BinDir, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, PropDir, const std::string&);
DECLARED_SYSINFO_GET(TLocalFile, PropDir, std::string);
DECLARED_SYSINFO_SET(TLocalFile, TempDir, const std::string&);
DECLARED_SYSINFO_GET(TLocalFile, TempDir, std::string);
DECLARED_SYSINFO_SET(TLocalFile, AbsSysDir, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, ImgDir, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, HelpFile, const std::string&);
DECLARED_SYSINFO_GET(TLocalFile, HelpFile, std::string);
DECLARED_SYSINFO_SET(TLocalFile, CsHelp, const std::string&);
DECLARED_SYSINFO_GET(TLocalFile, CsHelp, std::string);
DECLARED_SYSINFO_SET(TLocalFile, QVComDll, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, QVCryptDll, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, FinanceDll, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, FinanceXQBDll, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, QVExcelDll, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, QVPrintDll, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, QVUpdateDll, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, DownloadedFile, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, ChainFile, const std::string&);
DECLARED_SYSINFO_GET(TLocalFile, ChainFile, std::string);
DECLARED_SYSINFO_SET(TLocalFile, TrsCodPath, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, DataDir, const std::string&);
DECLARED_SYSINFO_GET(TLocalFile, DataDir, std::string);
DECLARED_SYSINFO_SET(TLocalFile, SysDataDir, const std::string&);
DECLARED_SYSINFO_GET(TLocalFile, SysDataDir, std::string);
DECLARED_SYSINFO_SET(TLocalFile, LocalInfo, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, UseFreq, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, PayTempFile, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, DefDataPath, bool);
DECLARED_SYSINFO_GET(TLocalFile, DefDataPath, bool);
DECLARED_SYSINFO_SET(TLocalFile, AccountDir, const std::string&);
DECLARED_SYSINFO_GET(TLocalFile, AccountDir, std::string);
DECLARED_SYSINFO_SET(TLocalFile, PayDir, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, SalaryDir, const std::string&);
DECLARED_SYSINFO_SET(TLocalFile, OtherDir, const std::string&);
static_assert(std::is_same_v<decltype(&TLocalFile::SetDefaults), void (TLocalFile::*)()>);
// Changing either parameter's form breaks this assert, even though every call site would still
// compile. For example, turning the second into a constant reference to match the first would fail
// here.
static_assert(std::is_same_v<decltype(&TLocalFile::CreateUserDirectories),
                             void (TLocalFile::*)(const std::string&, std::string)>);

// TLocalInfo's keys: three flags and the record text.
DECLARED_SYSINFO_SET(TLocalInfo, RcvLmt, bool);
DECLARED_SYSINFO_SET(TLocalInfo, BenefLmt, bool);
DECLARED_SYSINFO_SET(TLocalInfo, ErrorWhenStart, bool);
// The TIniPlus is passed by constant reference, so the caller's record object is not modified
// through this parameter; the other three keys are plain bool flags.
DECLARED_SYSINFO_SET(TLocalInfo, LocalInfoData, const TIniPlus&);
static_assert(std::is_same_v<decltype(&TLocalInfo::SetDefaults), void (TLocalInfo::*)()>);

#undef DECLARED_SYSINFO_SET
#undef DECLARED_SYSINFO_GET

// The process's one SysInfo and one TSysProperty, each a global pointer.
static_assert(std::is_same_v<decltype(g_SysInfo), SysInfo*>);
// decltype on a variable's name yields its declared type. Both globals must therefore be plain
// non-const pointers; a const pointer, a smart pointer or a reference fails.
static_assert(std::is_same_v<decltype(g_SysProperty), TSysProperty*>);

// Common routines of QVBase: the message text of a code or a mapped text, the display form of a
// Big5 text, a code with its message; the help topic; the translations of INI and record texts.
static_assert(std::is_same_v<decltype(&GetMessageText), std::string (*)(const std::string&, bool)>);
// Input and result are separate std::string objects, so the converted text comes back as a new
// string and the argument is left as it was.
static_assert(std::is_same_v<decltype(&ToDisplayCharset), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&FormatCodedMessage), std::string (*)(const std::string&)>);
// OpenHelpTopic returns void, so a caller gets nothing back from it to test.
static_assert(std::is_same_v<decltype(&OpenHelpTopic), void (*)(const std::string&)>);
// TranslateIni takes the TIni by non-const reference and returns nothing, so it works on the
// caller's object in place. A temporary or a const TIni cannot be passed to it.
static_assert(std::is_same_v<decltype(&TranslateIni), void (*)(TIni&)>);
static_assert(std::is_same_v<decltype(&TranslateIniPlus), void (*)(TIniPlus&)>);

// The settings store: the whole settings, a section's records, its first record, one value.
static_assert(std::is_same_v<decltype(&LoadSettings), void (*)(QVIniPlus&)>);
// SaveSettings reads a QVIniPlus through a constant reference, while LoadSettings fills one
// through a non-const reference. The same object can therefore be passed to both.
static_assert(std::is_same_v<decltype(&SaveSettings), void (*)(const QVIniPlus&)>);
// The section is named by text, and the records go into a QVPropertyVector that the caller holds.
static_assert(
    std::is_same_v<decltype(&LoadSettingsSection), void (*)(const std::string&, QVPropertyVector&)>);
static_assert(
    std::is_same_v<decltype(&SaveSettingsSection), void (*)(const std::string&, const QVPropertyVector&)>);
// GetSettingsRecord and SetSettingsSection each work on a single QVProperty, whereas the pair
// above works on a whole QVPropertyVector.
static_assert(std::is_same_v<decltype(&GetSettingsRecord), void (*)(const std::string&, QVProperty&)>);
static_assert(std::is_same_v<decltype(&SetSettingsSection), void (*)(const std::string&, const QVProperty&)>);
// GetSetting returns a QVString, while SetSetting takes all three arguments as std::string. A
// caller that reads and then writes one value therefore handles both string types.
static_assert(std::is_same_v<decltype(&GetSetting), QVString (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&SetSetting),
                             void (*)(const std::string&, const std::string&, const std::string&)>);

// The shared business constants: standard strings; the 39 business codes in order.
static_assert(std::is_same_v<decltype(BusinessCodes), const std::array<std::string, 39>>);
// decltype on a namespace-scope variable keeps its top-level const, so each constant must be
// declared as const std::string. A constexpr std::string_view or a char array would fail these
// checks.
static_assert(std::is_same_v<decltype(LocalCurrencyName), const std::string>);
// Only the type of the file filters is fixed; their text is not checked.
static_assert(std::is_same_v<decltype(FilterTxtCsvXls), const std::string>);
static_assert(std::is_same_v<decltype(FilterTxtCsv), const std::string>);
static_assert(std::is_same_v<decltype(FilterTxt), const std::string>);
static_assert(std::is_same_v<decltype(FilterTxtXls), const std::string>);
static_assert(std::is_same_v<decltype(FilterBeneficiary), const std::string>);
static_assert(std::is_same_v<decltype(FilterBatchLc), const std::string>);
static_assert(std::is_same_v<decltype(FilterIntlLcApply), const std::string>);
static_assert(std::is_same_v<decltype(FilterIntlLcAmend), const std::string>);
static_assert(std::is_same_v<decltype(FilterOutwardRemit), const std::string>);
static_assert(std::is_same_v<decltype(FilterDomesticRemit), const std::string>);
static_assert(std::is_same_v<decltype(FilterOutwardRemitEncrypted), const std::string>);
static_assert(std::is_same_v<decltype(FilterDomesticRemitEncrypted), const std::string>);
static_assert(std::is_same_v<decltype(CodeP), const std::string>);
static_assert(std::is_same_v<decltype(CodeM), const std::string>);
// The period constants and the name constants below come in matching sets of five: Day, Week,
// Month, Year and Interval.
static_assert(std::is_same_v<decltype(LimitPeriodDay), const std::string>);
static_assert(std::is_same_v<decltype(LimitPeriodWeek), const std::string>);
static_assert(std::is_same_v<decltype(LimitPeriodMonth), const std::string>);
static_assert(std::is_same_v<decltype(LimitPeriodYear), const std::string>);
static_assert(std::is_same_v<decltype(LimitPeriodInterval), const std::string>);
static_assert(std::is_same_v<decltype(LimitNameDay), const std::string>);
static_assert(std::is_same_v<decltype(LimitNameWeek), const std::string>);
static_assert(std::is_same_v<decltype(LimitNameMonth), const std::string>);
static_assert(std::is_same_v<decltype(LimitNameYear), const std::string>);
static_assert(std::is_same_v<decltype(LimitNameInterval), const std::string>);

// TSysProperty of QVBase: built from a text it does not use. Each area has a Set method over its
// container by non-constant reference and a Get method filling it: TIni, TIniPlus or a list of
// texts.
static_assert(std::is_constructible_v<TSysProperty, const std::string&>);
// Each Set method takes its container by non-constant reference, so it cannot be called with a
// temporary or a const object; the caller must pass a named, modifiable container.
static_assert(std::is_same_v<decltype(&TSysProperty::SetFldDef), void (TSysProperty::*)(TIni&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetCity), void (TSysProperty::*)(TIni&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetNewCity), void (TSysProperty::*)(TIni&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetHostParam), void (TSysProperty::*)(TIni&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetNewHostParam), void (TSysProperty::*)(TIni&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetSysParam), void (TSysProperty::*)(TIni&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetFinanceFmt), void (TSysProperty::*)(TIni&)>);
// These four areas take a TIniPlus rather than a TIni, so their Set and Get methods are not
// interchangeable with the TIni ones.
static_assert(std::is_same_v<decltype(&TSysProperty::SetRepContent), void (TSysProperty::*)(TIniPlus&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetRepDescript), void (TSysProperty::*)(TIniPlus&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetLC), void (TSysProperty::*)(TIniPlus&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetUniSysparam), void (TSysProperty::*)(TIniPlus&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetHostExpand), void (TSysProperty::*)(TIni&)>);
// ExpandNeeded is the one area held as a plain std::vector<std::string> rather than an INI
// container.
static_assert(std::is_same_v<decltype(&TSysProperty::SetExpandNeeded),
                             void (TSysProperty::*)(std::vector<std::string>&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetErrCode), void (TSysProperty::*)(TIni&)>);
static_assert(std::is_same_v<decltype(&TSysProperty::SetPattern), void (TSysProperty::*)(TIni&)>);
// The Get methods are const and fill a container supplied by the caller. Each one uses the same
// container type as its Set counterpart above.
static_assert(std::is_same_v<decltype(&TSysProperty::GetFldDef), void (TSysProperty::*)(TIni&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCity), void (TSysProperty::*)(TIni&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetNewCity), void (TSysProperty::*)(TIni&) const>);
// GetHostParam is overloaded, so its bare address has no single type and decltype on it would not
// compile. The static_cast picks the TIni& overload, and once that cast compiles the assert holds;
// the real check is that this const overload exists.
static_assert(
    std::is_same_v<decltype(static_cast<void (TSysProperty::*)(TIni&) const>(&TSysProperty::GetHostParam)),
                   void (TSysProperty::*)(TIni&) const>);
// GetNewHostParam is cast for the same reason, since a QVString-and-QVProperty overload of it is
// also checked below.
static_assert(
    std::is_same_v<decltype(static_cast<void (TSysProperty::*)(TIni&) const>(&TSysProperty::GetNewHostParam)),
                   void (TSysProperty::*)(TIni&) const>);
static_assert(
    std::is_same_v<decltype(static_cast<void (TSysProperty::*)(TIni&) const>(&TSysProperty::GetSysParam)),
                   void (TSysProperty::*)(TIni&) const>);
// GetFinanceFmt's address is taken directly, so adding any overload of it would make this line
// ill-formed.
static_assert(std::is_same_v<decltype(&TSysProperty::GetFinanceFmt), void (TSysProperty::*)(TIni&) const>);
static_assert(
    std::is_same_v<decltype(&TSysProperty::GetRepContent), void (TSysProperty::*)(TIniPlus&) const>);
static_assert(
    std::is_same_v<decltype(&TSysProperty::GetRepDescript), void (TSysProperty::*)(TIniPlus&) const>);
// GetLC is cast to pick its TIniPlus& overload out of the others.
static_assert(
    std::is_same_v<decltype(static_cast<void (TSysProperty::*)(TIniPlus&) const>(&TSysProperty::GetLC)),
                   void (TSysProperty::*)(TIniPlus&) const>);
// GetUniSysparam also has a form that takes a section and fills a list of maps, checked below, so
// the cast selects the TIniPlus& one.
static_assert(std::is_same_v<
              decltype(static_cast<void (TSysProperty::*)(TIniPlus&) const>(&TSysProperty::GetUniSysparam)),
              void (TSysProperty::*)(TIniPlus&) const>);
static_assert(
    std::is_same_v<decltype(static_cast<void (TSysProperty::*)(TIni&) const>(&TSysProperty::GetHostExpand)),
                   void (TSysProperty::*)(TIni&) const>);
// GetExpandNeeded is const and fills a vector the caller passes by non-const reference.
static_assert(std::is_same_v<decltype(&TSysProperty::GetExpandNeeded),
                             void (TSysProperty::*)(std::vector<std::string>&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetErrCode), void (TSysProperty::*)(TIni&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetPattern), void (TSysProperty::*)(TIni&) const>);

// TSysProperty's lookups in the caller's section: the section, then the name or the value.
static_assert(std::is_same_v<decltype(&TSysProperty::GetKey),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);
// Both return std::string by value, so each lookup result is an independent copy; these checks say
// nothing about what is returned for an absent name.
static_assert(std::is_same_v<decltype(&TSysProperty::GetValue),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);
// The ByValue and ByKey lookups for SysParam, HostParam and NewHostParam all share one signature.
// Calling one where the other was meant still compiles at the call site.
static_assert(std::is_same_v<decltype(&TSysProperty::GetSysParamByValue),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetSysParamByKey),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetHostParamByValue),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetHostParamByKey),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetNewHostParamByValue),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetNewHostParamByKey),
                             std::string (TSysProperty::*)(const std::string&, const std::string&) const>);

// TSysProperty's sections as records: a section named by a QVString gives or fills a QVProperty;
// the unified system parameters' records fill a list of string maps.
static_assert(std::is_same_v<decltype(&TSysProperty::GetSysParamEx),
                             QVProperty (TSysProperty::*)(const QVString&) const>);
// This is GetHostParam's QVString overload, filling a QVProperty; it needs the cast because other
// overloads share the name.
static_assert(std::is_same_v<decltype(static_cast<void (TSysProperty::*)(const QVString&, QVProperty&) const>(
                                 &TSysProperty::GetHostParam)),
                             void (TSysProperty::*)(const QVString&, QVProperty&) const>);
// GetHostParamEx returns the QVProperty by value, while the GetHostParam overload above fills one
// the caller supplies. Both take the section as a QVString.
static_assert(std::is_same_v<decltype(&TSysProperty::GetHostParamEx),
                             QVProperty (TSysProperty::*)(const QVString&) const>);
// GetNewHostParam has the same filling form, but no Ex form of it is asserted here.
static_assert(std::is_same_v<decltype(static_cast<void (TSysProperty::*)(const QVString&, QVProperty&) const>(
                                 &TSysProperty::GetNewHostParam)),
                             void (TSysProperty::*)(const QVString&, QVProperty&) const>);
// This overload takes the section as std::string, not QVString, and fills a vector of string maps
// the caller owns.
static_assert(
    std::is_same_v<
        decltype(static_cast<void (TSysProperty::*)(const std::string&,
                                                    std::vector<std::map<std::string, std::string>>&) const>(
            &TSysProperty::GetUniSysparam)),
        void (TSysProperty::*)(const std::string&, std::vector<std::map<std::string, std::string>>&) const>);

// Provinces and cities with the new-table flag; the city's text by value; the city names and
// keys of the older and newer tables.
static_assert(std::is_same_v<decltype(&TSysProperty::GetApvCod),
                             std::string (TSysProperty::*)(const std::string&, bool) const>);
// GetC_ApvCod has exactly GetApvCod's type, so the compiler cannot catch one being used in place
// of the other.
static_assert(std::is_same_v<decltype(&TSysProperty::GetC_ApvCod),
                             std::string (TSysProperty::*)(const std::string&, bool) const>);
// The provinces come back as a std::map by value, so they are ordered by key and belong to the
// caller.
static_assert(std::is_same_v<decltype(&TSysProperty::GetProvince),
                             std::map<std::string, std::string> (TSysProperty::*)(bool) const>);
static_assert(
    std::is_same_v<decltype(&TSysProperty::GetCities),
                   std::map<std::string, std::string> (TSysProperty::*)(const std::string&, bool) const>);
// GetCtyCod takes its second text by value, while GetC_CtyCod below takes it by constant
// reference. Their types differ, so neither assert would pass for the other's declaration.
static_assert(std::is_same_v<decltype(&TSysProperty::GetCtyCod),
                             std::string (TSysProperty::*)(const std::string&, std::string, bool) const>);
static_assert(
    std::is_same_v<decltype(&TSysProperty::GetC_CtyCod),
                   std::string (TSysProperty::*)(const std::string&, const std::string&, bool) const>);
// GetCityName, GetNewCityName, GetCityKey and GetNewCityKey all share this one-text-in,
// one-text-out signature.
static_assert(std::is_same_v<decltype(&TSysProperty::GetCityName),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetNewCityName),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetCityKey),
                             std::string (TSysProperty::*)(const std::string&) const>);
static_assert(std::is_same_v<decltype(&TSysProperty::GetNewCityKey),
                             std::string (TSysProperty::*)(const std::string&) const>);
