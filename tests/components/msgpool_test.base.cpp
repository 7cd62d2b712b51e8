// The component message pool of QVBase: three languages, the fallbacks, the stored bytes.
#include "components/msgpool.h"

#include <iconv.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "tests/support/codepagescope.h"
#include "tests/support/hexbytes.h"

namespace {

using Msgpool::GetUiText;

// The text converted from UTF-8 by iconv itself, the oracle of the stored bytes.
std::string Iconv(const char* charset, std::string_view utf8) {
  const std::unique_ptr<void, int (*)(iconv_t)> cd(iconv_open(charset, "UTF-8"), iconv_close);
  std::string in(utf8);
  std::string out(in.size() * 2, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size();
  size_t outLeft = out.size();
  if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return "iconv failed";
  out.resize(out.size() - outLeft);
  return out;
}

const char* const kKeys[] = {"noempty", "ed01",  "ed02",  "ed03",  "ed04", "ed05", "ed06", "ed07",  "ed08",
                             "ed09",    "ed10",  "ed11",  "ed12",  "ed13", "ed14", "ed15", "ed16",  "ed17",
                             "ed18",    "ed19",  "ed20",  "ed21",  "ed22", "ed23", "lv01", "lv02",  "lv03",
                             "lv04",    "lv05",  "lv06",  "lv07",  "lv08", "lv09", "lv10", "red01", "red02",
                             "red03",   "red04", "red05", "red06", "cm01", "cm02"};

// The tables are filled at the first lookup, all three at once: a fresh process whose first
// lookup is a Traditional one of a key without a Traditional text already gets the English text.
TEST(MsgpoolDeathTest, TheFirstLookupFindsEveryTableFilled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool english = GetUiText("red01", 2) == "TQVRichEdit:: format string shall not be empty";
        std::exit(english && GetUiText("ed01", 1) == Iconv("CP936", "不能为空") ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(MsgpoolTest, LookupRules) {
  struct Case {
    std::string key;
    int language;
    std::string text;
  };
  const Case cases[] = {
      {"lv01", 0, "GetListItemAt, row x overflow"},
      {"lv02", 0, "GetListItemAt, column y overflow"},
      {"ed01", 0, " shall not be empty"},
      {"ed19", 0, "too many characters, please remove as many as: "},
      {"ed21", 0, "too few characters, please input more at least:"},
      {"lv04", 0, "Save List to File  Ctrl-S"},
      {"red03", 2, "TQVRichEdit:: invalid font size"},  // no Traditional text: English
      {"noempty", 1, Iconv("CP936", "此处不允许为空!")},
      {"noempty", 2, Iconv("CP950", "此處不允許為空!")},
      {"lv05", 2, Iconv("CP950", "制列表到粘貼板[&2] Ctrl-2")},
      {"red04", 1, Iconv("CP936", "TQVRichEdit:: 非法颜色定义, 颜色值必须以双引号开始!")},
      {"ed09", 0, "Illegal characters in name! ~`!@#$%^&*()|{}[]:;\"'<>,/? are not allowed"},
      {"ed09", 1, Iconv("CP936", "姓名有非法字符！不允许出现~`!@#$%^&*()|{}[]:;\"'<>,/?等字符")},
      {"ed09", 2, Iconv("CP950", "姓名有非法字符！不允許出現~`!@#$%^&*()|{}[]:;\"'<>,/?等字符")},
      {"cm02", 2, Iconv("CP950", "筆數")},
      // The key comes back for an unknown key, an unknown language and an empty choice.
      {"nosuchkey", 0, "nosuchkey"},
      {"nosuchkey", 1, "nosuchkey"},
      {"nosuchkey", 2, "nosuchkey"},
      {"ed02", 3, "ed02"},
      {"ed02", -1, "ed02"},
      {"", 0, ""},
      {"", 2, ""},
      {"ED02", 0, "ED02"},  // keys are exact
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetUiText(c.key, c.language), c.text) << c.key << " in language " << c.language;
  }
}

// Simplified texts are GBK and Traditional texts Big5 whatever the system's code page.
TEST(MsgpoolTest, StoredBytesDoNotDependOnTheCodePage) {
  for (unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs}) {
    testsupport::CodePageScope scope(codePage);
    // 許 is B3 5C: a trail byte that is a backslash.
    EXPECT_EQ(testsupport::PackedHex(GetUiText("noempty", 2)), "a6b9b342a4a3a4b9b35cacb0aac521");
    // The small exclamation mark U+FE57 of the Traditional "ed17" is A1 54 in Big5; the
    // Simplified text has the full-width U+FF01, A3 A1 in GBK.
    EXPECT_EQ(testsupport::PackedHex(GetUiText("ed17", 2).substr(0, 14)), "a751b276aee6a6a1bff9bb7ea154");
    EXPECT_EQ(testsupport::PackedHex(GetUiText("ed12", 1).substr(0, 14)), "bdf0b6eeb8f1cabdb4edcef3a3a1");
    EXPECT_EQ(testsupport::PackedHex(GetUiText("noempty", 1)), "b4cbb4a6b2bbd4cad0edceaabfd521");
  }
}

// 42 keys with 120 texts: every key in English and Simplified, all but the six rich-edit keys in
// Traditional.
TEST(MsgpoolTest, EveryKeyHasItsTexts) {
  int texts = 0;
  for (std::string key : kKeys) {
    const std::string english = GetUiText(key, 0);
    const std::string simplified = GetUiText(key, 1);
    const std::string traditional = GetUiText(key, 2);
    EXPECT_NE(english, key);
    EXPECT_NE(simplified, key);
    EXPECT_NE(simplified, english) << key;
    texts += 2;
    if (key.starts_with("red")) {
      EXPECT_EQ(traditional, english);
    } else {
      EXPECT_NE(traditional, english) << key;
      ++texts;
    }
  }
  EXPECT_EQ(std::size(kKeys), 42u);
  EXPECT_EQ(texts, 120);
}

}  // namespace
