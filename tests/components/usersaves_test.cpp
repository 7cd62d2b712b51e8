// Every save of the user's files, cut short by a full disk or a limit on the size of files: the
// failure is reported, the earlier file stays whole and nothing is left beside it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "components/qvlistview.h"
#include "core/properties.h"
#include "tests/components/excelappfixture.h"
#include "tests/support/cutsaves.h"
#include "util/fileutil.h"
#include "util/registryutil.h"
#include "util/stlutil.h"

#if !QV_EDITION_V1
#include "core/qviniplus.h"
#endif

namespace {

// Texts of random letters, which a workbook packs to little less than their size, as many as
// make every file below larger than the largest cut; the seed tells one set from another.
std::vector<std::string> RandomTexts(uint64_t seed) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";
  std::vector<std::string> texts(4000, std::string(160, ' '));
  uint64_t state = seed;
  for (std::string& text : texts) {
    for (char& c : text) {
      state = state * 6364136223846793005u + 1442695040888963407u;
      c = letters[state >> 58];
    }
  }
  return texts;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += text + "\r\n";
  return joined;
}

// A list view of two columns holding the texts, saved to the path.
bool SaveList(const std::string& path, const std::vector<std::string>& texts) {
  TQVListView list(nullptr);
  list.SetColumns("First:10:L; Second:10:L");
  for (size_t i = 0; i + 1 < texts.size(); i += 2) list.Add(STLUtil::StringList{texts[i], texts[i + 1]});
  return list.SaveToFile(path, false) == 1;
}

// The spreadsheet stand-in is registered in the registry file beside the saved files.
class UserSavesTest : public excelapp_test::ExcelappTest {};

TEST_F(UserSavesTest, ASaveCutShortIsReportedAndKeepsTheEarlierFile) {
  struct Save {
    const char* what;
    std::function<bool(const std::vector<std::string>& texts)> save;
  };
  std::vector<Save> saves = {
      {"a list as .xls", [&](const auto& texts) { return SaveList(dir_.File("list.xls"), texts); }},
      {"a list as .csv", [&](const auto& texts) { return SaveList(dir_.File("list.csv"), texts); }},
      {"a list as .txt", [&](const auto& texts) { return SaveList(dir_.File("list.txt"), texts); }},
      {"a registry value",
       [&](const auto& texts) {
         return WriteReg(platform::HKEY_CURRENT_USER, "Software\\Saves", {{"Value", Joined(texts)}});
       }},
      {"a property file",
       [&](const auto& texts) {
         TProperties properties;
         for (size_t i = 0; i < texts.size(); ++i) properties.AddProperty(std::to_string(i), texts[i]);
         return properties.Save(dir_.File("city.ini"), "saved");
       }},
      {"a text file", [&](const auto& texts) { return WriteTextFile(dir_.File("text.txt"), Joined(texts)); }},
#if QV_EDITION_V1
      {"a binary file", [&](const auto& texts) { return WriteBinaryFile(dir_.File("data.bin"), Joined(texts)); }},
      {"a record file",
       [&](const auto& texts) {
         STLUtil::StringMap record;
         for (size_t i = 0; i < texts.size(); ++i) record[std::to_string(i)] = texts[i];
         return STLUtil::SaveProp(dir_.File("records.ini"), record);
       }},
#else
      {"a record file",
       [&](const auto& texts) {
         QVIniPlus records;
         for (const std::string& text : texts) {
           QVProperty record;
           record[QVString("K")] = QVString(text);
           records[QVString("S")].push_back(record);
         }
         return records.SaveToFile(dir_.File("records.ini"), true);
       }},
#endif
  };
  const std::vector<std::string> earlier = RandomTexts(1);
  const std::vector<std::string> later = RandomTexts(2);
  for (const Save& save : saves) {
    ASSERT_TRUE(save.save(earlier)) << save.what;
    EXPECT_EQ(testsupport::CutSaveBreaches(dir_.path(), [&] { return save.save(later); }), "") << save.what;
  }
}

}  // namespace
