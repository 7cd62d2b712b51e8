// The system information's parts over a store of the test's own: every row of the key table
// against the contract of the keys, the special value forms, sharing between objects, store
// failures and the process's formats.

#include "sysinfo/sysinfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bridges/storeclient.h"
#include "platform/version.h"
#include "tests/support/fakeclock.h"
#include "tests/support/thrown.h"
#include "tests/sysinfo/sysinfo_fixture.h"
#include "util/sysutil.h"
#include "vcl/sysutils.h"

namespace sysinfo_test {
namespace {

using namespace std::string_literals;
namespace kinds = sysinfotable;

// These are the kinds of value a key can hold. Each kind has one KindInfo in Kinds() and one
// KindOf specialization, and a row's kind decides how StoredText checks and reads the key back.
enum class Kind { kBool, kInt, kText, kChar, kInt64, kPointer, kMap, kTable, kRecords };

// The contract of the keys: accessor, key, kind, accessors, and what SetDefaults leaves in the
// store: a default text, kNotReset (whatever the store held stays) or kKept (what the object's
// setter was last given comes back). OSVERSION's default is that of the version the tests set
// (NT 6.1).
constexpr char kNotReset[] = "(not reset)";
constexpr char kKept[] = "(kept)";
// Holds one expected row per accessor. The first test requires the set of accessors to equal the
// set built by Rows(). It then compares key, kind and access text, and uses leaves to pick the
// store text expected after SetDefaults.
struct Contract {
  const char* accessor;
  const char* key;
  Kind kind;
  // Access names the macro pair that binds the row. Set gives only a setter and Get only a getter,
  // while SetGet and KeptSetGet give both; KeptSetGet binds exactly as SetGet does.
  const char* access;
  std::string leaves;
};
// Most user and local-file keys are kNotReset, so for them the test expects the other value,
// written straight into the store, to survive SetDefaults.
const std::vector<Contract> kContract = {
    {"TBaseInfo::Version", "SYS:BASE:VERSION", Kind::kText, "Set", "4.0.0.0"},
    {"TBaseInfo::OsVersion", "SYS:BASE:OSVERSION", Kind::kInt, "Set", "600"},
    {"TBaseInfo::SymKey", "SYS:BASE:SYMKEY", Kind::kText, "Set", ""},
    {"TBaseInfo::ProgTyp", "SYS:BASE:PROGTYP", Kind::kInt, "Set", "1"},
    {"TBaseInfo::ConnTyp", "SYS:BASE:CONNTYP", Kind::kInt, "KeptSetGet", kKept},
    {"TBaseInfo::HMap", "SYS:BASE:HMAP", Kind::kPointer, "Set", "0"},
    {"TBaseInfo::IcCardDriver", "SYS:BASE:ICCARDDRIVER", Kind::kBool, "Set", "false"},
    {"TBaseInfo::ShowTip", "SYS:BASE:SHOWTIP", Kind::kBool, "Set", "true"},
    {"TBaseInfo::ShowGuide", "SYS:BASE:SHOWGUIDE", Kind::kBool, "Set", "true"},
    {"TBaseInfo::SimulateTab", "SYS:BASE:SIMULATETAB", Kind::kBool, "SetGet", "false"},
    {"TBaseInfo::FlatButton", "SYS:BASE:FLATBUTTON", Kind::kBool, "Set", "true"},
    {"TBaseInfo::ShowNotice", "SYS:BASE:SHOWNOTICE", Kind::kBool, "Set", "true"},
    {"TBaseInfo::Release", "SYS:BASE:RELEASE", Kind::kBool, "Set", "true"},
    {"TBaseInfo::Align", "SYS:BASE:ALIGN", Kind::kInt, "SetGet", "1"},
    {"TBaseInfo::ServerTimeDifferent", "SYS:BASE:SERVERTIMEDIFFERENT", Kind::kInt64, "SetGet", "0"},
    {"TBaseInfo::AppNam", "SYS:BASE:APPNAM", Kind::kText, "KeptSetGet", kKept},
    {"TBaseInfo::GlobalKey", "SYS:BASE:GLOBALKEY", Kind::kText, "Set", kNotReset},
    {"TBaseInfo::IdleTime", "SYS:BASE:IDLETIME", Kind::kInt, "Set", kNotReset},
    {"TBaseInfo::CertSystem", "SYS:BASE:CERTSYSTEM", Kind::kInt, "SetGet", kNotReset},
    {"TUserInfo::VpAuty", "SYS:USER:VPAUTY", Kind::kTable, "Set", ""},
    {"TUserInfo::AdmType", "SYS:USER:ADMTYPE", Kind::kChar, "SetGet", " "},
    {"TUserInfo::CertLogin", "SYS:USER:CERTLOGIN", Kind::kBool, "SetGet", "false"},
    {"TUserInfo::UserNo", "SYS:USER:USERNO", Kind::kText, "SetGet", kNotReset},
    {"TUserInfo::UseName", "SYS:USER:USENAME", Kind::kText, "SetGet", kNotReset},
    {"TUserInfo::LoginName", "SYS:USER:LOGINNAME", Kind::kText, "SetGet", kNotReset},
    {"TUserInfo::IcNo", "SYS:USER:ICNO", Kind::kText, "SetGet", kNotReset},
    {"TUserInfo::OnlinePwd", "SYS:USER:ONLINEPWD", Kind::kText, "SetGet", kNotReset},
    {"TUserInfo::IccPwd", "SYS:USER:ICCPWD", Kind::kText, "SetGet", kNotReset},
    {"TUserInfo::Cert", "SYS:USER:CERT", Kind::kText, "SetGet", kNotReset},
    {"TUserInfo::UserCtrl", "SYS:USER:USERCTRL", Kind::kText, "Set", kNotReset},
    {"TUserInfo::LastLogin", "SYS:USER:LASTLOGIN", Kind::kText, "SetGet", kNotReset},
    {"TUserInfo::RltDpt", "SYS:USER:RLTDPT", Kind::kText, "Set", kNotReset},
    {"TUserInfo::VerInf", "SYS:USER:VERINF", Kind::kText, "Set", kNotReset},
    {"TUserInfo::Rsv43Z", "SYS:USER:RSV43Z", Kind::kText, "Set", kNotReset},
    {"TUserInfo::MchUser", "SYS:USER:MCHUSER", Kind::kBool, "Set", kNotReset},
    {"TUserInfo::Status", "SYS:USER:STATUS", Kind::kInt, "SetGet", kNotReset},
    {"TCorpInfo::CorNbr", "SYS:CORP:CORNBR", Kind::kText, "SetGet", ""},
    {"TCorpInfo::RelNbr", "SYS:CORP:RELNBR", Kind::kText, "SetGet", ""},
    {"TCorpInfo::GrpRelNbr", "SYS:CORP:GRPRELNBR", Kind::kText, "SetGet", ""},
    {"TCorpInfo::CorpCtrl", "SYS:CORP:CORPCTRL", Kind::kText, "Set", ""},
    {"TCorpInfo::CorpType", "SYS:CORP:CORPTYPE", Kind::kChar, "SetGet", "N"},
    {"TCorpInfo::AdmTyp", "SYS:CORP:ADMTYP", Kind::kChar, "Set", "S"},
    {"TCorpInfo::MchNbr", "SYS:CORP:MCHNBR", Kind::kText, "Set", ""},
    {"TCorpInfo::YurMch", "SYS:CORP:YURMCH", Kind::kText, "Set", kNotReset},
    {"TCorpInfo::MchBus", "SYS:CORP:MCHBUS", Kind::kBool, "Set", "false"},
    {"TCorpInfo::PropCorps", "SYS:CORP:PROPCORPS", Kind::kMap, "Get", kNotReset},
    {"TBusiInfo::EncryptLocal", "SYS:BUSI:ENCRYPTLOCAL", Kind::kBool, "Set", "false"},
    {"TLocalFile::RootDir", "SYS:LOCALFILE:ROOTDIR", Kind::kText, "Get", kNotReset},
    {"TLocalFile::BinDir", "SYS:LOCALFILE:BINDIR", Kind::kText, "Set", kNotReset},
    {"TLocalFile::PropDir", "SYS:LOCALFILE:PROPDIR", Kind::kText, "SetGet", kNotReset},
    {"TLocalFile::TempDir", "SYS:LOCALFILE:TEMPDIR", Kind::kText, "SetGet", kNotReset},
    {"TLocalFile::AbsSysDir", "SYS:LOCALFILE:ABSSYSDIR", Kind::kText, "Set", kNotReset},
    {"TLocalFile::ImgDir", "SYS:LOCALFILE:IMGDIR", Kind::kText, "Set", kNotReset},
    {"TLocalFile::HelpFile", "SYS:LOCALFILE:HELPFILE", Kind::kText, "SetGet", kNotReset},
    {"TLocalFile::CsHelp", "SYS:LOCALFILE:CSHELP", Kind::kText, "SetGet", kNotReset},
    {"TLocalFile::QVComDll", "SYS:LOCALFILE:QVCOMDLL", Kind::kText, "Set", kNotReset},
    {"TLocalFile::QVCryptDll", "SYS:LOCALFILE:QVCRYPTDLL", Kind::kText, "Set", kNotReset},
    {"TLocalFile::FinanceDll", "SYS:LOCALFILE:FINANCEDLL", Kind::kText, "Set", kNotReset},
    {"TLocalFile::FinanceXQBDll", "SYS:LOCALFILE:FINANCEXQBDLL", Kind::kText, "Set", kNotReset},
    {"TLocalFile::QVExcelDll", "SYS:LOCALFILE:QVEXCELDLL", Kind::kText, "Set", kNotReset},
    {"TLocalFile::QVPrintDll", "SYS:LOCALFILE:QVPRINTDLL", Kind::kText, "Set", kNotReset},
    {"TLocalFile::QVUpdateDll", "SYS:LOCALFILE:QVUPDATEDLL", Kind::kText, "Set", kNotReset},
    {"TLocalFile::DownloadedFile", "SYS:LOCALFILE:DOWNLOADEDFILE", Kind::kText, "Set", kNotReset},
    {"TLocalFile::ChainFile", "SYS:LOCALFILE:CHAINFILE", Kind::kText, "SetGet", kNotReset},
    {"TLocalFile::TrsCodPath", "SYS:LOCALFILE:TRSCODPATH", Kind::kText, "Set", kNotReset},
    {"TLocalFile::DataDir", "SYS:LOCALFILE:DATADIR", Kind::kText, "SetGet", kNotReset},
    {"TLocalFile::SysDataDir", "SYS:LOCALFILE:SYSDATADIR", Kind::kText, "SetGet", kNotReset},
    {"TLocalFile::LocalInfo", "SYS:LOCALFILE:LOCALINFO", Kind::kText, "Set", kNotReset},
    {"TLocalFile::UseFreq", "SYS:LOCALFILE:USEFREQ", Kind::kText, "Set", kNotReset},
    {"TLocalFile::PayTempFile", "SYS:LOCALFILE:PAYTEMPFILE", Kind::kText, "Set", kNotReset},
    {"TLocalFile::DefDataPath", "SYS:LOCALFILE:DEFDATAPATH", Kind::kBool, "SetGet", kNotReset},
    {"TLocalFile::AccountDir", "SYS:LOCALFILE:ACCOUNTDIR", Kind::kText, "SetGet", kNotReset},
    {"TLocalFile::PayDir", "SYS:LOCALFILE:PAYDIR", Kind::kText, "Set", kNotReset},
    {"TLocalFile::SalaryDir", "SYS:LOCALFILE:SALARYDIR", Kind::kText, "Set", kNotReset},
    {"TLocalFile::OtherDir", "SYS:LOCALFILE:OTHERDIR", Kind::kText, "Set", kNotReset},
    {"TLocalInfo::RcvLmt", "SYS:LOCALINFO:RCVLMT", Kind::kBool, "Set", "false"},
    {"TLocalInfo::BenefLmt", "SYS:LOCALINFO:BENEFLMT", Kind::kBool, "Set", "false"},
    {"TLocalInfo::ErrorWhenStart", "SYS:LOCALINFO:ERRORWHENSTART", Kind::kBool, "Set", "false"},
    {"TLocalInfo::LocalInfoData", "SYS:LOCALFILE:LOCALINFODATA", Kind::kRecords, "Set", ""},
};

// A record text of one section and one record.
TIniPlus SampleRecords() {
  // The single field LIMIT/AMOUNT=100 is used both as the setter's sample and, through ToStream,
  // as the records kind's expected store text, so the two always agree.
  TIniPlus records;
  records.PutField("LIMIT", "AMOUNT", "100", 0);
  return records;
}

// A value of each kind, as the setter takes it and as the store's text (the getter's value
// read the same way); a second, other value of each kind written straight into the store.
bool Sample(kinds::Bool) { return true; }
int32_t Sample(kinds::Int) { return 42; }
// The s suffix builds a std::string that keeps every byte after the embedded zero, so the round
// trip checks text past a zero byte.
std::string Sample(kinds::Text) { return "t\0xt\xb1\xb1"s; }
char Sample(kinds::Char) { return 'Y'; }
// The value is 2 to the 33rd, 8589934592, which needs more than 32 bits, so a value cut to its low
// half would not come back.
int64_t Sample(kinds::Int64) { return int64_t{1} << 33; }
// This is read back as the decimal text 4886718345, the value of 0x123456789, which also needs
// more than 32 bits.
const void* Sample(kinds::Pointer) { return reinterpret_cast<const void*>(uintptr_t{0x123456789}); }
STLUtil::StringMap Sample(kinds::Map) { return {{"A", "1"}, {"B", "2"}}; }
STLUtil::RecordList Sample(kinds::Table) { return {{{"K", "V"}}}; }
TIniPlus Sample(kinds::Records) { return SampleRecords(); }

std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(int32_t value) { return std::to_string(value); }
std::string Text(const std::string& value) { return value; }
// A zero character maps to empty text, matching the store holding empty text after
// SetCorpType('\0').
std::string Text(char value) { return value == '\0' ? "" : std::string(1, value); }
std::string Text(int64_t value) { return std::to_string(value); }
// Joins the pairs as k=v; in map order, giving A=1;B=2; for the sample. This is the form a map
// getter is compared with, not the store's own answer.
std::string Text(const STLUtil::StringMap& value) {
  std::string text;
  for (const auto& [k, v] : value) text += k + "=" + v + ";";
  return text;
}

// Records what the test knows of each kind: the store entry points, by ordinal, for checking and
// reading it; the text the sample leaves in the store; and a second value together with the
// function that writes it straight into the store.
struct KindInfo {
  int hasOrdinal;     // the store's "holds a value of this kind" entry point
  int answerOrdinal;  // the read entry point whose answer is the text (0: the text read)
  std::string sampleText;
  std::string otherText;
  std::function<void(const std::string& key)> writeOther;
};
const std::map<Kind, KindInfo>& Kinds() {
  // kText, kChar and kInt64 share one check entry and the plain text read. A char or 64-bit value
  // is therefore expected as text, 'Y' or 8589934592.
  static const std::map<Kind, KindInfo> kinds = {
      {Kind::kBool, {112, 0, "true", "false", [](const std::string& k) { StoreSetBool(k, false); }}},
      {Kind::kInt, {122, 0, "42", "-7", [](const std::string& k) { StoreSetInt(k, -7); }}},
      {Kind::kText,
       {162, 0, Sample(kinds::Text{}), "other", [](const std::string& k) { StoreSetString(k, "other"); }}},
      {Kind::kChar, {162, 0, "Y", "Q", [](const std::string& k) { StoreSetString(k, "Q"); }}},
      {Kind::kInt64, {162, 0, "8589934592", "-150", [](const std::string& k) { StoreSetString(k, "-150"); }}},
      {Kind::kPointer,
       {172, 0, "4886718345", "77",
        [](const std::string& k) { StoreSetPointer(k, reinterpret_cast<void*>(77)); }}},
      {Kind::kMap,
       {202, 200, "A=1 ;B=2", "Z=9",
        [](const std::string& k) {
          // The other map differs from the sample in both key and value, so a map that a reset
          // left alone reads back as Z=9.
          StoreSetMap(k, {{"Z", "9"}});
        }}},
      {Kind::kTable,
       {222, 220, "K=V\r\n", "X=Y\r\n",
        [](const std::string& k) {
          // This is a table of one record with one pair; its store answer ends with a CR LF, as
          // the sample's K=V answer does.
          StoreSetTable(k, {{{"X", "Y"}}});
        }}},
      {Kind::kRecords,
       {352, 350, SampleRecords().ToStream(), "[OTHER]\r\nX=Y\r\n",
        [](const std::string& k) { StoreSetIniPlusText(k, "[OTHER]\r\nX=Y\r\n"); }}},
  };
  return kinds;
}

// A row of the library's table, with its accessors bound.
struct Row {
  std::string accessor;
  std::string key;
  Kind kind;
  std::string access;
  std::function<void(SysInfo&)> setSample;   // empty without a setter
  std::function<std::string(SysInfo&)> get;  // empty without a getter
  std::function<void(SysInfo&)> setDefaults;
};

// Maps each tag type of sysinfotable to the test's Kind enum at compile time. The primary template
// has no definition, so a tag without a specialization does not build.
template <class Kind>
constexpr ::sysinfo_test::Kind KindOf();
template <>
constexpr Kind KindOf<kinds::Bool>() {
  return Kind::kBool;
}
template <>
constexpr Kind KindOf<kinds::Int>() {
  return Kind::kInt;
}
template <>
constexpr Kind KindOf<kinds::Text>() {
  return Kind::kText;
}
template <>
constexpr Kind KindOf<kinds::Char>() {
  return Kind::kChar;
}
template <>
constexpr Kind KindOf<kinds::Int64>() {
  return Kind::kInt64;
}
template <>
constexpr Kind KindOf<kinds::Pointer>() {
  return Kind::kPointer;
}
template <>
constexpr Kind KindOf<kinds::Map>() {
  return Kind::kMap;
}
template <>
constexpr Kind KindOf<kinds::Table>() {
  return Kind::kTable;
}
template <>
constexpr Kind KindOf<kinds::Records>() {
  return Kind::kRecords;
}

// These setter macros are picked by pasting the access name. Set, SetGet and KeptSetGet bind a
// lambda that calls the part's Set<name> with that kind's sample, and Get binds nullptr.
#define ROW_SET_Set(part, name, kind) [](SysInfo& s) { s.part.Set##name(Sample(kinds::kind{})); }
#define ROW_SET_Get(part, name, kind) nullptr
#define ROW_SET_SetGet(part, name, kind) ROW_SET_Set(part, name, kind)
#define ROW_SET_KeptSetGet(part, name, kind) ROW_SET_Set(part, name, kind)
// The getter macros mirror the setters. Get, SetGet and KeptSetGet bind a lambda that turns
// Get<name>'s result into text through Text, and Set binds nullptr.
#define ROW_GET_Set(part, name, kind) nullptr
#define ROW_GET_Get(part, name, kind) [](SysInfo& s) { return Text(s.part.Get##name()); }
#define ROW_GET_SetGet(part, name, kind) ROW_GET_Get(part, name, kind)
#define ROW_GET_KeptSetGet(part, name, kind) ROW_GET_Get(part, name, kind)
// The accessor text is stringized, for example TBaseInfo::Version from type TBaseInfo and name
// Version. The trailing comma lets consecutive key-list expansions form one braced list.
#define ROW(type, part, name, key, kind, access) \
  Row{#type "::" #name,                          \
      key,                                       \
      KindOf<kinds::kind>(),                     \
      #access,                                   \
      ROW_SET_##access(part, name, kind),        \
      ROW_GET_##access(part, name, kind),        \
      [](SysInfo& s) { s.part.SetDefaults(); }},
// These adapt the library's key-list macros to ROW, dropping the default argument; the expected
// defaults come from kContract instead.
#define BASE_ROW(name, key, kind, access, def) ROW(TBaseInfo, BaseInfo, name, key, kind, access)
#define USER_ROW(name, key, kind, access, def) ROW(TUserInfo, UserInfo, name, key, kind, access)
#define CORP_ROW(name, key, kind, access, def) ROW(TCorpInfo, CorpInfo, name, key, kind, access)
#define BUSI_ROW(name, key, kind, access, def) ROW(TBusiInfo, BusiInfo, name, key, kind, access)
#define LOCALFILE_ROW(name, key, kind, access, def) ROW(TLocalFile, LocalFile, name, key, kind, access)
#define LOCALINFO_ROW(name, key, kind, access, def) ROW(TLocalInfo, LocalInfo, name, key, kind, access)

// Expands every key list of the library into one static vector, so the table walked is the
// library's own. A key added there appears as an accessor that kContract must also list, or the
// set comparison fails.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      QV_BASEINFO_KEYS(BASE_ROW) QV_USERINFO_KEYS(USER_ROW) QV_CORPINFO_KEYS(CORP_ROW)
          QV_BUSIINFO_KEYS(BUSI_ROW) QV_LOCALFILE_KEYS(LOCALFILE_ROW) QV_LOCALINFO_KEYS(LOCALINFO_ROW)};
  return rows;
}

#undef LOCALINFO_ROW
#undef LOCALFILE_ROW
#undef BUSI_ROW
#undef CORP_ROW
#undef USER_ROW
#undef BASE_ROW
#undef ROW
#undef ROW_GET_KeptSetGet
#undef ROW_GET_SetGet
#undef ROW_GET_Get
#undef ROW_GET_Set
#undef ROW_SET_KeptSetGet
#undef ROW_SET_SetGet
#undef ROW_SET_Get
#undef ROW_SET_Set

// This fixture works over the test's own store, fixes the reported Windows version, and reads keys
// only after checking their kind.
class SysInfoTest : public StoreTest {
 protected:
  // The store's text of the key and whether it holds the kind.
  std::string StoredText(const std::string& key, Kind kind) const {
    // A key not holding the kind gives a fixed marker text. A setter that wrote the wrong kind
    // then fails the comparison with a readable value rather than a misread one.
    const KindInfo& info = Kinds().at(kind);
    if (!store_.Entry<bool (*)(const char*)>(info.hasOrdinal)(key.c_str())) return "(not of the kind)";
    // Answer 0 reads through StoreGetString; every other kind reads through its own entry point on
    // the store control.
    return info.answerOrdinal == 0 ? StoreGetString(key) : store_.Answer(info.answerOrdinal, key.c_str());
  }

  // NT 6.1, so that OSVERSION's default is known.
  SysInfoTest() { platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 6, 1, 7601}); }
  // Restores the reported version so the fixed one does not carry over to later tests.
  ~SysInfoTest() override { platform::ResetWinVersion(); }
};

// Covers every accessor in the table. The two sets must match both ways, and then each contract
// row is driven through set, get and SetDefaults on a fresh SysInfo over the same store.
TEST_F(SysInfoTest, EveryRowOfTheTableKeepsTheContractOfItsKey) {
  std::set<std::string> contracted;
  for (const Contract& c : kContract) contracted.insert(c.accessor);
  std::set<std::string> built;
  for (const Row& row : Rows()) built.insert(row.accessor);
  EXPECT_EQ(built, contracted) << "the table and the contract list different accessors";

  for (const Contract& c : kContract) {
    SCOPED_TRACE(c.accessor);
    const auto row =
        std::find_if(Rows().begin(), Rows().end(), [&](const Row& r) { return r.accessor == c.accessor; });
    // An accessor missing from the table is already reported by the set comparison, so its row is
    // skipped here.
    if (row == Rows().end()) continue;
    EXPECT_EQ(row->key, c.key);
    EXPECT_EQ(row->kind, c.kind);
    EXPECT_EQ(row->access, c.access);
    const KindInfo& kind = Kinds().at(c.kind);

    // The setter writes the key as its kind; the getter reads it back.
    SysInfo info;
    // Get-only keys have no setter, so the sample goes into the store directly: as a map for map
    // keys, otherwise as the sample text.
    if (row->setSample) {
      row->setSample(info);
    } else if (c.kind == Kind::kMap) {
      StoreSetMap(c.key, Sample(kinds::Map{}));
    } else {
      StoreSetString(c.key, Sample(kinds::Text{}));
    }
    EXPECT_EQ(StoredText(c.key, c.kind), kind.sampleText);
    if (row->get) {
      // A map getter returns the map itself, which Text turns into A=1;B=2;; the store answers A=1
      // ;B=2 for the same map.
      EXPECT_EQ(row->get(info), c.kind == Kind::kMap ? Text(Sample(kinds::Map{})) : kind.sampleText);
    }

    // SetDefaults writes the default, leaves a key that is not reset, and writes a kept value
    // back over what another module wrote.
    kind.writeOther(c.key);
    // Writing the other value before SetDefaults is what separates the three cases. A reset key
    // shows its default, a not-reset key still shows the other value, and a kept key shows the
    // sample its setter was given just above.
    row->setDefaults(info);
    // For example, ConnTyp, which is kept, expects 42 again after -7 was written; IdleTime, which
    // is not reset, expects -7; and ProgTyp expects its default 1.
    const std::string expected = c.leaves == kNotReset ? kind.otherText
                                 : c.leaves == kKept   ? kind.sampleText
                                                       : c.leaves;
    EXPECT_EQ(StoredText(c.key, c.kind), expected);
  }
}

// A fresh TBaseInfo whose setters were never called writes empty text and zero for its kept keys.
TEST_F(SysInfoTest, KeptValuesOfAFreshObjectAreEmptyAndSurviveEveryReset) {
  TBaseInfo fresh;
  fresh.SetDefaults();
  EXPECT_EQ(StoreGetString("SYS:BASE:APPNAM"), "");
  EXPECT_EQ(StoreGetInt("SYS:BASE:CONNTYP"), 0);

  SysInfo info;
  info.BaseInfo.SetAppNam("Main");
  info.BaseInfo.SetConnTyp(1);
  // The kept values must come back after each of two resets in a row, not only after the first.
  for (int reset = 0; reset < 2; ++reset) info.BaseInfo.SetDefaults();
  EXPECT_EQ(info.BaseInfo.GetAppNam(), "Main");
  EXPECT_EQ(info.BaseInfo.GetConnTyp(), 1);
}

TEST_F(SysInfoTest, ServerTimeDifferenceTravelsAsItsDecimalText) {
  SysInfo info;
  // The values cover negative, above 32 bits, zero and both 64-bit limits; each must be stored as
  // its exact decimal text and read back unchanged.
  for (const int64_t value : {int64_t{-150}, int64_t{1} << 33, int64_t{0}, INT64_MIN, INT64_MAX}) {
    info.BaseInfo.SetServerTimeDifferent(value);
    EXPECT_EQ(StoreGetString("SYS:BASE:SERVERTIMEDIFFERENT"), std::to_string(value));
    EXPECT_EQ(info.BaseInfo.GetServerTimeDifferent(), value);
  }
  // The low 32 bits are written first, as a 32-bit number.
  EXPECT_EQ(store_.Calls(131), 5);

  // Text in the store that the setter did not write is parsed leniently. Leading spaces and a sign
  // are accepted and trailing junk is dropped; text with no digits gives 0, and an overflowing
  // number is clamped to INT64_MAX.
  const std::pair<const char*, int64_t> texts[] = {
      {"abc", 0}, {"", 0}, {"  -42xyz", -42}, {"+7", 7}, {"99999999999999999999", INT64_MAX}};
  for (const auto& [text, value] : texts) {
    StoreSetString("SYS:BASE:SERVERTIMEDIFFERENT", text);
    EXPECT_EQ(info.BaseInfo.GetServerTimeDifferent(), value) << text;
  }
}

TEST_F(SysInfoTest, ServerTimeIsTheLocalClockPlusTheDifference) {
  // The zone and clock are both fixed, so the local date and time the server time starts from are
  // known.
  testsupport::TimeZone zone("CST-8");
  // 23:00 on 31 January 2024 in UTC+8.
  testsupport::FixedClock clock(testsupport::LocalMs(testsupport::kFixedZones[0], 2024, 1, 31, 23));
  SysInfo info;
  info.BaseInfo.SetServerTimeDifferent(0);
  EXPECT_EQ(info.BaseInfo.GetServerTime().GetDate(), "20240131");
  // Adding two hours, 7200000 ms, to 23:00 on the 31st crosses both midnight and the month, giving
  // 01:00 on 1 February.
  info.BaseInfo.SetServerTimeDifferent(2 * 3600 * 1000);
  EXPECT_EQ(info.BaseInfo.GetServerTime().GetDateTime(), "20240201010000");
}

// Char keys go into the store as one-character text.
TEST_F(SysInfoTest, OneCharacterKeysHoldTheCharacterAsText) {
  SysInfo info;
  info.CorpInfo.SetCorpType('Y');
  EXPECT_EQ(StoreGetString("SYS:CORP:CORPTYPE"), "Y");
  // A zero character is stored as empty text and read back as zero.
  info.CorpInfo.SetCorpType('\0');
  EXPECT_EQ(StoreGetString("SYS:CORP:CORPTYPE"), "");
  EXPECT_EQ(info.CorpInfo.GetCorpType(), '\0');
  // Of longer text only the first character is read, so AB gives A.
  StoreSetString("SYS:USER:ADMTYPE", "AB");
  EXPECT_EQ(info.UserInfo.GetAdmType(), 'A');
}

// Values set through one object are read by the other at once, because both read and write the
// same store keys; this holds for user, corp and int values alike.
TEST_F(SysInfoTest, TwoObjectsShareTheStore) {
  SysInfo first;
  SysInfo second;
  first.UserInfo.SetLoginName("alice");
  first.CorpInfo.SetCorNbr("C001");
  EXPECT_EQ(second.UserInfo.GetLoginName(), "alice");
  EXPECT_EQ(second.CorpInfo.GetCorNbr(), "C001");
  second.UserInfo.SetStatus(2);
  EXPECT_EQ(first.UserInfo.GetStatus(), 2);
}

// A failing store write passes its error out of SetDefaults and stops the remaining defaults.
TEST_F(SysInfoTest, AStoreFailurePassesThroughAndStopsTheDefaults) {
  SysInfo info;
  StoreSetString("SYS:BASE:VERSION", "old");
  StoreSetString("SYS:BASE:SYMKEY", "old");
  // OSVERSION, the second default, is the first int written.
  store_.FailNext(121, "store is full");
  // VERSION, written before the failure, already has its default, while SYMKEY, written after it,
  // keeps the old text.
  EXPECT_EQ(testsupport::Thrown([&] { info.BaseInfo.SetDefaults(); }), "store is full");
  EXPECT_EQ(StoreGetString("SYS:BASE:VERSION"), "4.0.0.0");
  EXPECT_EQ(StoreGetString("SYS:BASE:SYMKEY"), "old");

  // A failing read passes out of a getter in the same way.
  store_.FailNext(160, "no such key");
  EXPECT_EQ(testsupport::Thrown([&] { info.UserInfo.GetCert(); }), "no such key");
}

// Constructing a TBaseInfo on its own sets the process-wide format settings. They are first filled
// with other values so that every field's check shows a change, and they are restored at the end.
TEST_F(SysInfoTest, TheBaseInfoSetsTheProcessFormats) {
  vcl::TFormatSettings& formats = vcl::FormatSettings();
  const vcl::TFormatSettings saved = formats;
  formats = vcl::TFormatSettings{"$", 3, 3, '.', ',', '/', '.', "d/m/yyyy", "h.nn"};
  { TBaseInfo base; }
  EXPECT_EQ(formats.CurrencyString, "");
  EXPECT_EQ(formats.CurrencyFormat, 0);
  EXPECT_EQ(formats.CurrencyDecimals, 2);
  EXPECT_EQ(formats.ThousandSeparator, ',');
  EXPECT_EQ(formats.DecimalSeparator, '.');
  EXPECT_EQ(formats.DateSeparator, '-');
  EXPECT_EQ(formats.TimeSeparator, ':');
  EXPECT_EQ(formats.ShortDateFormat, "yyyy-mm-dd");
  EXPECT_EQ(formats.ShortTimeFormat, "hh:nn:ss");
  // The new short date format pads month and day, so 9 February 2024 prints as 2024-02-09.
  EXPECT_EQ(vcl::FormatDateTime(formats.ShortDateFormat, vcl::EncodeDate(2024, 2, 9)), "2024-02-09");
  formats = saved;
}

}  // namespace
}  // namespace sysinfo_test
