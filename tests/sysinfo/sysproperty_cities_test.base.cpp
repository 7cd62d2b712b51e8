// The province and city lookups over both pairs of tables, on code pages 936 and 950.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "tests/sysinfo/sysproperty_fixture.h"

namespace sysproperty_test {
namespace {

// The store's call tally for this question shows which city-name lookups reach the store and how
// often.
constexpr int32_t kGetIniKey = 309;  // the store's name-by-value question

class CityTest : public ReferenceTest {
 protected:
  // beijing_ and the other names are already set here, because default member initialisers run
  // before the constructor body. The old city table keeps codes as names and place names as
  // values, except one reversed entry in section 32: there the name is the place and the value is
  // the code 320200. The new table holds a reversed entry of the same kind in section 31.
  CityTest() {
    PutIni("SYS:PROP:SYSPARAM", "[PBPVCCOD]\r\n11=" + beijing_ + "\r\n31=" + shanghai_ +
                                    "\r\n32=" + jiangsu_ + "\r\n91=" + big5Beijing_ + "\r\n");
    PutIni("SYS:PROP:CITY",
           "[11]\r\n110000=" + beijing_ + "\r\n110100=" + platform::GbkText("东城区") +
               "\r\n[31]\r\n310000=" + shanghai_ + "\r\n310100=" + platform::GbkText("浦东新区") +
               "\r\n[32]\r\n320100=" + platform::GbkText("南京市") +
               "\r\n320500=" + platform::GbkText("苏州市") + "\r\n" + platform::GbkText("无锡市") +
               "=320200\r\n[91]\r\n910000=" + big5Beijing_ + "\r\n");
    PutIni("SYS:PROP:NEWHOSTPARAM", "[SYPVCLST]\r\n310=" + shanghai_ + "\r\n");
    PutIni("SYS:PROP:NEWCITY", "[31]\r\n" + platform::GbkText("黄浦区") + "=3101\r\n[310]\r\n3100=" +
                                   shanghai_ + "\r\n3101=" + platform::GbkText("黄浦区") + "\r\n");
  }

  const std::string beijing_ = platform::GbkText("北京市");
  const std::string shanghai_ = platform::GbkText("上海市");
  const std::string jiangsu_ = platform::GbkText("江苏省");
  const std::string big5Beijing_ = CodePageBytes(platform::kCodePageBig5, "北京市");
};

TEST_F(CityTest, ProvincesOfEitherTable) {
  // Jiangsu is only in the old province table, so the new-table lookup finds nothing.
  EXPECT_EQ(prop_.GetApvCod(jiangsu_, false), "32");
  EXPECT_EQ(prop_.GetApvCod(shanghai_, true), "310");
  EXPECT_EQ(prop_.GetApvCod(jiangsu_, true), "");
  EXPECT_EQ(prop_.GetC_ApvCod("31", false), shanghai_);
  EXPECT_EQ(prop_.GetC_ApvCod("310", true), shanghai_);
  EXPECT_EQ(prop_.GetProvince(true), (STLUtil::StringMap{{"310", shanghai_}}));
  // There are four provinces in the old table: 11, 31, 32 and the Big5 entry 91.
  EXPECT_EQ(prop_.GetProvince(false).size(), 4u);
  EXPECT_EQ(prop_.GetC_CtyCod("310", "3101", true), platform::GbkText("黄浦区"));
  EXPECT_EQ(prop_.GetC_CtyCod("32", "320100", false), platform::GbkText("南京市"));
}

TEST_F(CityTest, CitiesLeaveOutTheProvincesOwnEntry) {
  // Beijing's section also holds 110000, whose value is the province name itself; that entry is
  // left out, so only 110100 remains.
  EXPECT_EQ(prop_.GetCities(beijing_, false), (STLUtil::StringMap{{"110100", platform::GbkText("东城区")}}));
  // Section 32 has two code entries and one reversed entry, and all three are counted.
  EXPECT_EQ(prop_.GetCities(jiangsu_, false).size(), 3u);
  EXPECT_EQ(prop_.GetCities(shanghai_, true), (STLUtil::StringMap{{"3101", platform::GbkText("黄浦区")}}));
  EXPECT_TRUE(prop_.GetCities(platform::GbkText("未知"), false).empty());
}

// A municipality's code is its own entry whatever city is passed, so Shanghai gives 310000 or
// 3100. Jiangsu, by contrast, needs a city text that matches.
TEST_F(CityTest, CityCodeTakesAMunicipalityAsItsOwnCity) {
  const struct {
    int codePage;
    std::string province, city;
    bool newTable;
    std::string expected;
  } cases[] = {
      {platform::kCodePageGbk, shanghai_, "anything", false, "310000"},
      {platform::kCodePageGbk, shanghai_, "anything", true, "3100"},
      {platform::kCodePageGbk, beijing_, platform::GbkText("东城区"), false, "110000"},
      {platform::kCodePageGbk, jiangsu_, platform::GbkText("苏州市"), false, "320500"},
      {platform::kCodePageGbk, jiangsu_, "anything", false, ""},
      // On 950 the municipalities compared are the mapped names: a GBK one is a province like
      // any other, and its city text is looked up.
      {platform::kCodePageBig5, beijing_, platform::GbkText("东城区"), false, "110100"},
      {platform::kCodePageBig5, beijing_, "anything", false, ""},
      {platform::kCodePageBig5, big5Beijing_, "anything", false, "910000"},
  };
  for (const auto& c : cases) {
    // The code page decides which names count as municipalities, so it is set before each lookup.
    SetLanguage(c.codePage);
    const std::string city = c.city;
    EXPECT_EQ(prop_.GetCtyCod(c.province, city, c.newTable), c.expected) << c.codePage << " " << c.expected;
  }
}

TEST_F(CityTest, CityNameAsksTheSectionOfTheCodesFirstTwoBytes) {
  const testsupport::TesseraControl& store = store_;
  const int64_t before = store.Calls(kGetIniKey);
  // Codes of two bytes or fewer return empty without asking the store, as the unchanged tally on
  // the next check confirms.
  EXPECT_EQ(prop_.GetCityName("32"), "");
  EXPECT_EQ(prop_.GetCityName(""), "");
  EXPECT_EQ(prop_.GetNewCityName("3"), "");
  EXPECT_EQ(store.Calls(kGetIniKey), before) << "two bytes or fewer ask nothing";
  // Section 32 is asked for the name whose value is 320200, and only the reversed entry holds that
  // value. 320100 is a name in that section, not a value, so it gives empty. Each of these three
  // lookups asks the store exactly once.
  EXPECT_EQ(prop_.GetCityName("320200"), platform::GbkText("无锡市"));
  EXPECT_EQ(prop_.GetCityName("320100"), "");
  EXPECT_EQ(prop_.GetNewCityName("3101"), platform::GbkText("黄浦区"));
  EXPECT_EQ(store.Calls(kGetIniKey), before + 3);
}

TEST_F(CityTest, CityKeyGoesThroughSectionsAndNamesInByteOrder) {
  // Section 31 sorts before 32, and within section 33 name a sorts before b, so the first hit in
  // byte order wins. The repeated name C keeps only its later value, y.
  PutIni("SYS:PROP:CITY", "[32]\r\nA=dup\r\nC=x\r\nC=y\r\n[31]\r\nB=dup\r\n[33]\r\nb=t\r\na=t\r\n");
  EXPECT_EQ(prop_.GetCityKey("dup"), "B");
  EXPECT_EQ(prop_.GetCityKey("t"), "a");
  EXPECT_EQ(prop_.GetCityKey("y"), "C");
  EXPECT_EQ(prop_.GetCityKey("x"), "") << "of two entries of one name the later counts";
  EXPECT_EQ(prop_.GetCityKey("none"), "");
  EXPECT_EQ(prop_.GetNewCityKey(shanghai_), "3100");
}

}  // namespace
}  // namespace sysproperty_test
