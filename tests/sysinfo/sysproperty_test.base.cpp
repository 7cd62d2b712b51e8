// Loading the reference files: the sample set published whole, the failure rules of required and
// optional files, the translation per code page, the expansion table and GetAllChild's walk.
#include "sysinfo/sysproperty.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/thrown.h"
#include "tests/sysinfo/sysproperty_fixture.h"

namespace sysproperty_test {
namespace {

using testsupport::Thrown;

// Each entry gives one reference file, the store area it is published to, and whether it is read
// as record text (fields ending in " ;") rather than INI text.
struct Area {
  const char* file;
  const char* key;
  bool records;
};

// The eleven files in the order they are read and published.
const Area kFiles[] = {
    {"flddef.ini", "SYS:PROP:FLDDEF", false},
    {"city.ini", "SYS:PROP:CITY", false},
    {"newcity.ini", "SYS:PROP:NEWCITY", false},
    {"hostparam.ini", "SYS:PROP:HOSTPARAM", false},
    {"newhostparam.ini", "SYS:PROP:NEWHOSTPARAM", false},
    {"sysparam.ini", "SYS:PROP:SYSPARAM", false},
    {"financefmt.ini", "SYS:PROP:FINANCEFMT", false},
    {"repcontent.ini", "SYS:PROP:REPCONTENT", true},
    {"repdescript.ini", "SYS:PROP:REPDESCRIPT", true},
    {"international.ini", "SYS:PROP:LC", true},
    {"unisysparam.ini", "SYS:PROP:UNISYSPARAM", true},
};

// The area's whole text as the store hands it back.
std::string AreaText(const Area& area) {
  // Record areas come back as their record text, while INI areas are read into a TIni and written
  // out, so both kinds compare as text.
  if (area.records) return StoreGetIniPlusText(area.key);
  TIni ini;
  StoreGetIni(area.key, ini);
  return ini.ToString();
}

class LoadTest : public ReferenceTest {
 protected:
  // The sample installation's reference files, as the build encrypted them.
  void CopySampleFiles() const {
    // QV_REFERENCE_FOLDER comes from the build; each sample file in it is copied into the
    // reference folder under its own name.
    for (const auto& entry : std::filesystem::directory_iterator(QV_REFERENCE_FOLDER)) {
      std::filesystem::copy_file(entry.path(), Root() + "SysProp/" + entry.path().filename().string());
    }
  }
  // Small files: section "S" holding "V=" value in every file, and the province sections.
  void WriteSmallFiles(const std::string& value) const {
    for (const Area& area : kFiles) {
      // Record files need each field closed by " ;", so the two formats get their own text.
      std::string text = area.records ? "[S]\r\nV=" + value + " ;\r\n" : "[S]\r\nV=" + value + "\r\n";
      // The province sections are added so the translation test can check them as well.
      if (std::string(area.file) == "sysparam.ini") text += "[PBPVCCOD]\r\n11=" + value + "\r\n";
      if (std::string(area.file) == "newhostparam.ini") text += "[SYPVCLST]\r\n110=" + value + "\r\n";
      WriteFile(area.file, text);
    }
  }
  // Every area, the derived ones too, holding an earlier load's marker.
  static void PutMarkers() {
    // The markers cover every area, the expansion table and the needed-names list. Afterwards they
    // show whether a load wrote anything at all.
    for (const Area& area : kFiles) {
      area.records ? PutRecords(area.key, "[OLD]\r\nK=1 ;\r\n") : PutIni(area.key, "[OLD]\r\nK=1\r\n");
    }
    PutIni("SYS:PROP:HOSTEXPAND", "[OLD]\r\nK=1\r\n");
    StoreSetList("SYS:PROP:EXPANDNEEDED", {"OLD"});
  }
  static void ExpectMarkers() {
    for (const Area& area : kFiles) {
      EXPECT_EQ(AreaText(area), area.records ? "[OLD]\r\nK=1 ;\r\n" : "[OLD]\r\nK=1\r\n") << area.key;
    }
    EXPECT_EQ(StoreGetIniValue("SYS:PROP:HOSTEXPAND", "OLD", "K"), "1");
    EXPECT_EQ(StoreGetList("SYS:PROP:EXPANDNEEDED"), STLUtil::StringList{"OLD"});
  }
  // The log's lines that end with the text, after "[ERROR]".
  int ErrorLinesWith(const std::string& text) const {
    // Only the end of each line is compared, so the log's own line prefix before "[ERROR]" does
    // not matter.
    int count = 0;
    for (const std::string& line : LogLines()) {
      const std::string tail = "[ERROR]" + text;
      if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        ++count;
    }
    return count;
  }
  // The message's text as the language library gives it to GetMessageText with the flag false
  // (its code appended), then the path.
  std::string UnreadableText(const std::string& file) const {
    // The path follows the bracketed code directly, with no space between them.
    return platform::GbkText("无法读取参考数据文件：") + " (QVFR040)" + PropDir() + file;
  }
};

TEST_F(LoadTest, TheSampleSetIsPublishedWholeWithItsExpansionTable) {
  CopySampleFiles();
  PutMarkers();
  ASSERT_TRUE(prop_.LoadWithKey());
  // On code page 936 every area holds its file as read.
  for (const Area& area : kFiles) {
    std::string expected;
    if (area.records) {
      TIniPlus records;
      // Each file is read again on its own, and the published area must equal that fresh read.
      ASSERT_TRUE(prop_.LoadEncryptIniPlus(PropDir() + area.file, records));
      expected = records.ToStream();
    } else {
      TIni ini;
      ASSERT_TRUE(prop_.LoadEncryptIni(PropDir() + area.file, ini));
      expected = ini.ToString();
    }
    EXPECT_EQ(AreaText(area), expected) << area.file;
    // A sample file with no section would let the comparison pass on empty text, so each file must
    // hold at least one section.
    EXPECT_NE(expected.find('['), std::string::npos) << area.file << " is empty";
  }
  // The leaves below each field, each after its descendants, with their own names.
  EXPECT_EQ(prop_.GetHostExpand("LOUSDPPS"), (STLUtil::StringMap{{"11", platform::GbkText("基本工资")},
                                                                 {"121", platform::GbkText("月度绩效")},
                                                                 {"122", platform::GbkText("年度绩效")},
                                                                 {"2", platform::GbkText("奖金")},
                                                                 {"31", platform::GbkText("差旅费")},
                                                                 {"32", platform::GbkText("通讯费")}}));
  TIni expansion;
  prop_.GetHostExpand(expansion);
  EXPECT_EQ(expansion.ListKey("LOUSDPPS"), (STLUtil::StringList{"11", "121", "122", "2", "31", "32"}));
  EXPECT_EQ(expansion.ListKey("LOGRTTYP"), (STLUtil::StringList{"A", "B1", "B2"}));
  // The list's earlier content is dropped. The names then come in the order LOUSDPPS, LOGRTTYP.
  STLUtil::StringList needed{"stale"};
  prop_.GetExpandNeeded(needed);
  EXPECT_EQ(needed, (STLUtil::StringList{"LOUSDPPS", "LOGRTTYP"}));
  // A full load writes no log line.
  EXPECT_TRUE(LogLines().empty());

  // Clear leaves the last load in place.
  prop_.Clear();
  EXPECT_EQ(prop_.GetC_BusCod("N03010"), platform::GbkText("代发工资"));
  EXPECT_TRUE(prop_.LoadBaseProp());
}

TEST_F(LoadTest, ARequiredFileThatCannotBeReadThrowsBeforeAnyAreaIsWritten) {
  // The first seven files in kFiles are required. Each is tried both missing and cut short by one
  // byte, which the encrypted read rejects.
  for (int k = 0; k < 7; ++k) {
    for (const bool damaged : {false, true}) {
      SCOPED_TRACE(std::string(kFiles[k].file) + (damaged ? " damaged" : " absent"));
      // The log is removed each round, so the line counts below cover this round only.
      std::filesystem::remove(Root() + "SysData/log.dat");
      WriteSmallFiles("v");
      const std::string path = Root() + "SysProp/" + kFiles[k].file;
      if (damaged) {
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
      } else {
        std::filesystem::remove(path);
      }
      PutMarkers();
      // The exception text is the message with its code and the file's path, and the same text
      // ends the single error line in the log.
      EXPECT_EQ(Thrown([&] { prop_.LoadWithKey(); }), UnreadableText(kFiles[k].file));
      EXPECT_EQ(LogLines().size(), 1u);
      EXPECT_EQ(ErrorLinesWith(UnreadableText(kFiles[k].file)), 1);
      // The markers, derived areas included, are unchanged even when files earlier in the order
      // were read without trouble. So no area is replaced before every required file has been
      // read.
      ExpectMarkers();
    }
  }
}

TEST_F(LoadTest, AnOptionalFileThatCannotBeReadIsPublishedEmptyWithALogLine) {
  WriteSmallFiles("v");
  // The last two files in kFiles are optional.
  std::filesystem::remove(Root() + "SysProp/unisysparam.ini");
  std::filesystem::remove(Root() + "SysProp/international.ini");
  PutMarkers();
  ASSERT_TRUE(prop_.LoadWithKey());
  // A missing optional file is published as an empty area rather than left holding the marker.
  EXPECT_EQ(StoreGetIniPlusText("SYS:PROP:UNISYSPARAM"), "");
  EXPECT_EQ(StoreGetIniPlusText("SYS:PROP:LC"), "");
  EXPECT_EQ(StoreGetIniPlusText("SYS:PROP:REPCONTENT"), "[S]\r\nV=v ;\r\n");
  EXPECT_EQ(LogLines().size(), 2u);
  EXPECT_EQ(ErrorLinesWith(UnreadableText("international.ini")), 1);
  EXPECT_EQ(ErrorLinesWith(UnreadableText("unisysparam.ini")), 1);
  // No section "LOUSDPPS" in the host parameters: no expansion, both names still listed.
  TIni expansion;
  prop_.GetHostExpand(expansion);
  // The small host parameters have no LOUSDPPS section, so the expansion table is empty. The
  // needed-names list still holds both names.
  EXPECT_EQ(expansion.GetSize(), 0);
  EXPECT_EQ(StoreGetList("SYS:PROP:EXPANDNEEDED"), (STLUtil::StringList{"LOUSDPPS", "LOGRTTYP"}));
}

TEST_F(LoadTest, ValuesAreTranslatedForTheCodePageFileByFile) {
  const std::string gbk = platform::GbkText("人民币");
  const std::string big5 = CodePageBytes(platform::kCodePageBig5, "人民幣");
  const std::string english = "Renminbi";
  // Every file holds the same GBK value, so the per-file translation rules show up in one table.
  WriteSmallFiles(gbk);
  // Per file: 936, 950, 437.
  const struct {
    const char* file;
    std::string on936, on950, on437;
  } cases[] = {
      {"flddef.ini", gbk, gbk, gbk},
      {"city.ini", gbk, big5, gbk},
      {"newcity.ini", gbk, big5, gbk},
      {"hostparam.ini", gbk, big5, english},
      {"newhostparam.ini", gbk, big5, english},
      {"sysparam.ini", gbk, big5, english},
      {"financefmt.ini", gbk, big5, english},
      {"repcontent.ini", gbk, big5, english},
      {"repdescript.ini", gbk, big5, english},
      {"international.ini", gbk, big5, gbk},
      {"unisysparam.ini", gbk, gbk, gbk},
  };
  for (const int codePage : {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs}) {
    SCOPED_TRACE(codePage);
    SetLanguage(codePage);
    ASSERT_TRUE(prop_.LoadWithKey());
    // cases[k] is paired with kFiles[k] by position, so both tables must keep the files in the
    // same order.
    for (size_t k = 0; k < std::size(cases); ++k) {
      const Area& area = kFiles[k];
      const std::string& expected = codePage == platform::kCodePageGbk    ? cases[k].on936
                                    : codePage == platform::kCodePageBig5 ? cases[k].on950
                                                                          : cases[k].on437;
      STLUtil::RecordList records;
      // Record areas hold the value in the first record of section S; if the list is empty, the
      // value reads as empty text.
      if (area.records) StoreGetRecords(area.key, "S", records);
      const std::string value =
          area.records ? (records.empty() ? "" : records[0]["V"]) : StoreGetIniValue(area.key, "S", "V");
      EXPECT_EQ(value, expected) << area.file;
    }
    // The province sections follow the city tables: mapped on 950 only.
    const std::string provinces = codePage == platform::kCodePageBig5 ? big5 : gbk;
    EXPECT_EQ(StoreGetIniValue("SYS:PROP:SYSPARAM", "PBPVCCOD", "11"), provinces);
    EXPECT_EQ(StoreGetIniValue("SYS:PROP:NEWHOSTPARAM", "SYPVCLST", "110"), provinces);
  }
}

TEST_F(LoadTest, TheSingleFileReaders) {
  TIniPlus records;
  records.LoadStream("[X]\r\nA=1 ;\r\n", false);
  // A failed read still empties the record table it was handed.
  EXPECT_FALSE(prop_.LoadEncryptIniPlus(PropDir() + "absent.ini", records));
  EXPECT_EQ(records.size(), 0);

  WriteFile("pairs.ini", "A=1\r\nB=x=y\r\n\r\n");
  STLUtil::StringMap pairs{{"old", "1"}};
  EXPECT_TRUE(prop_.LoadEncryptProp(PropDir() + "pairs.ini", pairs));
  // Each line is split at its first '=', so B keeps x=y. The blank line adds nothing, and the
  // map's earlier content is dropped.
  EXPECT_EQ(pairs, (STLUtil::StringMap{{"A", "1"}, {"B", "x=y"}}));
  EXPECT_FALSE(prop_.LoadEncryptProp(PropDir() + "absent.ini", pairs));
  // A failed read leaves the map empty rather than holding the earlier pairs.
  EXPECT_TRUE(pairs.empty());

  std::string text = "old";
  // With no datadef.ini in the reference folder, the read fails and empties the text.
  EXPECT_FALSE(prop_.LoadDataDef(text));
  EXPECT_EQ(text, "");
  WriteFile("datadef.ini", "[PAYROLL]\r\nACCNBR=C,20\r\n");
  EXPECT_TRUE(prop_.LoadDataDef(text));
  EXPECT_EQ(text, "[PAYROLL]\r\nACCNBR=C,20\r\n");
}

TEST_F(LoadTest, CallsBeforeTheLibraryIsInitialisedAreRefused) {
  SysInfo* sysInfo = g_SysInfo;
  // Each global is set to null only for its own call and then put back, so the tests that follow
  // see the installation whole again.
  g_SysInfo = nullptr;
  EXPECT_EQ(Thrown([&] { prop_.LoadWithKey(); }), "BAS0000 System has not been inited.");
  g_SysInfo = sysInfo;
  TQVCrypt* crypt = g_QVCrypt;
  g_QVCrypt = nullptr;
  std::string text;
  EXPECT_EQ(Thrown([&] { prop_.LoadEncryptStream(PropDir() + "flddef.ini", text); }),
            "BAS0000 System has not been inited.");
  g_QVCrypt = crypt;
}

class GetAllChildTest : public ReferenceTest {};

TEST_F(GetAllChildTest, EachNodeFollowsItsDescendants) {
  PutIni("SYS:PROP:HOSTPARAM", "[A]\r\nx=vx\r\ny=vy\r\n[A.x]\r\nz=vz\r\n");
  STLUtil::StringList list{"kept"};
  // With leaves only, x is left out because the section A.x lies below it; its child z and the
  // leaf y are added after the kept entry. The result counts only the entries added, 2.
  EXPECT_EQ(prop_.GetAllChild("A", list, true), 2);
  EXPECT_EQ(list, (STLUtil::StringList{"kept", "z=vz", "y=vy"}));
  list.clear();
  // With all nodes, x comes right after its descendant z, giving three entries.
  EXPECT_EQ(prop_.GetAllChild("A", list, false), 3);
  EXPECT_EQ(list, (STLUtil::StringList{"z=vz", "x=vx", "y=vy"}));
  list.clear();
  EXPECT_EQ(prop_.GetAllChild("absent", list, false), 0);
  EXPECT_TRUE(list.empty());
}

TEST_F(GetAllChildTest, AnEmptyChildNameEndsItsSectionWithZero) {
  PutIni("SYS:PROP:HOSTPARAM", "[A]\r\np=1\r\n=2\r\nq=3\r\n");
  STLUtil::StringList list;
  // The empty name stops the section: p was already added and q is never reached. The result is 0
  // even though the list gained an entry.
  EXPECT_EQ(prop_.GetAllChild("A", list, false), 0);
  EXPECT_EQ(list, STLUtil::StringList{"p=1"});
}

TEST_F(GetAllChildTest, TheWalkStopsAtItsDepthAndNodeLimits) {
  // A chain 40 levels deep: nodes 32 levels below the field count as leaves.
  std::string text;
  std::string section = "D";
  // The section at level k holds n=k, and its name plus ".n" is the next section, so each n leads
  // one level deeper.
  for (int level = 0; level < 40; ++level) {
    text += "[" + section + "]\r\nn=" + std::to_string(level) + "\r\n";
    section += ".n";
  }
  PutIni("SYS:PROP:HOSTPARAM", text);
  STLUtil::StringList list;
  // Only n=31 is collected, because the walk does not enter the section below it and so takes it
  // as the only leaf.
  EXPECT_EQ(prop_.GetAllChild("D", list, true), 1);
  EXPECT_EQ(list, STLUtil::StringList{"n=31"});
  list.clear();
  // With all nodes the walk gives levels 0 to 31, 32 entries. Each walk that reaches the depth
  // limit writes one log line, two in all.
  EXPECT_EQ(prop_.GetAllChild("D", list, false), 32);
  EXPECT_EQ(LogLines().size(), 2u);

  // 10001 children: the first 10000 are collected.
  text = "[W]\r\n";
  for (int k = 0; k <= 10000; ++k) text += "c" + std::to_string(k) + "=v\r\n";
  PutIni("SYS:PROP:HOSTPARAM", text);
  list.clear();
  // The node limit stops the walk at 10000 entries, and reaching it writes a third log line.
  EXPECT_EQ(prop_.GetAllChild("W", list, true), 10000);
  EXPECT_EQ(list.size(), 10000u);
  EXPECT_EQ(list.back(), "c9999=v");
  EXPECT_EQ(LogLines().size(), 3u);
}

}  // namespace
}  // namespace sysproperty_test
