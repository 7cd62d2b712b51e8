/*
 * Tests the language client's wrappers over the WORDHOARD entry points against a fixture library.
 * Through lib_, the fixture can set the current language, count calls per entry, fail an entry's
 * next call with a given code and inject a raw form-strings buffer. With nothing loaded, each
 * wrapper throws a text naming the entry it looks up first, and the short forms look up
 * GetCurrentCharset before anything else. Texts that cannot be a code, and mappings into the code
 * page the text is already in, come back as given without calling the library. Library failures
 * end in the input text, an empty result, -1 or a thrown text, depending on the wrapper.
 */
#include "bridges/langclient.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/codepage.h"
#include "tests/support/langfixture.h"
#include "tests/support/hexbytes.h"
#include "tests/support/thrown.h"
#include "tests/support/vclrecordbuffer.h"

namespace {

using testsupport::Hex;
using testsupport::Thrown;
using testsupport::VclCount;
using testsupport::VclField;
using testsupport::VclRecord;

class LangClientTest : public LoadedLanguageLibraryTest {};

// "section{property=content,...} ..." in section order; each record's control is its section's.
std::string PropertiesBySection(const QVIniPlus& sections) {
  std::string out;
  for (const auto& [name, records] : sections) {
    // A space separates sections, with none before the first, so two sections come out as "A{...}
    // B{...}".
    out += (out.empty() ? "" : " ") + name + "{";
    for (size_t i = 0; i < records.size(); ++i) {
      // A record whose control differs from its section is reported but still appended, so the
      // string still shows the rest.
      EXPECT_EQ(records[i].GetValue("control"), name);
      out += (i > 0 ? "," : "") + records[i].GetValue("property") + "=" + records[i].GetValue("content");
    }
    out += "}";
  }
  return out;
}

TEST(LangClientUnloadedTest, EveryCallNamesTheEntryPointItLacks) {
  ASSERT_TRUE(g_LibraryEntries.empty());
  const struct {
    std::function<void()> call;
    const char* entry;
  } cases[] = {
      {[] { InitLanguageLibrary("QVDemo"); }, "Init"},
      {[] { LangGetCurrentCharset(); }, "GetCurrentCharset"},
      {[] { LangGetLanguageName(950, 950); }, "GetLanguageName"},
      {[] { LangGetLanguageName(); }, "GetCurrentCharset"},
      {[] { LoadVclStrings("QVBase", 936, "TExampleFrm"); }, "GetVCLString"},
      {[] { LoadVclStrings("TExampleFrm"); }, "GetCurrentCharset"},
      {[] { LangGetString("QVSM065", 936, false); }, "GetString"},
      {[] { LangGetString("QVSM065", false); }, "GetCurrentCharset"},
      {[] { LangGetMappedString("\xD6\xD0", 950); }, "GetMappedString"},
      {[] { LangGb2Big5("\xD6\xD0"); }, "GB2Big5"},
      {[] { LangBig52Gb("\xA4\xA4"); }, "Big52GB"},
  };
  for (const auto& c : cases) {
    // For the short forms the entry named is GetCurrentCharset, since they ask for the current
    // language before using their own entry.
    EXPECT_EQ(Thrown(c.call), std::string("Get function address failed for ") + c.entry + " in WORDHOARD.");
  }
  // What needs no library does not look for it.
  EXPECT_EQ(LangGetString("QVSM06", 936, false), "QVSM06");
  EXPECT_EQ(LangGetMappedString("\xD6\xD0", 936), "\xD6\xD0");
}

TEST_F(LangClientTest, MessagesPerLanguageAndCodePage) {
  struct Case {
    const char* text;
    int codePage;
    bool flag;
    std::string expected;
  };
  const Case cases[] = {
      {"BAS0010", platform::kCodePageUs, false, "Please enter the login name."},
      {"BAS0010", platform::kCodePageGbk, false, CodePageBytes(platform::kCodePageGbk, "请输入登录名。")},
      {"BAS0010", platform::kCodePageBig5, false, CodePageBytes(platform::kCodePageBig5, "請輸入登入名。")},
      {"QVSM065", platform::kCodePageGbk, false,
       CodePageBytes(platform::kCodePageGbk, "无法从证书卡读取证书。")},
      {"QVSM065", platform::kCodePageUs, true,
       "No certificate could be read from the certificate card. (QVSM065)"},
      // The parameters go to the library with the code.
      {"QVMF101  ;20230229", platform::kCodePageUs, false, "20230229 is not a valid date."},
      {"QVMF006  ;8", platform::kCodePageBig5, false,
       CodePageBytes(platform::kCodePageBig5, "密碼只能由數字組成，且不少於8位。")},
  };
  for (const Case& c : cases) {
    // With the flag true the code is appended in parentheses; the QVSM065 case shows the message
    // followed by " (QVSM065)".
    EXPECT_EQ(LangGetString(c.text, c.codePage, c.flag), c.expected) << c.text << " " << c.codePage;
  }
  // The byte checks pin the exact encoded output independently of CodePageBytes.
  EXPECT_EQ(Hex(LangGetString("BAS0010", platform::kCodePageGbk, false)),
            "c7 eb ca e4 c8 eb b5 c7 c2 bc c3 fb a1 a3");
  EXPECT_EQ(Hex(LangGetString("BAS0010", platform::kCodePageBig5, false)),
            "bd d0 bf e9 a4 4a b5 6e a4 4a a6 57 a1 43");
  EXPECT_EQ(Hex(LangGetString("QVSM065", platform::kCodePageGbk, false)),
            "ce de b7 a8 b4 d3 d6 a4 ca e9 bf a8 b6 c1 c8 a1 d6 a4 ca e9 a1 a3");

  // The short form asks the library for the current language.
  lib_.SetCurrentLanguage(platform::kCodePageBig5);
  EXPECT_EQ(LangGetString("BAS0010", false), CodePageBytes(platform::kCodePageBig5, "請輸入登入名。"));
}

TEST_F(LangClientTest, TextsThatAreNoCodeOrHaveNoTextComeBackAsGiven) {
  // None of these is taken as a code: the empty text, six characters, eight characters, and a code
  // with ';' straight after it; so GetString is never called.
  for (const char* text : {"", "QVSM06", "QVSM065x", "QVSM065;1"}) {
    EXPECT_EQ(LangGetString(text, platform::kCodePageGbk, false), text);
  }
  EXPECT_EQ(lib_.Calls("GetString"), 0);

  EXPECT_EQ(LangGetString("QVSM999", platform::kCodePageGbk, false), "QVSM999");  // unknown code
  EXPECT_EQ(LangGetString("QVSM999 ;x", platform::kCodePageGbk, false), "QVSM999 ;x");
  EXPECT_EQ(LangGetString("QVSM065", 1252, false), "QVSM065");  // no such language
  lib_.FailNext("GetString", 0);                           // success with nothing
  EXPECT_EQ(LangGetString("QVSM065", platform::kCodePageGbk, false), "QVSM065");
  lib_.FailNext("GetString", WORDHOARD_E_DATABASE);
  EXPECT_EQ(LangGetString("QVSM065", platform::kCodePageGbk, false), "QVSM065");
  // Five calls, one for each lookup above: the unknown code, the unknown code with a parameter,
  // code page 1252, the empty success and the database failure. Each reached the library and fell
  // back to the text.
  EXPECT_EQ(lib_.Calls("GetString"), 5);
}

TEST_F(LangClientTest, MappedTextsFallBackToBig5OrToTheText) {
  const std::string found = CodePageBytes(platform::kCodePageGbk, "发现非法字符:");
  const std::string chinese = CodePageBytes(platform::kCodePageGbk, "中文");  // not mapped
  // Source and target are the same code page, so the text comes back without a GetMappedString
  // call.
  EXPECT_EQ(LangGetMappedString(found, platform::kCodePageGbk), found);
  EXPECT_EQ(lib_.Calls("GetMappedString"), 0);

  EXPECT_EQ(Hex(LangGetMappedString(found, platform::kCodePageBig5)),
            "b5 6f b2 7b ab 44 aa 6b a6 72 a4 b8 3a");  // 發現非法字元:
  EXPECT_EQ(LangGetMappedString(found, platform::kCodePageUs), "Illegal character found:");
  EXPECT_EQ(Hex(LangGetMappedString(chinese, platform::kCodePageBig5)), "a4 a4 a4 e5");  // converted
  EXPECT_EQ(LangGetMappedString(chinese, platform::kCodePageUs), chinese);
  lib_.SetCurrentLanguage(platform::kCodePageUs);
  EXPECT_EQ(LangGetMappedString(found), "Illegal character found:");
}

TEST_F(LangClientTest, Gb2Big5KeepsTheLengthAndFailsEmpty) {
  const std::string gbk = CodePageBytes(platform::kCodePageGbk, "发现非法字符:");
  const std::string big5 = LangGb2Big5(gbk);
  EXPECT_EQ(Hex(big5), "b5 6f b2 7b ab 44 aa 6b a6 72 b2 c5 3a");  // 發現非法字符:
  EXPECT_EQ(Hex(LangBig52Gb(big5)), Hex(gbk));
  // A lead byte with no trail byte becomes '?', so three bytes in give three bytes out.
  EXPECT_EQ(LangGb2Big5("ab\xD2"), "ab?");  // a lead byte at the end
  EXPECT_EQ(LangGb2Big5(""), "");

  lib_.FailNext("GB2Big5", WORDHOARD_E_CONVERSION);
  lib_.FailNext("Big52GB", WORDHOARD_E_CONVERSION);
  // A conversion failure gives an empty string rather than the input.
  EXPECT_EQ(LangGb2Big5(gbk), "");
  EXPECT_EQ(LangBig52Gb(big5), "");
  // Without a failure but with nothing handed out, there are no bytes to copy.
  lib_.FailNext("GB2Big5", 0);
  EXPECT_EQ(LangGb2Big5(gbk), "");
}

TEST_F(LangClientTest, CurrentCharsetAndLanguageNames) {
  lib_.SetCurrentLanguage(platform::kCodePageBig5);
  EXPECT_EQ(LangGetCurrentCharset(), platform::kCodePageBig5);
  EXPECT_EQ(LangGetLanguageName(platform::kCodePageGbk, platform::kCodePageUs), "Simplified Chinese");
  const int asked = lib_.Calls("GetCurrentCharset");
  EXPECT_EQ(LangGetLanguageName(), "Traditional Chinese");
  // The no-argument form asks GetCurrentCharset twice, counted here as asked + 2.
  EXPECT_EQ(lib_.Calls("GetCurrentCharset"), asked + 2);
  EXPECT_EQ(LangGetLanguageName(1252, platform::kCodePageUs), "");

  lib_.FailNext("GetCurrentCharset", 0);  // success, nothing set
  // A successful call that sets nothing reports -1.
  EXPECT_EQ(LangGetCurrentCharset(), -1);
  lib_.FailNext("GetCurrentCharset", WORDHOARD_E_DATABASE);
  // Two failures are queued, one for each of the next two throwing calls.
  lib_.FailNext("GetCurrentCharset", WORDHOARD_E_DATABASE);
  EXPECT_EQ(Thrown([] { LangGetCurrentCharset(); }), "Get current charset failed.");
  EXPECT_EQ(Thrown([] { LangGetLanguageName(); }), "Get current charset failed.");
  lib_.FailNext("GetLanguageName", WORDHOARD_E_DATABASE);
  // A GetLanguageName failure gives an empty name instead of throwing, unlike a charset failure.
  EXPECT_EQ(LangGetLanguageName(platform::kCodePageGbk, platform::kCodePageGbk), "");
}

TEST_F(LangClientTest, InitAnswersWhateverTheLibraryAnswers) {
  EXPECT_EQ(InitLanguageLibrary("QVDemo"), WORDHOARD_OK);
  EXPECT_EQ(InitLanguageLibrary(""), WORDHOARD_OK);
  lib_.FailNext("Init", WORDHOARD_E_DATABASE);
  EXPECT_EQ(InitLanguageLibrary("QVDemo"), WORDHOARD_E_DATABASE);
  // All three calls reached the library, the failing one included.
  EXPECT_EQ(lib_.Calls("Init"), 3);
}

TEST_F(LangClientTest, FormStringsFromTheDatabase) {
  // Sections come out in name order, and records keep their order within a section, so OkBtn lists
  // Caption twice and NoteLb keeps its empty Caption.
  EXPECT_EQ(PropertiesBySection(LoadVclStrings("QVBase", platform::kCodePageUs, "TExampleFrm")),
            "KindCmb{Items.0=Direct,Items.1=Through a proxy} NoteLb{Caption=} "
            "OkBtn{Caption=OK,Hint=Save the settings and close,Caption=Done} "
            "SaveDlg{Filter=Text files (*.txt)|*.txt|All files (*.*)|*.*} TExampleFrm{Caption=Example}");
  // The short forms: module "QVBase" and the current code page.
  lib_.SetCurrentLanguage(platform::kCodePageBig5);
  const QVIniPlus big5 = LoadVclStrings("TExampleFrm");
  ASSERT_EQ(big5.count("TExampleFrm"), 1u);
  EXPECT_EQ(Hex(big5.at("TExampleFrm").at(0).GetValue("content")), "bd 64 a8 d2");  // 範例
  // Module "QVBase" given with the current code page also yields the five sections of the full
  // form above.
  EXPECT_EQ(LoadVclStrings("QVBase", "TExampleFrm").size(), 5u);

  // An unknown form, an unknown module and a failed call each give an empty result.
  EXPECT_TRUE(LoadVclStrings("QVBase", platform::kCodePageUs, "TNoSuchFrm").empty());
  EXPECT_TRUE(LoadVclStrings("Other", platform::kCodePageUs, "TExampleFrm").empty());
  lib_.FailNext("GetVCLString", WORDHOARD_E_DATABASE);
  EXPECT_TRUE(LoadVclStrings("QVBase", platform::kCodePageUs, "TExampleFrm").empty());
}

TEST_F(LangClientTest, FormStringBuffersAreReadNoFurtherThanTheirLength) {
  const std::string ok = VclRecord("OkBtn", "Caption", "OK");
  // CancelBtn comes first although it was injected second, because sections are ordered by name.
  lib_.InjectVclBuffer(ok + VclRecord("CancelBtn", "Caption", "Cancel"));
  EXPECT_EQ(PropertiesBySection(LoadVclStrings("QVBase", platform::kCodePageUs, "TAnyFrm")),
            "CancelBtn{Caption=Cancel} OkBtn{Caption=OK}");

  // The second record declares a count of 1000 with only three bytes left, so it is dropped and
  // the first record kept.
  lib_.InjectVclBuffer(ok + VclField("OkBtn") + VclField("Hint") + VclCount(1000) + "abc");
  EXPECT_EQ(PropertiesBySection(LoadVclStrings("QVBase", platform::kCodePageUs, "TAnyFrm")),
            "OkBtn{Caption=OK}");

  lib_.InjectVclBuffer("");  // an answer of length 0
  EXPECT_TRUE(LoadVclStrings("QVBase", platform::kCodePageUs, "TExampleFrm").empty());
}

}  // namespace
