// wordhoard.so through its exported names, over the database built from data/wordhoard/.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "tests/outside/wordhoard/wordhoard_client.h"
#include "tests/support/boundedchild.h"
#include "tests/support/envscope.h"
#include "tests/support/tempdir.h"

namespace {

using wordhoardtest::Answer;
using wordhoardtest::Hex;
using wordhoardtest::WordhoardClient;
namespace fs = std::filesystem;

constexpr int kGbk = 936;
constexpr int kBig5 = 950;
constexpr int kEnglish = 437;

// GBK or Big5 bytes of a UTF-8 text.
std::string Bytes(int codePage, std::string_view utf8) {
  return platform::CodePageText(static_cast<unsigned>(codePage), utf8);
}

class WordhoardTest : public ::testing::Test {
 protected:
  WordhoardTest() : lib_(WORDHOARD_LIBRARY) {
    Reset();
    EXPECT_EQ(lib_.Entry<WordhoardTestSetDatabaseFn>("WordhoardTestSetDatabase")(WORDHOARD_DATABASE), 0);
  }
  ~WordhoardTest() override {
    EXPECT_EQ(Outstanding(), 0) << "a buffer was not given back";
    Reset();
  }

  void Reset() const { lib_.Entry<WordhoardTestResetFn>("WordhoardTestReset")(); }
  int Outstanding() const {
    return lib_.Entry<WordhoardTestOutstandingBuffersFn>("WordhoardTestOutstandingBuffers")();
  }
  int Calls(const char* entry) const {
    return lib_.Entry<WordhoardTestCallCountFn>("WordhoardTestCallCount")(entry);
  }
  int FailNext(const char* entry, int result) const {
    return lib_.Entry<WordhoardTestFailNextFn>("WordhoardTestFailNext")(entry, result);
  }
  int CurrentCharset() const {
    int codePage = -1;
    EXPECT_EQ(lib_.Entry<WordhoardGetCurrentCharsetFn>("GetCurrentCharset")(&codePage), WORDHOARD_OK);
    return codePage;
  }

  WordhoardClient lib_;
};

TEST_F(WordhoardTest, MessagesInEveryLanguageAndCodePage) {
  struct Case {
    const char* code;
    int codePage;
    std::string expected;
  };
  const Case cases[] = {
      {"BAS0010", kEnglish, "Please enter the login name."},
      {"BAS0010", kGbk, Bytes(kGbk, "请输入登录名。")},
      {"BAS0010", kBig5, Bytes(kBig5, "請輸入登入名。")},
      {"QVFR003", kGbk, Bytes(kGbk, "请确认")},
      {"QVSM153", kBig5, Bytes(kBig5, "年")},
      {"BAS0020", kEnglish, " Issued to: "},  // leading and trailing blanks kept
  };
  for (const Case& c : cases) {
    const Answer answer = lib_.GetString(c.code, c.codePage);
    EXPECT_EQ(answer.rc, WORDHOARD_OK) << c.code << " " << c.codePage;
    EXPECT_EQ(answer.bytes, c.expected) << c.code << " " << c.codePage;
  }
  // The bytes themselves, so that a change of conversion shows.
  EXPECT_EQ(Hex(lib_.GetString("BAS0010", kGbk).bytes), "c7 eb ca e4 c8 eb b5 c7 c2 bc c3 fb a1 a3");
  EXPECT_EQ(Hex(lib_.GetString("BAS0010", kBig5).bytes), "bd d0 bf e9 a4 4a b5 6e a4 4a a6 57 a1 43");
  EXPECT_EQ(Hex(lib_.GetString("BAS0011", kGbk).bytes), "c7 eb ca e4 c8 eb c3 dc c2 eb a1 a3");
}

TEST_F(WordhoardTest, ParametersGoWhereTheTextAsksAndTheFlagAddsTheCode) {
  EXPECT_EQ(lib_.GetString("QVMF006  ;8", kEnglish).bytes,
            "The password must be at least 8 digits long and hold digits only.");
  EXPECT_EQ(lib_.GetString("QVMF006  ;8", kGbk).bytes, Bytes(kGbk, "密码只能由数字组成，且不少于8位。"));
  // A parameter in the caller's code page is placed as it stands.
  const std::string date = Bytes(kBig5, "2024年3月5日");
  EXPECT_EQ(lib_.GetString("QVSM011  ;" + date, kBig5).bytes,
            Bytes(kBig5, "您的證書將於2024年3月5日到期，現在更新嗎？"));
  EXPECT_EQ(lib_.GetString("QVMF101  ;20230229", kEnglish).bytes, "20230229 is not a valid date.");
  // A missing parameter is empty; a sentence after the code is a parameter the text may not use.
  EXPECT_EQ(lib_.GetString("QVMF101", kEnglish).bytes, " is not a valid date.");
  EXPECT_EQ(lib_.GetString("BAS0002 Invalid application name.", kEnglish).bytes,
            "The application name is missing or not valid.");
  EXPECT_EQ(lib_.GetString("QVMF100", kEnglish, true).bytes,
            "A date must be eight digits: year, month and day (yyyymmdd). (QVMF100)");
}

TEST_F(WordhoardTest, RefusedRequestsHandNothingOut) {
  struct Case {
    std::string text;
    int codePage;
    int kind;
    int rc;
  };
  const Case cases[] = {
      {"QVXX999", kGbk, 1, WORDHOARD_E_NOTFOUND},   // no such code
      {"QVMF0068", kGbk, 1, WORDHOARD_E_ARGUMENT},  // eighth byte not a blank: not a code
      {"QVMF10", kGbk, 1, WORDHOARD_E_ARGUMENT},    // too short
      {"QVMF100", 1252, 1, WORDHOARD_E_CODEPAGE},   // no such language
      {"QVMF100", kGbk, 2, WORDHOARD_E_ARGUMENT},   // only message texts are asked with 1
  };
  for (const Case& c : cases) {
    const Answer answer = lib_.GetString(c.text, c.codePage, false, c.kind);
    EXPECT_EQ(answer.rc, c.rc) << c.text;
    EXPECT_FALSE(answer.handedOut) << c.text;
  }
  char* p = reinterpret_cast<char*>(1);
  int len = 7;
  auto* getString = lib_.Entry<WordhoardGetStringFn>("GetString");
  EXPECT_EQ(getString(nullptr, 7, kGbk, 1, 0, &p, &len), WORDHOARD_E_ARGUMENT);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(getString("QVMF100", -1, kGbk, 1, 0, &p, &len), WORDHOARD_E_ARGUMENT);
  EXPECT_EQ(getString("QVMF100", 7, kGbk, 1, 0, nullptr, &len), WORDHOARD_E_ARGUMENT);
}

TEST_F(WordhoardTest, GbAndBig5KeepTheLengthAndMapVariants) {
  struct Case {
    std::string gbk;
    std::string big5;
  };
  const Case cases[] = {
      {Bytes(kGbk, "银行发现"),
       Bytes(kBig5, "銀行發現")},  // simplified characters take their traditional form
      {"ab 12", "ab 12"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lib_.Convert(c.gbk, true).bytes, c.big5) << Hex(c.gbk);
    EXPECT_EQ(lib_.Convert(c.big5, false).bytes, c.gbk) << Hex(c.big5);
  }
  EXPECT_EQ(Hex(lib_.Convert(Bytes(kGbk, "银行发现"), true).bytes), "bb c8 a6 e6 b5 6f b2 7b");
  // Characters the other code page lacks become the full-width question mark, stray bytes '?'.
  EXPECT_EQ(Hex(lib_.Convert("\x81\x40"
                             "A",
                             true)
                    .bytes),
            "a1 48 41");                                           // 丂 has no Big5 form
  EXPECT_EQ(Hex(lib_.Convert("\xa1\x5a", false).bytes), "a3 bf");  // Big5 ╴ has no GBK form
  EXPECT_EQ(lib_.Convert("A\xff\x80"
                         "B\xd2",
                         true)
                .bytes,
            "A??B?");  // 0xFF, 0x80, a lead byte at the end
  EXPECT_EQ(lib_.Convert("\xd2"
                         "1",
                         true)
                .bytes,
            "?1");  // a lead byte before a byte that cannot follow it
  // A traditional form with two simplified ones goes back to the one the variant table names.
  EXPECT_EQ(lib_.Convert(Bytes(kBig5, "頭髮"), false).bytes, Bytes(kGbk, "头发"));

  char* p = reinterpret_cast<char*>(1);
  EXPECT_EQ(lib_.Entry<WordhoardGB2Big5Fn>("GB2Big5")(nullptr, 2, &p), WORDHOARD_E_ARGUMENT);
  EXPECT_EQ(p, nullptr);
}

// The record buffer: fields of 4-byte little-endian lengths and their bytes, three per record.
std::vector<std::vector<std::string>> ReadRecords(const std::string& buffer) {
  std::vector<std::vector<std::string>> records;
  size_t at = 0;
  while (at < buffer.size()) {
    std::vector<std::string> record;
    for (int field = 0; field < 3; ++field) {
      EXPECT_LE(at + 4, buffer.size());
      if (at + 4 > buffer.size()) return records;
      uint32_t n = 0;
      for (int i = 0; i < 4; ++i)
        n |= static_cast<uint32_t>(static_cast<unsigned char>(buffer[at + i])) << (8 * i);
      at += 4;
      EXPECT_LE(at + n, buffer.size());
      if (at + n > buffer.size()) return records;
      record.push_back(buffer.substr(at, n));
      at += n;
    }
    records.push_back(record);
  }
  return records;
}

TEST_F(WordhoardTest, FormStringsComeAsLengthPrefixedRecordsInOrder) {
  const Answer answer = lib_.GetVCLString("QVBase", kGbk, "TExampleFrm");
  ASSERT_EQ(answer.rc, WORDHOARD_OK);
  const std::vector<std::vector<std::string>> expected = {
      {"TExampleFrm", "Caption", Bytes(kGbk, "示例")},
      {"OkBtn", "Caption", Bytes(kGbk, "确定")},
      {"OkBtn", "Hint", Bytes(kGbk, "保存设置并关闭")},
      {"KindCmb", "Items.0", Bytes(kGbk, "直接连接")},
      {"KindCmb", "Items.1", Bytes(kGbk, "通过代理")},
      {"SaveDlg", "Filter", Bytes(kGbk, "文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*")},
      {"NoteLb", "Caption", ""},
      {"OkBtn", "Caption", Bytes(kGbk, "完成")},
  };
  EXPECT_EQ(ReadRecords(answer.bytes), expected);
  // The first record's bytes: 11 "TExampleFrm", 7 "Caption", 4 and GBK of 示例.
  EXPECT_EQ(Hex(answer.bytes.substr(0, 15)), "0b 00 00 00 54 45 78 61 6d 70 6c 65 46 72 6d");
  EXPECT_EQ(Hex(answer.bytes.substr(26, 8)), "04 00 00 00 ca be c0 fd");

  const std::vector<std::vector<std::string>> big5 =
      ReadRecords(lib_.GetVCLString("QVBase", kBig5, "TExampleFrm").bytes);
  ASSERT_EQ(big5.size(), expected.size());
  EXPECT_EQ(big5[1][2], Bytes(kBig5, "確定"));
  EXPECT_EQ(ReadRecords(lib_.GetVCLString("QVBase", kEnglish, "TExampleFrm").bytes)[0][2], "Example");

  // A class without records, another module, or a name that differs in case: nothing, and success.
  for (const auto& [module, form] :
       {std::pair{"QVBase", "TNoSuchFrm"}, {"Other", "TExampleFrm"}, {"QVBase", "texamplefrm"}}) {
    const Answer none = lib_.GetVCLString(module, kGbk, form);
    EXPECT_EQ(none.rc, WORDHOARD_OK) << module << " " << form;
    EXPECT_FALSE(none.handedOut);
  }
  EXPECT_EQ(lib_.GetVCLString("QVBase", 1252, "TExampleFrm").rc, WORDHOARD_E_CODEPAGE);
}

// A database that is not a regular file, or whose objects are not plain tables, is refused at
// once: a pipe would hold the opening for good, and a view over a query that never ends (or one
// that sorts without end into SQLite's temporary folder) the first lookup of its object. Each
// database is tried in a child process that an alarm ends should a call hang.
TEST_F(WordhoardTest, ADatabaseThatIsNotAFileOfPlainTablesIsRefusedAtOnce) {
  testsupport::TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe.db").c_str(), 0600), 0);
  std::vector<std::string> databases = {dir.File("pipe.db")};
  // Copies of the database with one table replaced by a view that never ends.
  const std::string endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ";
  const struct {
    const char* table;
    const char* columns;
  } views[] = {
      {"language", "437 AS code_page, 'en' AS tag, 'CP437' AS charset, 'English' AS name"},
      {"message", "'BAS0010' AS code, 437 AS code_page, 'x' AS text"},
      {"mapping", "'x' || i AS source, 437 AS code_page, 'x' AS text"},
      {"form_string",
       "'QVBase' AS module, 'TExampleFrm' AS class, 437 AS code_page, i AS seq, 'a' AS control, 'b' AS "
       "property, "
       "'c' AS content"},
      {"variant", "'x' AS simplified, 'y' AS traditional, 0 AS preferred"},
  };
  for (const auto& view : views) {
    const std::string copy = dir.File(std::string(view.table) + ".db");
    fs::copy_file(WORDHOARD_DATABASE, copy);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("DROP TABLE ") + view.table + "; CREATE VIEW " + view.table + " AS " +
                            endless + "SELECT " + view.columns + " FROM n WHERE i < 0 ORDER BY i;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    databases.push_back(copy);
  }
  for (const std::string& database : databases) {
    const int result = testsupport::RunInBoundedChild(10, [this, &database] {
      lib_.Entry<WordhoardTestSetDatabaseFn>("WordhoardTestSetDatabase")(database.c_str());
      const int answers[] = {
          lib_.GetString("BAS0010", kEnglish).rc,
          lib_.GetMappedString(Bytes(kGbk, "发现非法字符:"), kEnglish).rc,
          lib_.GetVCLString("QVBase", kEnglish, "TExampleFrm").rc,
          lib_.Convert(Bytes(kGbk, "发"), true).rc,
      };
      for (const int rc : answers) {
        if (rc != WORDHOARD_E_DATABASE) return 1;
      }
      return 0;
    });
    EXPECT_EQ(result, 0) << database;
  }
}

TEST_F(WordhoardTest, MappedTextsAndLanguageNames) {
  const std::string source = Bytes(kGbk, "发现非法字符:");
  EXPECT_EQ(Hex(lib_.GetMappedString(source, kBig5).bytes), "b5 6f b2 7b ab 44 aa 6b a6 72 a4 b8 3a");
  EXPECT_EQ(lib_.GetMappedString(source, kEnglish).bytes, "Illegal character found:");
  EXPECT_EQ(lib_.GetMappedString(source, kGbk).bytes, source);
  const Answer unmapped = lib_.GetMappedString(Bytes(kGbk, "没有映射"), kBig5);
  EXPECT_EQ(unmapped.rc, WORDHOARD_E_NOTFOUND);
  EXPECT_FALSE(unmapped.handedOut);
  EXPECT_EQ(lib_.GetMappedString("\x81", kBig5).rc, WORDHOARD_E_CONVERSION);  // not GBK

  EXPECT_EQ(lib_.GetLanguageName(kBig5, kBig5).bytes, "Traditional Chinese");
  EXPECT_EQ(lib_.GetLanguageName(kEnglish, kGbk).bytes, "English");
  EXPECT_EQ(lib_.GetLanguageName(kGbk, kEnglish).bytes, "Simplified Chinese");
  EXPECT_EQ(lib_.GetLanguageName(1252, kGbk).rc, WORDHOARD_E_CODEPAGE);
  EXPECT_EQ(lib_.GetLanguageName(kGbk, 1252).rc, WORDHOARD_E_CODEPAGE);
  EXPECT_EQ(lib_.GetSupportedLanguages().bytes, "437,936,950");
}

TEST_F(WordhoardTest, CurrentLanguageStartsAtTheProcessCodePage) {
  EXPECT_EQ(CurrentCharset(), static_cast<int>(platform::GetACP()));
  auto* setLanguage = lib_.Entry<WordhoardSetCurrentLanguageFn>("SetCurrentLanguage");
  EXPECT_EQ(setLanguage(kBig5), WORDHOARD_OK);
  EXPECT_EQ(CurrentCharset(), kBig5);
  EXPECT_EQ(setLanguage(1252), WORDHOARD_E_CODEPAGE);
  EXPECT_EQ(CurrentCharset(), kBig5);
  Reset();
  EXPECT_EQ(CurrentCharset(), static_cast<int>(platform::GetACP()));
  EXPECT_EQ(lib_.Entry<WordhoardGetCurrentCharsetFn>("GetCurrentCharset")(nullptr), WORDHOARD_E_ARGUMENT);
}

TEST_F(WordhoardTest, EntriesTheSystemNeverCallsAnswerSafely) {
  EXPECT_EQ(lib_.Entry<WordhoardUpdateResourceDBFn>("UpdateResourceDB")("x.db", 4), WORDHOARD_E_READONLY);
  for (const char* name : {"GetFieldTransformDef", "GetFieldDef", "GetInterfaceDef", "GetRequestDef",
                           "GetInterfaceFieldDef", "GetRequestInterfaceDef"}) {
    char* p = reinterpret_cast<char*>(1);
    int len = 5;
    EXPECT_EQ(lib_.Entry<WordhoardGetFieldDefFn>(name)("ACCT", 4, &p, &len), WORDHOARD_E_NOTFOUND) << name;
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(len, 0);
  }
  // UnLoad closes the database; the next call opens it again.
  EXPECT_EQ(lib_.Entry<WordhoardUnLoadFn>("UnLoad")(), WORDHOARD_OK);
  EXPECT_EQ(lib_.GetString("BAS0010", kEnglish).rc, WORDHOARD_OK);
}

TEST_F(WordhoardTest, TestControlFailsTheNextCallAndCountsCallsAndBuffers) {
  EXPECT_EQ(FailNext("GetString", 9), 0);
  const Answer failed = lib_.GetString("BAS0010", kGbk);
  EXPECT_EQ(failed.rc, 9);
  EXPECT_FALSE(failed.handedOut);
  EXPECT_EQ(lib_.GetString("BAS0010", kGbk).rc, WORDHOARD_OK);  // the next call only
  EXPECT_EQ(FailNext("GetCurrentCharset", 0), 0);               // answers success and sets nothing
  int codePage = -1;
  EXPECT_EQ(lib_.Entry<WordhoardGetCurrentCharsetFn>("GetCurrentCharset")(&codePage), 0);
  EXPECT_EQ(codePage, -1);
  EXPECT_EQ(Calls("GetString"), 2);
  EXPECT_EQ(Calls("GetCurrentCharset"), 1);
  EXPECT_EQ(FailNext("NoSuchEntry", 1), -1);
  EXPECT_EQ(Calls("NoSuchEntry"), -1);

  Reset();
  EXPECT_EQ(Calls("GetString"), 0);
  EXPECT_EQ(lib_.Entry<WordhoardTestSetDatabaseFn>("WordhoardTestSetDatabase")(WORDHOARD_DATABASE), 0);
  EXPECT_EQ(lib_.GetString("BAS0010", kGbk).rc, WORDHOARD_OK);

  // A buffer kept is counted until it is given back.
  char* p = nullptr;
  int len = 0;
  ASSERT_EQ(lib_.Entry<WordhoardGetStringFn>("GetString")("BAS0010", 7, kEnglish, 1, 0, &p, &len),
            WORDHOARD_OK);
  EXPECT_EQ(Outstanding(), 1);
  EXPECT_EQ(p[len], '\0');
  auto* freeBuffer = lib_.Entry<WordhoardFreeBufferFn>("FreeBuffer");
  freeBuffer(p);
  freeBuffer(nullptr);
  EXPECT_EQ(Outstanding(), 0);

  // A damaged record buffer is answered once, as it stands.
  const std::string damaged("\x05\x00\x00\x00OkBtn\x7f\x00\x00\x00", 13);
  auto* injectVcl = lib_.Entry<WordhoardTestInjectVclBufferFn>("WordhoardTestInjectVclBuffer");
  EXPECT_EQ(injectVcl(damaged.data(), static_cast<int>(damaged.size())), 0);
  EXPECT_EQ(lib_.GetVCLString("QVBase", kGbk, "TExampleFrm").bytes, damaged);
  EXPECT_EQ(ReadRecords(lib_.GetVCLString("QVBase", kGbk, "TExampleFrm").bytes).size(), 8u);
}

TEST_F(WordhoardTest, AnswersFromSeveralThreadsAtOnce) {
  const std::string expected = lib_.GetString("BAS0010", kBig5).bytes;
  const std::string converted = lib_.Convert(Bytes(kGbk, "银行"), true).bytes;
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        if (lib_.GetString("BAS0010", kBig5).bytes != expected) ++wrong[t];
        if (lib_.Convert(Bytes(kGbk, "银行"), true).bytes != converted) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// The database is found beside the installation the library was loaded from, or where the
// environment says.
class WordhoardLocationTest : public ::testing::Test {
 protected:
  WordhoardLocationTest() {
    fs::create_directories(dir_.path() / "bin");
    fs::copy_file(WORDHOARD_LIBRARY, dir_.path() / "bin" / "wordhoard.so");
  }
  std::string LibraryPathText() const { return dir_.path().string() + "\\Bin\\wordhoard.dll"; }

  testsupport::TempDir dir_;
};

TEST_F(WordhoardLocationTest, UsesTheDatabaseOfItsInstallation) {
  testsupport::EnvScope noSetting("QV_WORDHOARD_DB", nullptr);
  WordhoardClient lib(LibraryPathText());
  auto* init = lib.Entry<WordhoardInitFn>("Init");
  EXPECT_EQ(init("QVDemo", 6), WORDHOARD_E_DATABASE);  // no wordhoard.db there yet
  EXPECT_EQ(lib.GetString("BAS0010", kEnglish).rc, WORDHOARD_E_DATABASE);

  fs::copy_file(WORDHOARD_DATABASE, dir_.path() / "wordhoard.db");
  EXPECT_EQ(init(nullptr, 0), WORDHOARD_OK);
  EXPECT_EQ(lib.GetString("BAS0010", kEnglish).bytes, "Please enter the login name.");
  EXPECT_EQ(init(nullptr, 3), WORDHOARD_E_ARGUMENT);
}

TEST_F(WordhoardLocationTest, TheEnvironmentNamesAnotherFileAndABadFileIsRefused) {
  std::ofstream(dir_.File("broken.db")) << "not a database at all, just some text that is long enough";
  {
    testsupport::EnvScope setting("QV_WORDHOARD_DB", WORDHOARD_DATABASE);
    WordhoardClient lib(LibraryPathText());
    EXPECT_EQ(lib.GetString("BAS0010", kEnglish).rc, WORDHOARD_OK);
  }
  testsupport::EnvScope setting("QV_WORDHOARD_DB", dir_.File("broken.db").c_str());
  WordhoardClient lib(LibraryPathText());
  EXPECT_EQ(lib.Entry<WordhoardInitFn>("Init")("QVDemo", 6), WORDHOARD_E_DATABASE);
  EXPECT_EQ(lib.Convert("ab", true).rc, WORDHOARD_E_DATABASE);
}

}  // namespace
