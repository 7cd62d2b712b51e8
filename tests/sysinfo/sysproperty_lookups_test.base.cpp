// The reference-data lookups: one table of every fixed-section and caller's-section lookup, then
// the special rules, the integer defaults, the whole sections and the currencies.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "sysinfo/builtinaddresses.h"
#include "sysinfo/internal/referencerules.h"
#include "sysinfo/messagetext.h"
#include "tests/sysinfo/sysproperty_fixture.h"

namespace sysproperty_test {
namespace {

// These are the three store areas the lookups read; each PutEntry or PutIni call below writes one
// of them anew.
constexpr char kHost[] = "SYS:PROP:HOSTPARAM";
constexpr char kNewHost[] = "SYS:PROP:NEWHOSTPARAM";
constexpr char kSys[] = "SYS:PROP:SYSPARAM";

// This tells which argument a lookup takes: either the stored value, to get the name K back, or
// the name K, to get the stored value back.
enum Question { kNameByValue, kValueByName };

// The section holds the one entry "K" = stored; a name-by-value lookup is asked for the stored
// value, a value-by-name lookup for "K".
class LookupTest : public ReferenceTest {
 protected:
  static std::string Argument(Question question, const std::string& stored) {
    return question == kNameByValue ? stored : "K";
  }
  // The area is rewritten with only this section, so each case starts from one entry and no
  // earlier section is left in that area.
  static void PutEntry(const char* area, const std::string& section, const std::string& stored) {
    PutIni(area, "[" + section + "]\r\nK=" + stored + "\r\n");
  }
};

// Each row names a member lookup together with its fixed area and section; calling through the
// member pointer lets one loop cover them all. Name-by-value rows expect K back and value-by-name
// rows expect the stored value, with two exceptions. GetFilter keeps only the second colon piece,
// and GetBusCtr pads YN with zeros to twenty bytes.
TEST_F(LookupTest, EveryFixedSectionLookup) {
  using Lookup = std::string (TSysProperty::*)(const std::string&) const;
  const struct {
    Lookup lookup;
    const char* name;
    const char* area;
    const char* section;
    Question question;
    std::string stored, expected;
  } cases[] = {
      {&TSysProperty::GetCcyNbr, "GetCcyNbr", kNewHost, "SYCCYNBR", kNameByValue, "RMB", "K"},
      {&TSysProperty::GetC_CcyNbr, "GetC_CcyNbr", kNewHost, "SYCCYNBR", kValueByName, "RMB", "RMB"},
      {&TSysProperty::GetBbkNbr, "GetBbkNbr", kNewHost, "NCBBKNBR", kNameByValue, "b", "K"},
      {&TSysProperty::GetC_BbkNbr, "GetC_BbkNbr", kNewHost, "NCBBKNBR", kValueByName, "b", "b"},
      {&TSysProperty::GetCcyIco, "GetCcyIco", kSys, "CURRENCYICON", kValueByName, "$", "$"},
      {&TSysProperty::GetCcyUnt, "GetCcyUnt", kSys, "CURRENCYUNIT", kValueByName, "u", "u"},
      {&TSysProperty::GetCorPst, "GetCorPst", kSys, "NCCORPST", kNameByValue, "c", "K"},
      {&TSysProperty::GetC_CorPst, "GetC_CorPst", kSys, "NCCORPST", kValueByName, "c", "c"},
      {&TSysProperty::GetCtfTyp, "GetCtfTyp", kSys, "NCCTFTYP", kNameByValue, "c", "K"},
      {&TSysProperty::GetC_CtfTyp, "GetC_CtfTyp", kSys, "NCCTFTYP", kValueByName, "c", "c"},
      {&TSysProperty::GetCtnCod, "GetCtnCod", kSys, "PBCNRCOD", kNameByValue, "c", "K"},
      {&TSysProperty::GetC_CtnCod, "GetC_CtnCod", kSys, "PBCNRCOD", kValueByName, "c", "c"},
      {&TSysProperty::GetC_UsrTyp, "GetC_UsrTyp", kSys, "NCUSRTYP", kValueByName, "u", "u"},
      {&TSysProperty::GetC_UsrSts, "GetC_UsrSts", kSys, "NCUSRSTS", kValueByName, "u", "u"},
      {&TSysProperty::GetC_IntCod, "GetC_IntCod", kSys, "ACINTCOD", kValueByName, "i", "i"},
      {&TSysProperty::GetC_StsCod, "GetC_StsCod", kSys, "STSCOD", kValueByName, "s", "s"},
      {&TSysProperty::GetC_AccItm, "GetC_AccItm", kSys, "ACACCITM", kValueByName, "a", "a"},
      {&TSysProperty::GetAgcTyp, "GetAgcTyp", kSys, "AGCTYP", kNameByValue, "a", "K"},
      {&TSysProperty::GetC_AgcTyp, "GetC_AgcTyp", kSys, "AGCTYP", kValueByName, "a", "a"},
      {&TSysProperty::GetAgpTyp, "GetAgpTyp", kSys, "AGPTYP", kNameByValue, "a", "K"},
      {&TSysProperty::GetC_AgpTyp, "GetC_AgpTyp", kSys, "AGPTYP", kValueByName, "a", "a"},
      {&TSysProperty::GetSalTyp, "GetSalTyp", kSys, "SALTYP", kNameByValue, "s", "K"},
      {&TSysProperty::GetC_SalTyp, "GetC_SalTyp", kSys, "SALTYP", kValueByName, "s", "s"},
      {&TSysProperty::GetC_IntTyp, "GetC_IntTyp", kSys, "ACINTTYP", kValueByName, "i", "i"},
      {&TSysProperty::GetFilter, "GetFilter", kSys, "FILETRANSFER", kValueByName, "txt:text files:*.txt",
       "text files"},
      {&TSysProperty::GetBusCod, "GetBusCod", kHost, "NCBUSCOD", kNameByValue, "b", "K"},
      {&TSysProperty::GetC_BusCod, "GetC_BusCod", kHost, "NCBUSCOD", kValueByName, "b", "b"},
      {&TSysProperty::GetStlChn, "GetStlChn", kHost, "NCSTLCHN", kNameByValue, "s", "K"},
      {&TSysProperty::GetC_StlChn, "GetC_StlChn", kHost, "NCSTLCHN", kValueByName, "s", "s"},
      {&TSysProperty::GetC_ReqSts, "GetC_ReqSts", kHost, "NCREQSTA", kValueByName, "r", "r"},
      {&TSysProperty::GetC_RtnFlg, "GetC_RtnFlg", kHost, "NCRTNFLG", kValueByName, "r", "r"},
      {&TSysProperty::GetC_OprChn, "GetC_OprChn", kHost, "NCOPRCHN", kValueByName, "o", "o"},
      {&TSysProperty::GetC_OprCod, "GetC_OprCod", kHost, "NCGRTOPR", kValueByName, "o", "o"},
      {&TSysProperty::GetC_OrdSta, "GetC_OrdSta", kHost, "NCORDSTA", kValueByName, "o", "o"},
      {&TSysProperty::GetC_OrdSts, "GetC_OrdSts", kHost, "NCORDSTS", kValueByName, "o", "o"},
      {&TSysProperty::GetC_AvlTyp, "GetC_AvlTyp", kHost, "NCAVLTP2", kValueByName, "a", "a"},
      {&TSysProperty::GetC_DrfTim, "GetC_DrfTim", kHost, "NCDRFTM2", kValueByName, "d", "d"},
      {&TSysProperty::GetBusCtr, "GetBusCtr", kHost, "NCBUSCTL.CTLDTA", kValueByName, "YN",
       "YN000000000000000000"},
  };
  // Each entry is written just before its call, into the area and section given on that row.
  for (const auto& c : cases) {
    PutEntry(c.area, c.section, c.stored);
    EXPECT_EQ((prop_.*c.lookup)(Argument(c.question, c.stored)), c.expected) << c.name;
  }

  using SectionLookup = std::string (TSysProperty::*)(const std::string&, const std::string&) const;
  // These lookups take the section from the caller: the stored section MINE answers, while an
  // absent section THEIRS gives empty.
  const struct {
    SectionLookup lookup;
    const char* name;
    const char* area;
    Question question;
  } sectionCases[] = {
      {&TSysProperty::GetKey, "GetKey", kSys, kNameByValue},
      {&TSysProperty::GetValue, "GetValue", kSys, kValueByName},
      {&TSysProperty::GetSysParamByValue, "GetSysParamByValue", kSys, kNameByValue},
      {&TSysProperty::GetSysParamByKey, "GetSysParamByKey", kSys, kValueByName},
      {&TSysProperty::GetHostParamByValue, "GetHostParamByValue", kHost, kNameByValue},
      {&TSysProperty::GetHostParamByKey, "GetHostParamByKey", kHost, kValueByName},
      {&TSysProperty::GetNewHostParamByValue, "GetNewHostParamByValue", kNewHost, kNameByValue},
      {&TSysProperty::GetNewHostParamByKey, "GetNewHostParamByKey", kNewHost, kValueByName},
  };
  for (const auto& c : sectionCases) {
    PutEntry(c.area, "MINE", "v");
    EXPECT_EQ((prop_.*c.lookup)("MINE", Argument(c.question, "v")), c.question == kNameByValue ? "K" : "v")
        << c.name;
    EXPECT_EQ((prop_.*c.lookup)("THEIRS", Argument(c.question, "v")), "") << c.name;
  }
}

TEST_F(LookupTest, DefaultsApplyToAnEmptyAnswerOnly) {
  // INI text loses the spaces around a value; a full-width blank stays.
  const std::string blank = platform::GbkText("\u3000");
  // E stores an empty value and B a full-width blank. Only the empty value and the absent name
  // fall back to the default 10; the blank is returned as stored.
  PutIni(kNewHost, "[SYCCYNBR]\r\nE=\r\nB=" + blank + "\r\n");
  EXPECT_EQ(prop_.GetC_CcyNbr("E"), "10");
  EXPECT_EQ(prop_.GetC_CcyNbr("absent"), "10");
  EXPECT_EQ(prop_.GetC_CcyNbr("B"), blank);
  // A name-by-value lookup with no match has no default and returns empty.
  EXPECT_EQ(prop_.GetCcyNbr("no such currency"), "");

  PutIni(kSys, "[CURRENCYUNIT]\r\nB=" + blank + "\r\n[EMERGENCY]\r\nON=0\r\nW=" + blank + "\r\n");
  EXPECT_EQ(prop_.GetCcyUnt("B"), blank);
  // GetEmergency takes its default as the second argument. A stored 0 is kept, and only the absent
  // OFF gets the 1 that was passed.
  EXPECT_EQ(prop_.GetEmergency("W", "1"), blank);
  EXPECT_EQ(prop_.GetEmergency("ON", "1"), "0");
  EXPECT_EQ(prop_.GetEmergency("OFF", "1"), "1");
  // The yuan sign in the current language.
  for (const int codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    // The default currency unit for an absent name follows the current language, so the expected
    // bytes come from the same code page.
    SetLanguage(codePage);
    EXPECT_EQ(prop_.GetCcyUnt("absent"), CodePageBytes(codePage, "元")) << codePage;
  }
}

TEST_F(LookupTest, BusinessControlIsTwentyBytes) {
  // Values shorter than twenty bytes are padded on the right with '0' and longer ones are cut to
  // their first twenty bytes. An empty value becomes twenty zeros.
  PutIni(kHost, "[NCBUSCTL.CTLDTA]\r\nFOUR=1234\r\nLONG=1234567890123456789012345\r\nNONE=\r\n");
  EXPECT_EQ(prop_.GetBusCtr("FOUR"), "12340000000000000000");
  EXPECT_EQ(prop_.GetBusCtr("LONG"), "12345678901234567890");
  EXPECT_EQ(prop_.GetBusCtr("NONE"), std::string(20, '0'));
}

TEST_F(LookupTest, FilterIsTheSecondColonPiece) {
  // The result is the piece between the first and second colon, so a:b:c:d gives b and a: gives
  // the empty second piece. A value with no colon at all gives empty.
  PutIni(kSys, "[FILETRANSFER]\r\nTHREE=a:b:c\r\nFOUR=a:b:c:d\r\nTWO=a:\r\nONE=abc\r\n");
  EXPECT_EQ(prop_.GetFilter("THREE"), "b");
  EXPECT_EQ(prop_.GetFilter("FOUR"), "b");
  EXPECT_EQ(prop_.GetFilter("TWO"), "");
  EXPECT_EQ(prop_.GetFilter("ONE"), "");
  EXPECT_EQ(prop_.GetFilter("absent"), "");
}

TEST_F(LookupTest, LinkerFallsBackToTheBuiltInAddressOfAnExactName) {
  // LinkDefault picks from the six addresses by exact, case-sensitive name: QVHOME gives the
  // first, MSGBOARD the fifth and HOME the sixth. Lower-case home and any other name give empty.
  const std::array<std::string, 6> addresses = {"q", "d", "f", "s", "m", "h"};
  EXPECT_EQ(referencerules::LinkDefault("QVHOME", addresses), "q");
  EXPECT_EQ(referencerules::LinkDefault("MSGBOARD", addresses), "m");
  EXPECT_EQ(referencerules::LinkDefault("HOME", addresses), "h");
  EXPECT_EQ(referencerules::LinkDefault("home", addresses), "");
  EXPECT_EQ(referencerules::LinkDefault("OTHER", addresses), "");

  // Stored non-empty values take precedence over the built-in addresses, and lower-case home is
  // looked up as a separate name.
  PutIni(kSys, "[LINKER]\r\nHOME=https://bank.test/mine\r\nhome=lower\r\nX=x\r\n");
  EXPECT_EQ(prop_.GetLinker("HOME"), "https://bank.test/mine");
  EXPECT_EQ(prop_.GetLinker("home"), "lower");
  EXPECT_EQ(prop_.GetLinker("X"), "x");
  // With HOME stored empty, GetLinker falls back to the sixth built-in address. This rewrite also
  // drops home, which has no built-in address and so now reads empty.
  PutIni(kSys, "[LINKER]\r\nHOME=\r\n");
  EXPECT_EQ(prop_.GetLinker("HOME"), builtinaddresses::LinkAddresses()[5]);
  EXPECT_EQ(prop_.GetLinker("home"), "");
}

TEST_F(LookupTest, IntegerLimitsAndTheirDefaults) {
  // Each stored text goes into all four limits at once. Empty, 0 and unreadable text give the
  // defaults 30, 3 and 0, while 0x10 is read as hexadecimal 16. A negative value is kept as it is.
  const struct {
    std::string stored;
    int32_t renewDays, attachments, packageOpr;
  } cases[] = {
      {"", 30, 3, 0},     {"0", 30, 3, 0}, {"0x10", 16, 16, 16},
      {"45", 45, 45, 45}, {"x", 30, 3, 0}, {"-2", -2, -2, -2},
  };
  for (const auto& c : cases) {
    PutIni(kSys, "[OTHER]\r\nCERT_RENEW_DAYS=" + c.stored + "\r\nMAX_PACKAGE_PAYOPR=" + c.stored +
                     "\r\nMAX_PACKAGE_PAYAUTH=" + c.stored + "\r\n[ATTACH]\r\nMAXNUM=" + c.stored + "\r\n");
    EXPECT_EQ(prop_.GetCertRenewDays(), c.renewDays) << c.stored;
    EXPECT_EQ(prop_.GetAttachMaxNum("MAXNUM"), c.attachments) << c.stored;
    EXPECT_EQ(prop_.GetMaxPackageOpr(), c.packageOpr) << c.stored;
    // The authorisation limit shares the operator limit's default of 0.
    EXPECT_EQ(prop_.GetMaxPackageAuth(), c.packageOpr) << c.stored;
  }
}

TEST_F(LookupTest, CurrenciesTakeTheFirstMatchingRecord) {
  // Both records numbered 10 match and the first one wins, so 10 gives CNY, not RMB. A record must
  // also hold the field being asked for, and only section CURRENCY is searched.
  PutRecords("SYS:PROP:LC",
             "[CURRENCY]\r\nCCYDGTCOD=XXX ;CCYENG=No number ;\r\n"
             "CCYNBR=10 ;CCYDGTCOD=CNY ;CCYENG=Renminbi ;\r\n"
             "CCYNBR=10 ;CCYDGTCOD=RMB ;CCYENG=Second ;\r\n"
             "CCYNBR=32 ;CCYENG=US dollar ;\r\n"
             "[OTHER]\r\nCCYNBR=43 ;CCYDGTCOD=GBP ;\r\n");
  EXPECT_EQ(prop_.CcyNbrToCod("10"), "CNY");
  EXPECT_EQ(prop_.CcyNbrToCod("32"), "") << "no result field";
  EXPECT_EQ(prop_.CcyNbrToCod("43"), "") << "another section";
  // The comparison is exact, so 1 does not match as a prefix of 10.
  EXPECT_EQ(prop_.CcyNbrToCod("1"), "") << "exact comparison";
  EXPECT_EQ(prop_.CcyCodToNbr("RMB"), "10");
  // The XXX record has no CCYNBR field, so there is no number to return, yet its English name is
  // still found below.
  EXPECT_EQ(prop_.CcyCodToNbr("XXX"), "");
  EXPECT_EQ(prop_.GetCcyName("CNY"), "Renminbi");
  EXPECT_EQ(prop_.GetCcyName("XXX"), "No number");
}

TEST_F(LookupTest, WholeSectionsAndRecords) {
  // Section S holds two A entries, and the map keeps the later value, 3.
  PutIni(kSys, "[S]\r\nA=1\r\nB=2\r\nA=3\r\n");
  PutIni(kHost, "[H]\r\nX=x\r\n");
  PutIni(kNewHost, "[N]\r\nY=y\r\n");
  PutIni("SYS:PROP:HOSTEXPAND", "[LOUSDPPS]\r\n11=a\r\n");
  EXPECT_EQ(prop_.GetSysParam("S"), (STLUtil::StringMap{{"A", "3"}, {"B", "2"}}));
  // The Ex variants return the same section as a property object that is read by name.
  EXPECT_EQ(prop_.GetSysParamEx(QVString("S")).GetValue("B"), "2");
  EXPECT_EQ(prop_.GetHostParam("H"), (STLUtil::StringMap{{"X", "x"}}));
  EXPECT_EQ(prop_.GetHostParamEx(QVString("H")).GetValue("X"), "x");
  QVProperty record;
  prop_.GetHostParam(QVString("H"), record);
  EXPECT_EQ(record.GetValue("X"), "x");
  prop_.GetNewHostParam(QVString("N"), record);
  EXPECT_EQ(record.GetValue("Y"), "y");
  EXPECT_EQ(prop_.GetHostExpand("LOUSDPPS"), (STLUtil::StringMap{{"11", "a"}}));
  EXPECT_TRUE(prop_.GetHostParam("absent").empty());

  // Records keep their order and their fields. GetUniSysparam replaces whatever the list held, so
  // the old record is gone.
  PutRecords("SYS:PROP:UNISYSPARAM", "[U]\r\nA=1 ;\r\nA=2 ;B=3 ;\r\n");
  PutRecords("SYS:PROP:LC", "[CURRENCY]\r\nCCYNBR=10 ;\r\n");
  STLUtil::RecordList records{{{"old", "1"}}};
  prop_.GetUniSysparam("U", records);
  EXPECT_EQ(records, (STLUtil::RecordList{{{"A", "1"}}, {{"A", "2"}, {"B", "3"}}}));
  EXPECT_EQ(prop_.GetLC("CURRENCY"), (STLUtil::RecordList{{{"CCYNBR", "10"}}}));
}

TEST_F(LookupTest, HostErrorIsTheMessageTextWithItsFlag) {
  // The flag true leaves the message's code off the text; with the flag false the code is appended
  // in brackets.
  EXPECT_EQ(prop_.GetHostError("QVFR040"), GetMessageText("QVFR040", true));
  EXPECT_EQ(prop_.GetHostError("QVFR040"), platform::GbkText("无法读取参考数据文件："));
}

}  // namespace
}  // namespace sysproperty_test
