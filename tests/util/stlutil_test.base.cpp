// STLUtil behaviour of the current edition: line breaks survive a write and a read.
#include <gtest/gtest.h>

#include "util/stlutil.h"

namespace {

using STLUtil::RecordList;
using STLUtil::StringList;

TEST(STLUtilBaseTest, LineBreaksSurviveWritingAndReading) {
  const std::string element = "a\r\nb\nc\rd";
  const StringList lists[] = {{element}, {"x", element}, {element, "\r\n", "\n\n\r"}};
  for (const StringList& list : lists) {
    const std::string text = STLUtil::ToString(list, "\r\n", true);
    StringList back;
    STLUtil::ParseString(text, "\r\n", back);
    back.pop_back();  // the piece after the trailing separator
    EXPECT_EQ(back, list);
  }

  const RecordList records = {{{"A", element}, {"B", "\r\n"}}, {{"A", "\n"}}};
  const std::string text = STLUtil::ToString(records, " ;", "\r\n");
  EXPECT_EQ(text, "A=a<+Rx7Ytsc/>b<+Nx7Ytsc/>c\rd ;B=<+Rx7Ytsc/>\r\nA=<+Nx7Ytsc/>\r\n");
  RecordList back;
  STLUtil::ParseString(text, back, " ;", "\r\n");
  EXPECT_EQ(back, records);
}

}  // namespace
