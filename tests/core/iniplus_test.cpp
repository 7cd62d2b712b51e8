#include "core/iniplus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using IniPlusRecord = TIniPlus::Record;
using IniPlusRecords = TIniPlus::RecordList;
using IniPlusSections = std::map<std::string, IniPlusRecords>;

const std::string kCr = "<+Rx7Ytsc/>";
const std::string kLf = "<+Nx7Ytsc/>";

IniPlusSections IniPlusSectionsOf(TIniPlus& ini) {
  IniPlusSections sections;
  for (const std::string& name : ini.ListSectionName()) sections[name] = ini[name];
  return sections;
}

IniPlusSections LoadIniPlus(const std::string& text, bool replaceRet = false) {
  TIniPlus ini;
  ini.PutField("OLD", "k", "v", 0);
  ini.LoadStream(text, replaceRet);
  return IniPlusSectionsOf(ini);
}

TEST(TIniPlusTest, LoadStreamSectionsAndRecords) {
  struct Case {
    std::string text;
    IniPlusSections sections;
  };
  const Case cases[] = {
    {"", {}},
    {"[A]\r\nk=1 ;\r\n[B]", {{"A", {{{"k", "1"}}}}}},
    {"[A]\r\n[B]\r\nk=1 ;", {{"A", {}}, {"B", {{{"k", "1"}}}}}},
    // Records under no name wait for the next named header.
    {"x=1 ;\r\n[A]\r\ny=2 ;", {{"A", {{{"x", "1"}}, {{"y", "2"}}}}}},
    {"[]\r\nx=1 ;\r\n[A]", {{"A", {{{"x", "1"}}}}}},
    {"[A]\r\nx=1 ;\r\n[]\r\ny=2 ;", {{"A", {{{"x", "1"}}}}}},
    // A repeated header replaces; a last one without records leaves the earlier section.
    {"[A]\r\nk=1 ;\r\n[A]\r\nk=2 ;", {{"A", {{{"k", "2"}}}}}},
    {"[A]\r\nk=1 ;\r\n[A]\r\n[B]\r\nj=1 ;", {{"A", {}}, {"B", {{{"j", "1"}}}}}},
    {"[A]\r\nk=1 ;\r\n[A]", {{"A", {{{"k", "1"}}}}}},
    // Names are not trimmed; a line is trimmed of blanks before it is looked at.
    {"[ A ]\r\n  [B]  \r\nk=1 ;", {{" A ", {}}, {"B", {{{"k", "1"}}}}}},
    {"[A]\r\nk=1 ;k=2 ;\r\na=b=c ;\r\nk=1\r\nhello\r\n ;\r\n#k=3 ;\r\n;k=4\r\n\r\n",
     {{"A", {{{"k", "2"}}, {{"a", "b=c"}}, {{"k", "1"}}, {}}}}},
    // Pieces without "=" or starting with ';' or '#' are no fields; nothing is trimmed.
    {"[A]\r\nx ;#y=1 ;;z=2 ; k = v ;=e ;", {{"A", {{{" k ", " v"}, {"", "e"}}}}}},
    // The whole text loses NUL, TAB, CR, LF and blanks at both ends.
    {std::string(1, '\0') + " \t\r\n[A]\r\nk= v ;\r\n \t" + std::string(1, '\0'), {{"A", {{{"k", " v"}}}}}},
    {"[A]\r\nN=x" + kCr + "y ;\r\n[" + kCr + "]\r\nk=1 ;",
     {{"A", {{{"N", "x\r\ny"}}}}, {"\r\n", {{{"k", "1"}}}}}},
    // Byte order of names: GBK after ASCII.
    {"[\xD6\xD0]\r\nk=1 ;\r\n[Z]\r\nk=2 ;", {{"Z", {{{"k", "2"}}}}, {"\xD6\xD0", {{{"k", "1"}}}}}},
#if QV_EDITION_V1
    // The earlier edition cuts lines at CR LF only and knows one token.
    {"[A]\nk=1 ;\n", {}},
    {"[A]\r\nN=x" + kLf + "y\nz ;", {{"A", {{{"N", "x" + kLf + "y\nz"}}}}}},
#else
    {"[A]\nk=1 ;\nj=2 ;\n", {{"A", {{{"k", "1"}}, {{"j", "2"}}}}}},
    {"[A]\r\nN=x" + kLf + "y\rz ;", {{"A", {{{"N", "x\ny\rz"}}}}}},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(LoadIniPlus(c.text), c.sections) << testing::PrintToString(c.text);
}

TEST(TIniPlusTest, LoadStreamWithReplaceRetKeepsRawBreaksInValues) {
  const std::string raw = "[A]\r\nk=x\r\ny ;\r\n[B]";
  EXPECT_EQ(LoadIniPlus(raw, true), (IniPlusSections{{"A", {{{"k", "x\r\ny"}}}}}));
  EXPECT_EQ(LoadIniPlus(raw, false), (IniPlusSections{{"A", {{{"k", "x"}}, {}}}}));
}

TEST(TIniPlusTest, ReplaceRetChar) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
    {"", ""},
    // Breaks after a header, after a record and before a header stay.
    {"[A]\r\nk=1 ;\r\nx\r\n[B]", "[A]\r\nk=1 ;\r\nx\r\n[B]"},
    {"[A]\r\nk=a\r\nb ;\r\n", "[A]\r\nk=a" + kCr + "b ;\r\n"},
    {"[A]\r\nk=a\rzzz ;", "[A]\r\nk=a" + kCr + "zzz ;"},
#if QV_EDITION_V1
    // A CR needs three bytes on either side; lone LFs stay; the last byte skips blanks.
    {"k=a\rz ;", "k=a" + kCr + "z ;"},
    {"ab\r\ncdef", "ab\r\ncdef"},
    {"abcd\r\ne", "abcd\r\ne"},
    {"[A]\r\nk=a\nb ;", "[A]\r\nk=a\nb ;"},
    {"[A]  \r\nk=1 ;", "[A]  \r\nk=1 ;"},
    {"k=a\r\n\r\nb ;", "k=a" + kCr + kCr + "b ;"},
#else
    {"k=a\rz ;", "k=a" + kCr + "z ;"},
    {"\r\nk=1", kCr + "k=1"},
    {"[A]\r\nk=a\nb ;", "[A]\r\nk=a" + kLf + "b ;"},
    {"k=a\n", "k=a" + kLf},
    // Blanks count as the last byte: a blank after ']' lets the break go.
    {"[A] \r\nk=1 ;", "[A] " + kCr + "k=1 ;"},
    {"]\r\n\r\n", "]\r\n\r\n"},
#endif
  };
  for (const Case& c : cases) {
#if QV_EDITION_V1
    EXPECT_EQ(TIniPlus::ReplaceRetChar(c.text, kCr), c.expected) << testing::PrintToString(c.text);
#else
    EXPECT_EQ(TIniPlus::ReplaceRetChar(c.text, kCr, kLf), c.expected) << testing::PrintToString(c.text);
#endif
  }
}

TEST(TIniPlusTest, ToStreamWritesSectionsAndKeysInByteOrder) {
  TIniPlus ini;
  ini["ACC"] = {{{"NAME", "x\r\ny"}, {"AMT", "1.00"}}, {{"AMT", "2.50"}}};
  ini["\xD6\xD0"] = {{{"B", "2"}, {"A", "1"}}};
  ini["EMPTY"];
  EXPECT_EQ(ini.ToStream(), "[ACC]\r\nAMT=1.00 ;NAME=x" + kCr +
                                "y ;\r\nAMT=2.50 ;\r\n"
                                "[EMPTY]\r\n"
                                "[\xD6\xD0]\r\nA=1 ;B=2 ;\r\n");
  EXPECT_EQ(TIniPlus().ToStream(), "");
}

TEST(TIniPlusTest, RecordWriterTokensAndTrailingSeparator) {
  const TIniPlus ini;
  const IniPlusRecord breaks = {{"V", "a\rb\nc\r\nd"}};
#if QV_EDITION_V1
  EXPECT_EQ(ini.ToString(breaks, " ;", false), "V=a" + kCr + "b" + kCr + "c" + kCr + "d");
#else
  EXPECT_EQ(ini.ToString(breaks, " ;", false), "V=a" + kCr + "b" + kLf + "c" + kCr + "d");
#endif
  EXPECT_EQ(ini.ToString(IniPlusRecord{{"A", "1"}, {"B", ""}}, "|", true), "A=1|B=|");
  EXPECT_EQ(ini.ToString(IniPlusRecord{}, " ;", true), " ;");
  EXPECT_EQ(ini.ToString(IniPlusRecord{}, " ;", false), "");
  EXPECT_EQ(ini.ToString(IniPlusRecords{{{"A", "1"}}, {}}, " ;", "\r\n"), "A=1 ;\r\n ;\r\n");
}

// Write, read, write: the text comes back byte for byte, also for what the object itself
// cannot keep (a lone CR or LF in a value, which read back as CR LF in the earlier edition).
TEST(TIniPlusTest, WriteReadWriteGivesTheSameText) {
  TIniPlus ini;
  ini["REQX"] = {{{"AMT", "1.00"}, {"MEMO", "a=b;c\r\nd"}, {"NAME", "\xD6\xD0\xCE\xC4"}}, {{"EMPTY", ""}}};
  ini["EMPTYSECTION"];
  ini["LIST"] = {{{"CR", "x\ry"}, {"LF", "x\ny"}}, {{"K", "[v]"}}};
  const std::string first = ini.ToStream();
  TIniPlus reread;
  reread.LoadStream(first, false);
  EXPECT_EQ(reread.ToStream(), first);
  EXPECT_TRUE(reread.IsSectionExist("EMPTYSECTION"));
}

TEST(TIniPlusTest, AccessorsThatInsertAnEmptySection) {
  TIniPlus ini;
  EXPECT_FALSE(ini.IsSectionExist("A"));
  EXPECT_EQ(ini.size(), 0);
  EXPECT_EQ(ini.GetField("A", "k", 0), "");
  EXPECT_TRUE(ini.IsSectionExist("A"));
  EXPECT_EQ(ini.ToStream(), "[A]\r\n");

  IniPlusRecord out = {{"keep", "1"}};
  ini.GetProperty(out, "B", 0);
  EXPECT_EQ(ini.GetSectionSize("C"), 0);
  ini["D"];
  EXPECT_EQ(ini.ListSectionName(), (TIniPlus::StringList{"A", "B", "C", "D"}));
  EXPECT_EQ(out, (IniPlusRecord{{"keep", "1"}}));
}

TEST(TIniPlusTest, FieldAndRecordAccess) {
  TIniPlus ini;
  ini.PutField("A", "k", "1", 5);  // a missing section gets the one record
  ini.PutField("A", "k", "2", 7);  // out of range appends
  ini.PutField("A", "j", "3", 0);
  ini.PutField("A", "n", "4", -1);
  EXPECT_EQ(ini["A"], (IniPlusRecords{{{"j", "3"}, {"k", "1"}}, {{"k", "2"}}, {{"n", "4"}}}));
  EXPECT_EQ(ini.GetField("A", "k", 1), "2");
  EXPECT_EQ(ini.GetField("A", "x", 1), "");
  EXPECT_EQ(ini.GetField("A", "k", 3), "");
  EXPECT_EQ(ini.GetField("A", "k", -1), "");

  IniPlusRecord out = {{"j", "old"}, {"keep", "1"}};
  ini.GetProperty(out, "A", 0);
  EXPECT_EQ(out, (IniPlusRecord{{"j", "3"}, {"k", "1"}, {"keep", "1"}}));
  ini.GetProperty(out, "A", 9);
  EXPECT_EQ(out.size(), 3u);

  ini.PutProperty("A", {{"r", "0"}}, 0);
  ini.PutProperty("A", {{"r", "9"}}, -1);
  ini.PutProperty("B", {{"b", "1"}}, 3);
  EXPECT_EQ(ini["A"], (IniPlusRecords{{{"r", "0"}}, {{"k", "2"}}, {{"n", "4"}}, {{"r", "9"}}}));
  EXPECT_EQ(ini["B"], (IniPlusRecords{{{"b", "1"}}}));

  ini.SetVecProperty("B", {});
  ini.SetVecProperty("C", {{{"c", "1"}}});
  EXPECT_EQ(ini.GetSectionSize("B"), 0);
  EXPECT_EQ(ini["C"], (IniPlusRecords{{{"c", "1"}}}));
  EXPECT_EQ(ini.size(), 3);
}

#if QV_EDITION_V1
TEST(TIniPlusTest, ClearDropsEverySection) {
  TIniPlus ini;
  ini.PutField("A", "k", "1", 0);
  ini.Clear();
  EXPECT_EQ(ini.size(), 0);
  EXPECT_EQ(ini.ToStream(), "");
}
#else
TEST(TIniPlusTest, AddAppendsRecordsAndAddingItselfAppendsACopy) {
  TIniPlus ini;
  ini.PutField("A", "k", "1", 0);
  TIniPlus other;
  other.PutField("A", "k", "2", 0);
  other.PutField("B", "j", "1", 0);
  other["C"];
  ini.Add(other);
  EXPECT_EQ(IniPlusSectionsOf(ini),
            (IniPlusSections{{"A", {{{"k", "1"}}, {{"k", "2"}}}}, {"B", {{{"j", "1"}}}}, {"C", {}}}));

  ini.Add(ini);
  EXPECT_EQ(ini.GetSectionSize("A"), 4);
  EXPECT_EQ(ini.GetField("A", "k", 3), "2");
  EXPECT_EQ(ini.GetSectionSize("B"), 2);
}
#endif

TEST(TIniPlusTest, ParseStringSplitsEveryPiece) {
  TIniPlus::StringList pieces = {"old"};
  TIniPlus::ParseString("a ;b ;", " ;", pieces);
  EXPECT_EQ(pieces, (TIniPlus::StringList{"a", "b", ""}));
  TIniPlus::ParseString("", " ;", pieces);
  EXPECT_EQ(pieces, (TIniPlus::StringList{""}));
  TIniPlus::ParseString("a\nb\r\nc", "\r\n", pieces);
  EXPECT_EQ(pieces, (TIniPlus::StringList{"a\nb", "c"}));

  IniPlusRecord record = {{"old", "1"}};
  TIniPlus::ParseString("a=1|b|#c=1|a=2", record, "|");
  EXPECT_EQ(record, (IniPlusRecord{{"a", "2"}}));
}

// The readers take a text that is an element of their own output.
TEST(TIniPlusTest, ReadersTakeTheirTextFromTheirOwnOutput) {
  TIniPlus::StringList pieces = {"the first piece;the second piece"};
  TIniPlus::ParseString(pieces[0], ";", pieces);
  EXPECT_EQ(pieces, (TIniPlus::StringList{"the first piece", "the second piece"}));

  IniPlusRecord record = {{"TEXT", "alpha=the first value ;beta=the second value"}};
  TIniPlus::ParseString(record["TEXT"], record, " ;");
  EXPECT_EQ(record, (IniPlusRecord{{"alpha", "the first value"}, {"beta", "the second value"}}));

  TIniPlus ini;
  ini["OLD"] = {{{"TEXT", "[SECTION]\r\nalpha=the first value ;\r\n"}}};
  ini.LoadStream(ini["OLD"][0]["TEXT"], false);
  EXPECT_EQ(IniPlusSectionsOf(ini), (IniPlusSections{{"SECTION", {{{"alpha", "the first value"}}}}}));
}

}  // namespace
