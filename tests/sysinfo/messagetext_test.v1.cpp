// QVBaseV1's literal texts by message code, and the texts that reach them: the date parser's
// failures and GetMappedText through the thread's language object; every code the edition's
// sources name has its literal.
#include "sysinfo/messagetext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "sysinfo/datestrings.h"
#include "tests/support/hexbytes.h"
#include "tests/support/threadblock.h"
#include "tests/support/thrown.h"

namespace {

using platform::GbkText;
using testsupport::Hex;

TEST(V1MessageTextTest, LiteralTextsAreGbkWithTheirParameterPlaced) {
  const struct {
    const char* code;
    const char* parameter;
    std::string hex;
  } cases[] = {
      // 密码只允许 8 位以上的数字。
      {"QVMF006", "8", "c3 dc c2 eb d6 bb d4 ca d0 ed 38 ce bb d2 d4 c9 cf b5 c4 ca fd d7 d6 a1 a3"},
      {"QVMF007", "", "c7 eb b2 bb d2 aa ca b9 d3 c3 bc f2 b5 a5 c3 dc c2 eb a3 a1"},  // 请不要使用简单密码！
      {"QVFR003", "", "c7 eb c8 b7 c8 cf"},                                              // 请确认
      // 20230229 不是有效的日期！
      {"QVMF101", "20230229", Hex("20230229") + " b2 bb ca c7 d3 d0 d0 a7 b5 c4 c8 d5 c6 da a3 a1"},
      // A code the table lacks comes back in its coded form.
      {"BAS9999", "", Hex("BAS9999")},
      {"BAS9999", "x", Hex("BAS9999  ;x")},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(MessageOf(c.code, c.parameter)), c.hex) << c.code;
}

// The message codes a source names as a text of its own ("QVSM064", "QVSM068  ;"), outside its
// comments, with the first line naming each.
std::map<std::string, std::string> CodesNamedIn(const std::filesystem::path& source) {
  static const std::regex code(R"re("((BAS\d{4}|QV[A-Z]{2}\d{3})(  ;)?)")re");
  std::map<std::string, std::string> codes;
  std::ifstream in(source);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A comment starts at a "//" outside a quoted text and a character literal.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\\' && quoted) {
        ++i;
      } else if (!quoted && line[i] == '\'') {
        // 'x', or an escape such as '\''.
        const size_t from = i + (i + 1 < line.size() && line[i + 1] == '\\' ? 3 : 2);
        i = line.find('\'', from);
        if (i == std::string::npos) break;
      } else if (line[i] == '"') {
        quoted = !quoted;
      } else if (!quoted && line.compare(i, 2, "//") == 0) {
        line.resize(i);
        break;
      }
    }
    for (std::sregex_iterator m(line.begin(), line.end(), code), end; m != end; ++m) {
      codes.emplace((*m)[2].str(), source.filename().string() + ":" + std::to_string(number));
    }
  }
  return codes;
}

// A code the table lacks reaches the user as the bare code: every code that a source this
// edition compiles (name.cpp, name.v1.cpp) raises, shows or formats has its literal.
TEST(V1MessageTextTest, EveryCodeTheEditionsSourcesNameHasItsLiteral) {
  std::vector<std::string> folders;
  std::stringstream list(QV_LIBRARY_FOLDERS);
  for (std::string folder; std::getline(list, folder, ',');) folders.push_back(folder);
  ASSERT_FALSE(folders.empty());
  size_t sources = 0;
  for (const std::string& folder : folders) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(QV_SOURCE_DIR) / folder)) {
      const std::string name = entry.path().filename().string();
      if (!name.ends_with(".cpp") || name.ends_with(".base.cpp")) continue;
      ++sources;
      for (const auto& [code, where] : CodesNamedIn(entry.path())) {
        EXPECT_NE(MessageOf(code), code) << code << " (" << where << ") has no literal text";
      }
    }
  }
  EXPECT_GT(sources, 100u);
}

TEST(V1MessageTextTest, TheContactTipsParameterStandsQuotedInsideItsText) {
  const std::string text = MessageOf("BAS0054", "Alice(alice)");
  const std::string before = GbkText("您是第一次使用数字证书卡，请通知系统管理员");
  EXPECT_EQ(text.substr(0, before.size()), before);
  EXPECT_EQ(text.substr(before.size(), 16), " \"Alice(alice)\" ");
  EXPECT_EQ(text.find("%1"), std::string::npos);
}

TEST(V1MessageTextTest, TheDateParserThrowsItsLiteralTexts) {
  EXPECT_EQ(testsupport::Thrown([] { ParseYmdDate("2024022"); }), MessageOf("QVMF100"));
  EXPECT_EQ(testsupport::Thrown([] { ParseYmdDate("2024a229"); }), MessageOf("QVMF100"));
  EXPECT_EQ(testsupport::Thrown([] { ParseYmdDate("20230229"); }), MessageOf("QVMF101", "20230229"));
  EXPECT_NE(MessageOf("QVMF100"), "QVMF100");
  EXPECT_EQ(ParseYmdDate("20240229").Val, vcl::EncodeDate(2024, 2, 29).Val);
}

TEST(V1MessageTextTest, MappedTextsPassTheThreadsLanguageObject) {
  EXPECT_EQ(testsupport::Thrown([] { GetMappedText("a"); }), "BAS0000 System has not been inited.");
  testsupport::ThreadBlock block;
  EXPECT_EQ(GetMappedText("\xC4\xE3\xBA\xC3 a"), "\xC4\xE3\xBA\xC3 a");
  EXPECT_EQ(GetMappedText(""), "");
}

}  // namespace
