// QVBaseV1's reference data over encrypted files written at test time through the QVCrypt
// stand-in into an installation of the test's own: the ten files read into the object's tables,
// the first unreadable one ending the load, Clear, the lookups over the held tables, the
// construction's failures, and the build's reference files.
#include "sysinfo/sysproperty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "tests/support/installation.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/thrown.h"
#include "tests/sysinfo/sysinfo_fixture.h"

namespace sysinfo_test {
namespace {

using testsupport::Thrown;

// One of the ten files in reading order and the table it goes to; its test texts are "[FILE]"
// with one entry, an INI pair or a record.
struct HeldFile {
  const char* name;
  TIni TSysProperty::*ini;
  TIniPlus TSysProperty::*records;

  std::string FileText(const std::string& entry) const {
    return "[FILE]\r\n" + entry + (ini != nullptr ? "\r\n" : " ;\r\n");
  }
  std::string Table(const TSysProperty& prop) const {
    return ini != nullptr ? (prop.*ini).ToString() : (prop.*records).ToStream();
  }
  // The table as loading the entry's file text leaves it.
  void SetTable(TSysProperty& prop, const std::string& entry) const {
    if (ini != nullptr) {
      (prop.*ini).LoadFromStream(FileText(entry));
    } else {
      (prop.*records).LoadStream(FileText(entry), false);
    }
  }
};
const HeldFile kFiles[] = {
    {"flddef.ini", &TSysProperty::fldDef, nullptr},
    {"city.ini", &TSysProperty::city, nullptr},
    {"pattern.ini", &TSysProperty::pattern, nullptr},
    {"hostparam.ini", &TSysProperty::hostParam, nullptr},
    {"sysparam.ini", &TSysProperty::sysParam, nullptr},
    {"financefmt.ini", &TSysProperty::financeFmt, nullptr},
    {"errcode.ini", &TSysProperty::errCode, nullptr},
    {"repcontent.ini", nullptr, &TSysProperty::repContent},
    {"repdescript.ini", nullptr, &TSysProperty::repDescript},
    {"international.ini", nullptr, &TSysProperty::international},
};

class V1ReferenceTest : public ::testing::Test {
 protected:
  V1ReferenceTest() { install_.WithFolder("SysProp"); }

  void Write(const std::string& name, const std::string& text) const {
    const std::string path = install_.Folder() + "SysProp/" + name;
    ASSERT_TRUE(qvcrypt_test::Crypt().saveStream(path.c_str(), text.data(), static_cast<int>(text.size())));
  }
  // Each file with a text naming it and the mark: an INI pair or a record.
  void WriteAll(const std::string& mark) const {
    for (const HeldFile& file : kFiles) Write(file.name, file.FileText(std::string(file.name) + "=" + mark));
  }

  testsupport::Installation install_{kApp};
  TSysProperty prop_{kApp, qvcrypt_test::Crypt().module};
};

TEST_F(V1ReferenceTest, LoadsTheTenFilesIntoItsTablesAndClearEmptiesThem) {
  WriteAll("1");
  Write("hostparam.ini", "[LOUSDPPS]\r\nA=node\r\n[LOUSDPPS.A]\r\nx=leaf\r\n");
  ASSERT_TRUE(prop_.LoadWithKey());
  for (const HeldFile& file : kFiles) {
    if (std::string(file.name) == "hostparam.ini") continue;
    EXPECT_NE(file.Table(prop_).find(std::string(file.name) + "=1"), std::string::npos) << file.name;
  }
  // The expansion table holds the leaves below LOUSDPPS; LOGRTTYP has none and no section.
  EXPECT_EQ(prop_.hostExpand.ToString(), "[LOUSDPPS]\r\nx=leaf\r\n");

  prop_.Clear();
  for (const HeldFile& file : kFiles) EXPECT_EQ(file.Table(prop_), "") << file.name;
  EXPECT_EQ(prop_.hostExpand.ToString(), "");
}

// The first file that cannot be read ends the load with false: the files before it are read,
// its table is empty, the later ones keep what they held.
TEST_F(V1ReferenceTest, TheFirstUnreadableFileGivesFalse) {
  WriteAll("2");
  const std::string folder = install_.Folder() + "SysProp/";
  for (size_t missing = 0; missing < std::size(kFiles); ++missing) {
    SCOPED_TRACE(kFiles[missing].name);
    // What an earlier load left: every table marked 1.
    for (const HeldFile& file : kFiles) file.SetTable(prop_, std::string(file.name) + "=1");
    std::filesystem::rename(folder + kFiles[missing].name, folder + "aside");
    EXPECT_FALSE(prop_.LoadWithKey());
    std::filesystem::rename(folder + "aside", folder + kFiles[missing].name);
    for (size_t k = 0; k < std::size(kFiles); ++k) {
      const std::string table = kFiles[k].Table(prop_);
      const std::string mark = std::string(kFiles[k].name) + (k < missing ? "=2" : "=1");
      if (k == missing) {
        EXPECT_EQ(table, "") << kFiles[k].name;
      } else {
        EXPECT_NE(table.find(mark), std::string::npos) << kFiles[k].name;
      }
    }
  }
  // A file that is there but not in QVCrypt's format cannot be read either.
  std::ofstream(folder + "flddef.ini") << "[FILE]\r\nplain=text\r\n";
  EXPECT_FALSE(prop_.LoadWithKey());
}

TEST_F(V1ReferenceTest, Lookups) {
  WriteAll("1");
  Write(
      "sysparam.ini",
      platform::GbkText("[PBCCYNBR]\r\n10=人民币\r\n[BANKNO]\r\n010=北京分行\r\n[CURRENCYUNIT]\r\n32=美元\r\n"
                        "[PBPVCCOD]\r\n11=北京市\r\n32=江苏省\r\n[OTHER]\r\nCERT_RENEW_DAYS=0x10\r\n"));
  Write("city.ini",
        platform::GbkText(
            "[11]\r\n110000=北京市\r\n[32]\r\n320100=南京市\r\n320200=无锡市\r\n329999=江苏省\r\n"));
  Write("international.ini", "[CURRENCY]\r\nCCYNBR=10 ;CCYDGTCOD=CNY ;CCYENG=Renminbi ;\r\n");
  Write("errcode.ini", platform::GbkText("[HOSTERR]\r\nE1001=账户余额不足\r\n"));
  ASSERT_TRUE(prop_.LoadWithKey());
  const std::string before =
      prop_.sysParam.ToString() + prop_.city.ToString() + prop_.international.ToStream();

  const struct {
    const char* what;
    std::function<std::string()> call;
    std::string expected;
  } cases[] = {
      {"currency number", [&] { return prop_.GetCcyNbr(platform::GbkText("人民币")); }, "10"},
      {"currency name", [&] { return prop_.GetC_CcyNbr("10"); }, platform::GbkText("人民币")},
      {"no currency name", [&] { return prop_.GetC_CcyNbr("99"); }, "10"},
      {"currency code", [&] { return prop_.CcyNbrToCod("10"); }, "CNY"},
      {"currency in English", [&] { return prop_.GetCcyName("CNY"); }, "Renminbi"},
      {"bank number", [&] { return prop_.GetBbkNbr(platform::GbkText("北京分行")); }, "010"},
      {"bank name", [&] { return prop_.GetC_BbkNbr("010"); }, platform::GbkText("北京分行")},
      {"host error", [&] { return prop_.GetHostError("E1001"); }, platform::GbkText("账户余额不足")},
      {"unknown host error", [&] { return prop_.GetHostError("E0000"); }, ""},
      {"currency unit", [&] { return prop_.GetCcyUnt("32"); }, platform::GbkText("美元")},
      {"yuan for an empty unit", [&] { return prop_.GetCcyUnt("10"); }, platform::GbkText("元")},
      {"renewal days", [&] { return std::to_string(prop_.GetCertRenewDays()); }, "16"},
      {"province code", [&] { return prop_.GetApvCod(platform::GbkText("江苏省")); }, "32"},
      {"province", [&] { return prop_.GetC_ApvCod("11"); }, platform::GbkText("北京市")},
      {"provinces", [&] { return std::to_string(prop_.GetProvince().size()); }, "2"},
      {"city code", [&] { return prop_.GetCtyCod(platform::GbkText("江苏省"), platform::GbkText("无锡市")); },
       "320200"},
      {"municipality",
       [&] { return prop_.GetCtyCod(platform::GbkText("北京市"), platform::GbkText("朝阳区")); }, "110000"},
      {"city", [&] { return prop_.GetC_CtyCod("32", "320100"); }, platform::GbkText("南京市")},
      {"cities without the province",
       [&] { return STLUtil::ToString(prop_.GetCities(platform::GbkText("江苏省")), ";", false); },
       platform::GbkText("320100=南京市;320200=无锡市")},
      {"absent section",
       [&] { return std::to_string(prop_.GetSysParam("NOSUCH").size() + prop_.GetLC("NOSUCH").size()); },
       "0"},
      {"cities of an unknown province", [&] { return std::to_string(prop_.GetCities("?").size()); }, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;

  // The municipalities pass through the object's own language object on the Traditional set.
  prop_.translate.charset = 136;
  EXPECT_EQ(prop_.GetCtyCod(platform::GbkText("北京市"), ""), "110000");
  // No lookup added a section to a table.
  EXPECT_EQ(prop_.sysParam.ToString() + prop_.city.ToString() + prop_.international.ToStream(), before);
}

TEST_F(V1ReferenceTest, ConstructionFailures) {
  const std::string registry = platform::GbkText("读注册表出错");
  const std::string entryPoints = platform::GbkText("SysProperty取加密函数地址失败");
  auto make = [](void* module) { return Thrown([module] { TSysProperty prop(kApp, module); }); };
  EXPECT_EQ(make(nullptr), entryPoints);
  install_.SetInstallPath("relative/");
  EXPECT_EQ(make(qvcrypt_test::Crypt().module), registry);
  install_.SetInstallPath(nullptr);
  EXPECT_EQ(make(qvcrypt_test::Crypt().module), registry);
  install_.Remove("Application");
  EXPECT_EQ(make(qvcrypt_test::Crypt().module), registry);
}

// The build's reference files, as the sample installation holds them, pattern.ini and
// errcode.ini among them.
TEST(V1SampleReferenceTest, TheBuildsFilesLoad) {
  testsupport::Installation install(kApp);
  install.WithReferenceFiles();
  TSysProperty prop(kApp, qvcrypt_test::Crypt().module);
  ASSERT_TRUE(prop.LoadWithKey());
  EXPECT_EQ(prop.GetC_CcyNbr("10"), platform::GbkText("人民币"));
  EXPECT_EQ(prop.GetBbkNbr(platform::GbkText("上海分行")), "021");
  EXPECT_EQ(prop.GetHostError("E1001"), platform::GbkText("账户余额不足"));
  EXPECT_EQ(prop.pattern.GetProperty(platform::GbkText("经典配置"), "ftForm"), "-2147483640");
}

}  // namespace
}  // namespace sysinfo_test
