/*
 * Tests TIni's text format and accessors by loading texts and comparing whole sections. LoadIni
 * seeds a section before loading, so each expected map also shows that LoadFromStream drops
 * earlier content. The cases cover trimming, comment lines, repeated headers and keys, line ends,
 * ToString writing sections in byte order, and which lookups insert an empty section. Tests that
 * use HasSection, AddProperty or the map form of WriteProperty run only when QV_EDITION_V1 is off.
 */
#include "core/ini.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using IniPairs = TIni::PairList;
using IniSections = std::map<std::string, IniPairs>;

// Returns every section with its ordered pairs, keyed by name, so a whole load can be compared in
// one EXPECT_EQ.
IniSections LoadIni(const std::string& text) {
  TIni ini;
  ini.WriteProperty("OLD", "k", "v");
  ini.LoadFromStream(text);
  IniSections sections;
  for (const std::string& name : ini.ListSection()) sections[name] = ini.GetSection(name);
  return sections;
}

TEST(TIniTest, LoadFromStream) {
  struct Case {
    std::string text;
    IniSections sections;
  };
  // Each case gives a text and every section expected; the second case drops a pair written before
  // any header.
  const Case cases[] = {
      {"", {}},
      {"k=v\r\n[A]\r\nx=1", {{"A", {{"x", "1"}}}}},
      {"[ A ]\r\n x = 1 ", {{"A", {{"x", "1"}}}}},
      // Repeated headers merge; a header without lines makes no section.
      {"[A]\r\nx=1\r\n[B]\r\n[A]\r\ny=2", {{"A", {{"x", "1"}, {"y", "2"}}}}},
      {"[A]\r\n\r\n   \r\n", {}},
      {"[A]\nx=1\nx=2\n", {{"A", {{"x", "1"}, {"x", "2"}}}}},
      {"[A]\r\nflag\r\n#x=1\r\n;x=1\r\na = b=c\r\n=v", {{"A", {{"flag", ""}, {"a", "b=c"}, {"", "v"}}}}},
      {"[A]\r\nx=1\r\r\ny=2 \r \r\n", {{"A", {{"x", "1"}, {"y", "2"}}}}},
      // Lines under an empty name are lost.
      {"[]\r\nx=1\r\n[  ]\r\ny=2\r\n[B]\r\nz=3", {{"B", {{"z", "3"}}}}},
      // Values are not unescaped; a TAB is not trimmed; '[' inside a line is data.
      {"[A]\r\nv=a<+Rx7Ytsc/>b\r\n\tt=1\r\nx=[y]",
       {{"A", {{"v", "a<+Rx7Ytsc/>b"}, {"\tt", "1"}, {"x", "[y]"}}}}},
      {"[\xD6\xD0]\r\nk=\xCE\xC4\r\n[Z]\r\nk=z", {{"Z", {{"k", "z"}}}, {"\xD6\xD0", {{"k", "\xCE\xC4"}}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadIni(c.text), c.sections) << testing::PrintToString(c.text);
}

TEST(TIniTest, LineEndsDoNotMatter) {
  const std::string lf = "[B]\nb=2\n[A]\na=1\na=3\n";
  std::string crlf;
  // Rebuilds the text with each LF turned into CR LF.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(LoadIni(lf), LoadIni(crlf));
}

TEST(TIniTest, ToStringWritesSectionsInByteOrderAndPairsAsStored) {
  TIni ini;
  ini.WriteProperty("B", "b", "2");
  ini.WriteProperty("A", "z", "1");
  ini.AddSection("A", {"a = 0", "z=2"});
  // Called only for its side effect: it inserts E, so ToString writes an empty [E] header.
  ini.GetSection("E");
  EXPECT_EQ(ini.ToString(), "[A]\r\nz=1\r\na=0\r\nz=2\r\n[B]\r\nb=2\r\n[E]\r\n");
  EXPECT_EQ(TIni().ToString(), "");
}

TEST(TIniTest, WriteReadWriteGivesTheSameText) {
  TIni ini;
  ini.AddSection("SYS", {"HOST=10.0.0.1", "PORT=443", "HOST=10.0.0.2", "EMPTY=", "URL=https://x/?a=b;c"});
  ini.AddSection("\xD6\xD0\xCE\xC4", {"\xC3\xFB=\xD6\xB5"});
  const std::string first = ini.ToString();
  TIni reread;
  reread.LoadFromStream(first);
  EXPECT_EQ(reread.ToString(), first);
}

TEST(TIniTest, Lookups) {
  TIni ini;
  ini.LoadFromStream("[A]\r\nx=1\r\nx=2\r\ny=1");
  EXPECT_EQ(ini.GetProperty("A", "x"), "1");
  // The map keeps the last of the repeated x, while GetProperty above finds the first.
  EXPECT_EQ(ini["A"], (TIni::StringMap{{"x", "2"}, {"y", "1"}}));
  EXPECT_EQ(ini.ListKey("A"), (TIni::StringList{"x", "x", "y"}));
  // GetKey searches by value: x is the first pair whose value is 1, and no pair has 3.
  EXPECT_EQ(ini.GetKey("A", "1"), "x");
  EXPECT_EQ(ini.GetKey("A", "3"), "");
  EXPECT_TRUE(ini.ContainsKey("A", "y"));
  EXPECT_FALSE(ini.ContainsKey("A", "z"));

  // Lookups that never insert.
  EXPECT_EQ(ini.GetProperty("M", "x"), "");
  EXPECT_EQ(ini.GetKey("M", "1"), "");
  EXPECT_FALSE(ini.ContainsKey("M", "x"));
#if !QV_EDITION_V1
  EXPECT_FALSE(ini.HasSection("M"));
  EXPECT_TRUE(ini.HasSection("A"));
#endif
  // Still one section, so none of the lookups on M inserted it.
  EXPECT_EQ(ini.GetSize(), 1);
  // Lookups that insert an empty section.
  EXPECT_TRUE(ini.GetSection("M1").empty());
  EXPECT_TRUE(ini["M2"].empty());
  EXPECT_TRUE(ini.ListKey("M3").empty());
  EXPECT_EQ(ini.ToString(), "[A]\r\nx=1\r\nx=2\r\ny=1\r\n[M1]\r\n[M2]\r\n[M3]\r\n");
}

TEST(TIniTest, GetSectionNameCountsInByteOrder) {
  TIni ini;
  EXPECT_EQ(ini.GetSectionName(0), "");
  EXPECT_EQ(ini.GetSectionName(-1), "");
  ini.LoadFromStream("[B]\r\nb=1\r\n[A]\r\na=1");
  // A negative index still names the first section once one exists; past the end gives an empty
  // text.
  const std::pair<int32_t, std::string> cases[] = {{-5, "A"}, {0, "A"}, {1, "B"}, {2, ""}, {9, ""}};
  for (const auto& [index, name] : cases) EXPECT_EQ(ini.GetSectionName(index), name) << index;
}

TEST(TIniTest, WriteProperty) {
  TIni ini;
  ini.LoadFromStream("[A]\r\nx=1\r\nx=2");
  // Only the first x is replaced; y is appended and N created.
  ini.WriteProperty("A", "x", "3");
  ini.WriteProperty("A", "y", "4");
  ini.WriteProperty("N", "n", "5");
  EXPECT_EQ(ini.GetSection("A"), (IniPairs{{"x", "3"}, {"x", "2"}, {"y", "4"}}));
  EXPECT_EQ(ini.GetSection("N"), (IniPairs{{"n", "5"}}));
}

#if !QV_EDITION_V1
TEST(TIniTest, WritePropertyOfAMapAndAddProperty) {
  TIni ini;
  ini.LoadFromStream("[A]\r\nz=9\r\n[B]\r\nb=1");
  // The map form replaces A's pairs with the map's in key order; AddProperty appends after B's
  // existing pair, and an empty map still creates its section.
  ini.WriteProperty("A", {{"b", "2"}, {"a", "1"}});
  ini.AddProperty("B", {{"b", "2"}, {"a", "0"}});
  ini.AddProperty("C", {});
  ini.WriteProperty("D", TIni::StringMap{});
  EXPECT_EQ(ini.GetSection("A"), (IniPairs{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(ini.GetSection("B"), (IniPairs{{"b", "1"}, {"a", "0"}, {"b", "2"}}));
  EXPECT_TRUE(ini.HasSection("C"));
  EXPECT_TRUE(ini.HasSection("D"));
}
#endif

TEST(TIniTest, PairsAndPieces) {
  IniPairs pairs = {{"old", "1"}};
  // Each piece is split at its first '=' and both sides are trimmed; a piece without '=' gets an
  // empty value.
  TIni::AddVecPair(pairs, {" k ", "a = b=c ", "=", ""});
  EXPECT_EQ(pairs, (IniPairs{{"old", "1"}, {"k", ""}, {"a", "b=c"}, {"", ""}, {"", ""}}));

  TIni::StringList pieces = {"old"};
  // The output is cleared first, and a trailing separator gives an empty last piece; an empty text
  // gives one empty piece.
  TIni::ParseString("a,b,", pieces, ",");
  EXPECT_EQ(pieces, (TIni::StringList{"a", "b", ""}));
  TIni::ParseString("", pieces, ",");
  EXPECT_EQ(pieces, (TIni::StringList{""}));
  TIni::ParseString("a\r\nb\nc", pieces, "\n");
  EXPECT_EQ(pieces, (TIni::StringList{"a\r", "b", "c"}));

  // Only blanks are stripped: the TAB stays once the blank after it is gone.
  EXPECT_EQ(TIni::Trim("  a b \t "), "a b \t");
  EXPECT_EQ(TIni::TrimLeft("  a "), "a ");
  EXPECT_EQ(TIni::TrimRight("  a "), "  a");
}

TEST(TIniTest, ParseStringTakesItsTextFromItsOwnOutput) {
  TIni::StringList pieces = {"the first piece;the second piece"};
  // The text is an element of the output vector, so ParseString must finish reading it before it
  // clears that vector.
  TIni::ParseString(pieces[0], pieces, ";");
  EXPECT_EQ(pieces, (TIni::StringList{"the first piece", "the second piece"}));
}

}  // namespace
