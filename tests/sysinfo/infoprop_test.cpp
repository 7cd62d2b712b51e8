#include "sysinfo/infoprop.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoPropTest, SectionsInNameOrderPairsJoinedWithoutATrailingSeparator) {
  TInfoProp prop;
  EXPECT_EQ(prop.ToString(), "");

  prop.sections["B"] = {{"z", "3"}};
  prop.sections["A"] = {{"y", "2"}, {"x", "1"}};
  EXPECT_EQ(prop.ToString(), "[A]\r\nx=1 ;y=2\r\n[B]\r\nz=3\r\n");

  // A section without pairs: its header and an empty line.
  prop.sections["C"];
  EXPECT_EQ(prop.ToString(), "[A]\r\nx=1 ;y=2\r\n[B]\r\nz=3\r\n[C]\r\n\r\n");

  // A section set again replaces the old one whole.
  prop.SetSection("A", {{"w", "0"}});
  prop.SetSection("C", {});
  EXPECT_EQ(prop.ToString(), "[A]\r\nw=0\r\n[B]\r\nz=3\r\n[C]\r\n\r\n");
}

TEST(InfoPropTest, TheSeparatorsAreTheObjects) {
  TInfoProp prop;
  prop.lineSeparator = "\n";
  prop.fieldSeparator = "|";
  prop.sections["S"] = {{"a", "1"}, {"b", ""}};
  EXPECT_EQ(prop.ToString(), "[S]\na=1|b=\n");
}

}  // namespace
