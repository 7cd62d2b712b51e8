// The seed files of the language database and the builder that turns them into the database.
#include "outside/wordhoard/seedfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/outside/wordhoard/wordhoard_client.h"
#include "tests/support/tempdir.h"

namespace {

using namespace wordhoard;
namespace fs = std::filesystem;

// The @languages section every seed here starts from: code page number, tag, iconv charset, and
// then a name that may hold blanks, such as "Traditional Chinese".
constexpr const char* kLanguages =
    "@languages\n"
    "437 en CP437 English\n"
    "936 zh-Hans CP936 Simplified Chinese\n"
    "950 zh-Hant CP950 Traditional Chinese\n";

// Parses one file under the name a.txt into fresh data; a SeedError thrown from it names that file
// and a line.
SeedData Parse(const std::string& content) {
  SeedData data;
  ParseSeedFile(content, "a.txt", data);
  return data;
}

TEST(SeedFileTest, ReadsEverySection) {
  // Exercises the escapes and line forms: "\\s" gives the trailing blank, "\\n" a newline, "\\#" a
  // text starting with '#' instead of a comment, CRLF endings lose their CR, a blank line is
  // skipped, and a tag with no text gives "".
  const SeedData data = Parse(std::string(kLanguages) +
                              "# a comment\n"
                              "@variants\n"
                              "发 發 髮\n"
                              "@messages\n"
                              "\n"
                              "BAS0039\r\n"
                              "  en      Expires on %1.\\s\r\n"
                              "\tzh-Hans 将于%1到期\n"
                              "@mappings\n"
                              "\\#人民币\n"
                              "  en Renminbi\n"
                              "@form QVBase TExampleFrm : TTemplateFrm\n"
                              "OkBtn Caption\n"
                              "  en OK\\nnow\n"
                              "NoteLb Caption\n"
                              "  en\n"
                              "@form Other TFrame1\n");
  ASSERT_EQ(data.languages.size(), 3u);
  EXPECT_EQ(data.languages[1].codePage, 936);
  EXPECT_EQ(data.languages[1].charset, "CP936");
  EXPECT_EQ(data.languages[2].name, "Traditional Chinese");
  ASSERT_EQ(data.variants.size(), 1u);
  // The first character on a variant line is the simplified form and the rest are its traditional
  // forms.
  EXPECT_EQ(data.variants[0].traditional, (std::vector<std::string>{"發", "髮"}));
  ASSERT_EQ(data.messages.size(), 1u);
  EXPECT_EQ(data.messages[0].code, "BAS0039");
  ASSERT_EQ(data.messages[0].texts.size(), 2u);
  EXPECT_EQ(data.messages[0].texts[0].text, "Expires on %1. ");
  EXPECT_EQ(data.messages[0].texts[1].tag, "zh-Hans");
  EXPECT_EQ(data.messages[0].texts[1].place.line, 12);
  ASSERT_EQ(data.mappings.size(), 1u);
  EXPECT_EQ(data.mappings[0].source, "#人民币");
  ASSERT_EQ(data.forms.size(), 2u);
  // The ':' separates class from parent; the second form has no ':' and so its parent is empty.
  EXPECT_EQ(data.forms[0].parent, "TTemplateFrm");
  ASSERT_EQ(data.forms[0].records.size(), 2u);
  EXPECT_EQ(data.forms[0].records[0].texts[0].text, "OK\nnow");
  EXPECT_EQ(data.forms[0].records[1].texts[0].text, "");
  EXPECT_EQ(data.forms[1].module, "Other");
  EXPECT_EQ(data.forms[1].parent, "");
  // A seed holding only languages passes the whole-seed check.
  EXPECT_NO_THROW(CheckSeed(Parse(kLanguages)));
}

TEST(SeedFileTest, FaultsNameTheFileAndLine) {
  struct Case {
    std::string content;
    std::string error;
  };
  const Case cases[] = {
      {"BAS0001\n", "a.txt:1: text before the first @section line"},
      {"@messages\nQVXX12\n", "a.txt:2: not a message code: QVXX12"},
      {"@messages\n  en text\n", "a.txt:2: an indented text line outside a block"},
      {"@messages\nBAS0001\n  en ok\n@mappings\n  en more\n",
       "a.txt:5: an indented text line outside a block"},
      {"@glossary\n", "a.txt:1: unknown section @glossary"},
      {"@messages now\n", "a.txt:1: @messages takes no arguments"},
      {"@form QVBase\n", "a.txt:1: @form needs a module and a class name"},
      {"@form QVBase TA TB\n", "a.txt:1: @form: expected ':' before the parent class"},
      {"@form QVBase TA :\n", "a.txt:1: @form: expected one parent class after ':'"},
      {"@form QVBase TA\nOkBtn\n", "a.txt:2: a form record is headed by \"<control> <property>\""},
      {"@messages\nBAS0001\n  en a\\qb\n", "a.txt:3: unknown escape \\q"},
      {"@messages\nBAS0001\n  en a\\\n", "a.txt:3: a backslash ends the line"},
      {"@languages\nx en CP437 English\n", "a.txt:2: a language line starts with its code page number"},
      {"@languages\n437 en CP437\n", "a.txt:2: a language line is: code page, tag, iconv charset, name"},
      {"@variants\n发\n", "a.txt:2: a variant line needs a traditional form"},
      {"@variants\n发展 發\n", "a.txt:2: a variant is one character"},
      {"@messages\nBAS0001\n  en \xff\n", "a.txt:3: not valid UTF-8"},
      {"@messages\nBAS0001\n  en \xed\xa0\x80\n", "a.txt:3: not valid UTF-8"},  // a surrogate
  };
  // Parse has to throw, so reaching ADD_FAILURE means the content was accepted.
  for (const Case& c : cases) {
    try {
      Parse(c.content);
      ADD_FAILURE() << "no error for: " << c.content;
    } catch (const SeedError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(SeedFileTest, TheWholeSeedIsCheckedAcrossFiles) {
  // BAS0001 complete in all three languages, so a.txt alone is a valid seed.
  const std::string message = "@messages\nBAS0001\n  en a\n  zh-Hans b\n  zh-Hant c\n";
  struct Case {
    std::string second;
    std::string error;
  };
  // Faults point into b.txt: a duplicate or incomplete message at its code line (2), a repeated
  // tag at the repeated line (4), and a variant clash at the later line (3).
  const Case cases[] = {
      {message, "b.txt:2: message BAS0001 given twice"},
      {"@messages\nBAS0002\n  en a\n  zh-Hans b\n", "b.txt:2: no text in language zh-Hant"},
      {"@messages\nBAS0002\n  en a\n  en b\n", "b.txt:4: language en given twice"},
      {"@mappings\n银行\n  fr banque\n", "b.txt:3: unknown language tag fr"},
      {"@languages\n437 en2 CP437 English\n", "b.txt:2: code page given twice"},
      {"@form QVBase TA\n@form QVBase TA\n", "b.txt:2: form class QVBase TA given twice"},
      {"@form QVBase TA\nOkBtn Caption\n  en OK\n", "b.txt:2: no text in language zh-Hans"},
      {"@variants\n余 餘\n馀 餘\n", "b.txt:3: traditional character 餘 belongs to two lines"},
      {"@variants\n发 發\n发 髮\n", "b.txt:3: simplified character given twice"},
  };
  for (const Case& c : cases) {
    SeedData data;
    ParseSeedFile(std::string(kLanguages) + message, "a.txt", data);
    ParseSeedFile(c.second, "b.txt", data);
    try {
      CheckSeed(data);
      ADD_FAILURE() << "no error for: " << c.second;
    } catch (const SeedError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // The message alone has no @languages section, so there is nothing to check its tags against.
  EXPECT_THROW(CheckSeed(Parse(message)), SeedError);  // no languages
}

// Runs the builder; its exit status.
int Build(const std::string& database, const std::vector<std::string>& seeds, const std::string& log) {
  // The database comes first and the seeds follow, each one single-quoted for the shell, with
  // stderr sent to the log file.
  std::string command = std::string(WORDHOARD_BUILDER) + " '" + database + "'";
  for (const std::string& seed : seeds) command += " '" + seed + "'";
  command += " 2>'" + log + "'";
  // std::system returns a wait status; a normal exit yields the builder's code, and a builder
  // ended by a signal yields -1.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns the whole file as text, or "" when it cannot be opened.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The log is printed on failure so a build fault shows the builder's own message.
TEST(SeedBuilderTest, BuildsADatabaseTheLibraryReadsAndRefusesTextsItsCodePageLacks) {
  testsupport::TempDir dir;
  std::ofstream(dir.File("languages.txt")) << kLanguages;
  std::ofstream(dir.File("messages.txt"))
      << "@messages\nQVZZ001\n  en Own text\n  zh-Hans 自己\n  zh-Hant 自己\n";
  ASSERT_EQ(Build(dir.File("own.db"), {dir.File("languages.txt"), dir.File("messages.txt")}, dir.File("log")),
            0)
      << ReadAll(dir.File("log"));
  {
    // The library is reset and pointed at the new database; BAS0010 comes from the shipped seed,
    // so NOTFOUND shows that only the seeded messages are there.
    wordhoardtest::WordhoardClient lib(WORDHOARD_LIBRARY);
    lib.Entry<WordhoardTestResetFn>("WordhoardTestReset")();
    lib.Entry<WordhoardTestSetDatabaseFn>("WordhoardTestSetDatabase")(dir.File("own.db").c_str());
    EXPECT_EQ(lib.GetString("QVZZ001", 437).bytes, "Own text");
    EXPECT_EQ(lib.GetString("BAS0010", 437).rc, WORDHOARD_E_NOTFOUND);
    // The second reset leaves the library in its start state for whatever loads it next.
    lib.Entry<WordhoardTestResetFn>("WordhoardTestReset")();
  }

  // 丂 has no Big5 form: the build stops, names the line, and leaves the old database whole.
  std::ofstream(dir.File("bad.txt")) << "@messages\nQVZZ002\n  en x\n  zh-Hans 丂\n  zh-Hant 丂\n";
  EXPECT_EQ(
      Build(dir.File("own.db"), {dir.File("languages.txt"), dir.File("messages.txt"), dir.File("bad.txt")},
            dir.File("log")),
      1);
  EXPECT_NE(ReadAll(dir.File("log")).find("bad.txt:5: the zh-Hant text has characters its code page lacks"),
            std::string::npos)
      << ReadAll(dir.File("log"));
  // The failed build leaves no temporary file behind, and the earlier database is still there and
  // not empty.
  EXPECT_FALSE(fs::exists(dir.File("own.db.tmp")));
  EXPECT_GT(fs::file_size(dir.File("own.db")), 0u);
}

}  // namespace
