#include "sysinfo/messagetext.h"

#include <gtest/gtest.h>

#include <string>

#include "bridges/langclient.h"
#include "platform/codepage.h"
#include "tests/support/hexbytes.h"
#include "tests/support/langfixture.h"
#include "tests/support/thrown.h"

namespace {

using testsupport::Hex;
using testsupport::Thrown;

class MessageTextTest : public LoadedLanguageLibraryTest {};

TEST_F(MessageTextTest, CodesGoToTheMessageLookupAndOtherTextsToTheMapping) {
  lib_.SetCurrentLanguage(platform::kCodePageUs);
  const std::string renminbi = CodePageBytes(platform::kCodePageGbk, "人民币");
  const struct {
    std::string text;
    bool flag;
    std::string expected;
  } cases[] = {
      // Seven bytes, or an eighth blank: the message, asked with the opposite flag (true asks for
      // the text alone; false for the text with its code, which the error box shows).
      {"QVFR003", true, "Please confirm"},
      {"QVFR003", false, "Please confirm (QVFR003)"},
      {"QVMF006  ;8", true, "The password must be at least 8 digits long and hold digits only."},
      {"QVSM999", true, "QVSM999"},  // a code without a text
      // Anything else: the mapping (a text without one comes back as it is).
      {"QVMF0068", true, "QVMF0068"},
      {"NC", true, "NC"},
      {renminbi, true, "Renminbi"},
      {renminbi + " more", false, renminbi + " more"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetMessageText(c.text, c.flag), c.expected) << c.text;
  EXPECT_EQ(lib_.Calls("GetString"), 4);

  EXPECT_EQ(GetMappedText(renminbi), "Renminbi");
  lib_.SetCurrentLanguage(platform::kCodePageBig5);
  EXPECT_EQ(Hex(GetMappedText(renminbi)), Hex(CodePageBytes(platform::kCodePageBig5, "人民幣")));
  EXPECT_EQ(Hex(GetMessageText("QVFR003", true)), Hex(CodePageBytes(platform::kCodePageBig5, "請確認")));
  lib_.SetCurrentLanguage(platform::kCodePageGbk);
  EXPECT_EQ(GetMappedText(renminbi), renminbi);
}

TEST_F(MessageTextTest, CodedMessagesAreTheCodeABlankAndTheText) {
  lib_.SetCurrentLanguage(platform::kCodePageUs);
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"QVMF100", "QVMF100 A date must be eight digits: year, month and day (yyyymmdd)."},
      {"QVMF101  ;20230229", "QVMF101 20230229 is not a valid date."},
      // A code without a text: the code once, with its parameters as given.
      {"QVSM999", "QVSM999"},
      {"QVSM999  ;8", "QVSM999  ;8"},
      // Texts that are no code come back unchanged, however long.
      {"QVMF10", "QVMF10"},
      {"", ""},
      {"Load QVCrypt.dll failed!", "Load QVCrypt.dll failed!"},
      {"QVMF1000", "QVMF1000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCodedMessage(c.text), c.expected) << c.text;

  // A database that answers nothing (empty or broken) gives the code once too.
  for (const int failure : {WORDHOARD_E_DATABASE, WORDHOARD_E_NOTFOUND}) {
    lib_.FailNext("GetString", failure);
    EXPECT_EQ(FormatCodedMessage("BAS0001"), "BAS0001") << failure;
  }
}

TEST_F(MessageTextTest, DisplayCharsetConvertsBig5OnlyOn950AndKeepsTheTextWhenItCannot) {
  const std::string big5 = "NC" + CodePageBytes(platform::kCodePageBig5, "卡片錯誤");
  const std::string gbk = "NC" + CodePageBytes(platform::kCodePageGbk, "卡片错误");
  lib_.SetCurrentLanguage(platform::kCodePageGbk);
  EXPECT_EQ(ToDisplayCharset(big5), big5);
  EXPECT_EQ(lib_.Calls("Big52GB"), 0);

  lib_.SetCurrentLanguage(platform::kCodePageBig5);
  EXPECT_EQ(Hex(ToDisplayCharset(big5)), Hex(gbk));
  lib_.FailNext("Big52GB", WORDHOARD_E_CONVERSION);
  EXPECT_EQ(ToDisplayCharset(big5), big5);
}

TEST(MessageTextUnloadedTest, TheLanguageClientsFailurePassesThrough) {
  EXPECT_EQ(Thrown([] { GetMessageText("QVFR003", true); }),
            "Get function address failed for GetCurrentCharset in WORDHOARD.");
  EXPECT_EQ(Thrown([] { FormatCodedMessage("QVFR003"); }),
            "Get function address failed for GetCurrentCharset in WORDHOARD.");
  // A text that is no code asks for nothing.
  EXPECT_EQ(FormatCodedMessage("QVFR"), "QVFR");
}

}  // namespace
