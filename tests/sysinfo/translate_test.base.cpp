/*
 * Tests that TranslateIni and TranslateIniPlus rewrite reference tables in place according to the
 * code page the loaded language library reports. Each case sets the current language on the
 * fixture's library, then runs the translation. The tests compare the resulting sections or fields
 * and count the library's GetMappedString calls.
 */
#include "sysinfo/translate.h"

#include <gtest/gtest.h>

#include <string>

#include "bridges/langclient.h"
#include "platform/codepage.h"
#include "tests/support/hexbytes.h"
#include "tests/support/langfixture.h"

namespace {

using testsupport::Hex;

class TranslateTest : public LoadedLanguageLibraryTest {
 protected:
  const std::string renminbi_ = CodePageBytes(platform::kCodePageGbk, "人民币");
  const std::string dollar_ = CodePageBytes(platform::kCodePageGbk, "美元");
  const std::string beijing_ = CodePageBytes(platform::kCodePageGbk, "北京市");  // no mapping

  // A reference file: a currency section with a duplicate key and the two province sections.
  TIni Reference() const {
    // Duplicate keys stay as separate pairs in load order, so the test can check that each "A"
    // pair is mapped on its own.
    TIni ini;
    ini.LoadFromStream("[CCY]\r\nA=" + renminbi_ + "\r\nB=" + beijing_ + "\r\nA=" + dollar_ +
                       "\r\n[PBPVCCOD]\r\n11=" + renminbi_ + "\r\n[SYPVCLST]\r\nX=" + dollar_ + "\r\n");
    return ini;
  }
};

TEST_F(TranslateTest, IniIsMappedPerCodePageEachPairOnce) {
  const std::string big5Renminbi = CodePageBytes(platform::kCodePageBig5, "人民幣");
  const std::string big5Dollar = CodePageBytes(platform::kCodePageBig5, "美元");
  const struct {
    int codePage;
    TIni::PairList currency, provinces, cities;
  } cases[] = {
      {platform::kCodePageGbk,
       {{"A", renminbi_}, {"B", beijing_}, {"A", dollar_}},
       {{"11", renminbi_}},
       {{"X", dollar_}}},
      // The Traditional language maps every section; a text without a mapping is converted.
      {platform::kCodePageBig5,
       {{"A", big5Renminbi}, {"B", CodePageBytes(platform::kCodePageBig5, "北京市")}, {"A", big5Dollar}},
       {{"11", big5Renminbi}},
       {{"X", big5Dollar}}},
      // Any other leaves the province sections as loaded.
      {platform::kCodePageUs,
       {{"A", "Renminbi"}, {"B", beijing_}, {"A", "US dollar"}},
       {{"11", renminbi_}},
       {{"X", dollar_}}},
  };
  for (const auto& c : cases) {
    lib_.SetCurrentLanguage(c.codePage);
    // A fresh table for each case, because translation rewrites the values in place; reusing one
    // would map text already mapped for the previous code page.
    TIni ini = Reference();
    TranslateIni(ini);
    EXPECT_EQ(ini.GetSection("CCY"), c.currency) << c.codePage;
    EXPECT_EQ(ini.GetSection("PBPVCCOD"), c.provinces) << c.codePage;
    EXPECT_EQ(ini.GetSection("SYPVCLST"), c.cities) << c.codePage;
    // Translation changes values only and neither adds nor drops a section.
    EXPECT_EQ(ini.ListSection().size(), 3u);
  }
  // 936 looks at no value; 950 maps the seven values once each, 437 the three of "CCY".
  EXPECT_EQ(lib_.Calls("GetMappedString"), 5 + 3);
}

TEST_F(TranslateTest, IniPlusIsMappedInEverySection) {
  TIniPlus ini;
  ini.LoadStream("[PBPVCCOD]\r\nN=" + renminbi_ + " ;C=11 ;\r\nN=" + beijing_ +
                     " ;\r\n[EMPTY]\r\n[LC]\r\nN=" + dollar_ + " ;\r\n",
                 false);
  lib_.SetCurrentLanguage(platform::kCodePageGbk);
  // A copy keeps the loaded text to compare against, since the GBK pass must leave every record
  // unchanged.
  TIniPlus unchanged = ini;
  TranslateIniPlus(unchanged);
  EXPECT_EQ(unchanged.ToStream(), ini.ToStream());

  lib_.SetCurrentLanguage(platform::kCodePageUs);
  TranslateIniPlus(ini);
  EXPECT_EQ(ini.GetField("PBPVCCOD", "N", 0), "Renminbi");
  EXPECT_EQ(ini.GetField("PBPVCCOD", "C", 0), "11");
  // The second record's text has no mapping, so it keeps its GBK bytes under code page 437.
  EXPECT_EQ(ini.GetField("PBPVCCOD", "N", 1), beijing_);
  EXPECT_EQ(ini.GetField("LC", "N", 0), "US dollar");
  // The empty section survives translation, keeping the table at three sections.
  EXPECT_EQ(ini.GetSectionSize("EMPTY"), 0);
  EXPECT_EQ(ini.size(), 3);
}

}  // namespace
