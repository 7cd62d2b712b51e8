// The component message pool of QVBaseV1: English and Simplified only, a smaller table, no
// fallback to the key.
#include "components/msgpool.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace {

using Msgpool::GetUiText;

TEST(MsgpoolTest, LookupRules) {
  struct Case {
    std::string key;
    int language;
    std::string text;
  };
  const Case cases[] = {
      {"lv01", 0, "GetListItemAt, row x overflow"},
      {"ed01", 0, " shall not be empty"},
      {"ed18", 0, "invalid percent text"},
      {"red06", 0, "TQVRichEdit:: unknown markup"},
      {"ed17", 1, platform::GbkText("利率格式错误！只允许数字，整数部分最多4位，小数部分7位")},
      {"red02", 1, platform::GbkText("TQVRichEdit:: 非法填充字数定义!")},
      // Keys this edition does not hold give the empty text.
      {"noempty", 0, ""},
      {"noempty", 1, ""},
      {"ed19", 0, ""},
      {"lv04", 0, ""},
      {"cm01", 1, ""},
      {"nosuchkey", 0, ""},
      // Any other language: the unknown-code text, Traditional included.
      {"ed02", 2, "unknown message code:ed02"},
      {"ed02", -1, "unknown message code:ed02"},
      {"nosuchkey", 7, "unknown message code:nosuchkey"},
      {"", 2, "unknown message code:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetUiText(c.key, c.language), c.text) << c.key << " in language " << c.language;
  }
}

}  // namespace
