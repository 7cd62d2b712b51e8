// The login result of QVBaseV1: the thread's system information as sections of a TInfoProp, one
// writer per part.
#include <map>
#include <string>

#include "core/base64.h"
#include "sysinfo/infoprop.h"
#include "sysinfo/sysinfo.h"

namespace {

// Each bool in the sections below goes through this: true becomes "1" and false becomes "0".
std::string Flag(bool value) { return value ? "1" : "0"; }

// A type character as a one-character text; a character 0 (an empty reply field) as the empty
// text, so that no NUL byte cuts the result short.
std::string Char(char value) { return value == '\0' ? std::string() : std::string(1, value); }

// Converts each number with std::to_string, visiting keys in the map's sorted order. For example,
// {"Title": 12} gives Title=12, and an empty table gives an empty map.
STLUtil::StringMap Decimals(const std::map<std::string, int32_t>& table) {
  STLUtil::StringMap section;
  for (const auto& [key, value] : table) section[key] = std::to_string(value);
  return section;
}

// FONT comes from fontSizes and COLOR from colors. Both are name-to-int tables, written as decimal
// text.
void WritePattern(const TSysPattern& pattern, TInfoProp& prop) {
  prop.SetSection("FONT", Decimals(pattern.fontSizes));
  prop.SetSection("COLOR", Decimals(pattern.colors));
}

// Numbers are written as decimal text (ConnTyp 2 gives CONNECTTYPE=2), flags as 1 or 0, and SymKey
// as Base64 so any byte survives as text. Release and IdleTime are held but are not written here.
void WriteBaseInfo(const TBaseInfo& base, TInfoProp& prop) {
  prop.SetSection("BASEINFO", {
                                  {"ALIGN", std::to_string(base.GetAlign())},
                                  {"APPNAME", base.GetAppNam()},
                                  {"BCARDDRV", Flag(base.GetIcCardDriver())},
                                  {"BFLAT", Flag(base.GetFlatButton())},
                                  {"BSHOWGUIDE", Flag(base.GetShowGuide())},
                                  {"BSHOWNOTICE", Flag(base.GetShowNotice())},
                                  {"BSHOWTIP", Flag(base.GetShowTip())},
                                  {"BSIMUTAB", Flag(base.GetSimulateTab())},
                                  {"CONNECTTYPE", std::to_string(base.GetConnTyp())},
                                  {"OSVER", std::to_string(base.GetOsVersion())},
                                  {"PATTERN", base.GetPattern()},
                                  {"PROGTYPE", std::to_string(base.GetProgTyp())},
                                  {"SYMKEY", Base64::Encode(base.GetSymKey())},
                                  {"VERSION", base.GetVersion()},
                              });
}

// Both character fields go through Char, so CorpType 'N' gives CORPTYPE=N and a '\0' gives an
// empty value. The last three keys keep their mixed-case names.
void WriteCorpInfo(const TCorpInfo& corp, TInfoProp& prop) {
  prop.SetSection("BASECORPINFO", {
                                      {"ADMTYPE", Char(corp.GetAdmTyp())},
                                      {"CORNBR", corp.GetCorNbr()},
                                      {"CORPCTRL", corp.GetCorpCtrl()},
                                      {"CORPTYPE", Char(corp.GetCorpType())},
                                      {"GRPRELNBR", corp.GetGrpRelNbr()},
                                      {"RELNBR", corp.GetRelNbr()},
                                      {"bMchBus", Flag(corp.GetMchBus())},
                                      {"sMchNbr", corp.GetMchNbr()},
                                      {"sYurMch", corp.GetYurMch()},
                                  });
  // PropCorps becomes its own section unchanged, with relation numbers as keys and corporation
  // names as values.
  prop.SetSection("ALLCORPS", corp.GetPropCorps());
}

// Cert is Base64-encoded, like SymKey. Status is written as its number, so userstatus::kOnline
// gives STATUS=1.
void WriteUserInfo(const TUserInfo& user, TInfoProp& prop) {
  prop.SetSection("USERINFO", {
                                  {"ADMTYPE", Char(user.GetAdmType())},
                                  {"CERT", Base64::Encode(user.GetCert())},
                                  {"CERTLOGIN", Flag(user.GetCertLogin())},
                                  {"ICNO", user.GetIcNo()},
                                  {"LASTLOGIN", user.GetLastLogin()},
                                  {"LOGINNAME", user.GetLoginName()},
                                  {"PWD", user.GetOnlinePwd()},
                                  {"RLTDPT", user.GetRltDpt()},
                                  {"STATUS", std::to_string(user.GetStatus())},
                                  {"USERCTRL", user.GetUserCtrl()},
                                  {"USERNAME", user.GetUseName()},
                                  {"USERNO", user.GetUserNo()},
                                  {"bMchUser", Flag(user.GetMchUser())},
                              });
  // GetVpAuty returns by value, so the list is copied once before the loop. Record i becomes
  // section AUTY<i>: three records give AUTY0 to AUTY2, and an empty list writes none.
  const STLUtil::RecordList authorisations = user.GetVpAuty();
  for (size_t i = 0; i < authorisations.size(); ++i) {
    prop.SetSection("AUTY" + std::to_string(i), authorisations[i]);
  }
}

// Writes 25 entries. BinDir, QVPrintDll, QVUpdateDll, FinplexDll and QVTradeDll are held but not
// written.
void WriteLocalFile(const TLocalFile& files, TInfoProp& prop) {
  prop.SetSection("LOCALFILE", {
                                   {"ABSSYSDIR", files.GetAbsSysDir()},
                                   {"ACCOUNTDIR", files.GetAccountDir()},
                                   {"CHAINFILE", files.GetChainFile()},
                                   {"CSHELP", files.GetCsHelp()},
                                   {"DATADIR", files.GetDataDir()},
                                   {"DEFDATAPATH", Flag(files.GetDefDataPath())},
                                   {"DOWNLOAD", files.GetDownloadedFile()},
                                   {"FINANCEDLL", files.GetFinanceDll()},
                                   {"FINANCEXQBDLL", files.GetFinanceXQBDll()},
                                   {"HELPFILE", files.GetHelpFile()},
                                   {"IMGDIR", files.GetImgDir()},
                                   {"LOCALINFO", files.GetLocalInfo()},
                                   {"MAINIMG", files.GetMainImg()},
                                   {"NOTICEIMG", files.GetNoticeImg()},
                                   {"PAYDIR", files.GetPayDir()},
                                   {"PAYTEMPFILE", files.GetPayTempFile()},
                                   {"PROPDIR", files.GetPropDir()},
                                   {"QVCOMDLL", files.GetQVComDll()},
                                   {"QVCRYPTDLL", files.GetQVCryptDll()},
                                   {"QVEXCELDLL", files.GetQVExcelDll()},
                                   {"ROOTDIR", files.GetRootDir()},
                                   {"SALARYDIR", files.GetSalaryDir()},
                                   {"SYSDATADIR", files.GetSysDataDir()},
                                   {"TEMPDIR", files.GetTempDir()},
                                   {"USEFREQ", files.GetUseFreq()},
                               });
}

// Only LocalInfoData is written, serialised by ToStream into one value. LocalInfoFlag and
// LocalInfoTable are not written.
void WriteLocalInfo(const TLocalInfo& local, TInfoProp& prop) {
  prop.SetSection("LOCALINFO", {{"INILOCALINFO", local.GetLocalInfoData().ToStream()}});
}

}  // namespace

// Calls one writer per part, starting with the style tables. TCommInfo has nothing to write. Every
// section name is distinct, so no writer overwrites another's section; the parts are only read
// through their const getters.
void SysInfo::ToInfoProp(TInfoProp& prop) const {
  WritePattern(SysPattern, prop);
  WriteBaseInfo(BaseInfo, prop);
  WriteCorpInfo(CorpInfo, prop);
  WriteUserInfo(UserInfo, prop);
  WriteLocalFile(LocalFile, prop);
  WriteLocalInfo(LocalInfo, prop);
}
