/*
 * Tests the .reg text layer. WriteRegText renders a RegKey tree in REGEDIT4 export form, and
 * ParseRegText reads such text back or reports the failing line and a message. Names compare
 * without letter case, while Big5 double-byte characters stay whole even where their trail byte
 * equals '\' or a letter.
 */
#include "platform/regfile.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Big5 許 (B3 5C) and 功 (A5 5C) end in the byte of '\'.
const std::string kXu = "\xB3\x5C";
const std::string kGong = "\xA5\x5C";

std::string Text(std::string_view body) { return "REGEDIT4\r\n\r\n" + std::string(body); }

RegKey Parse(std::string_view text) {
  RegKey top;
  RegParseError error;
  EXPECT_TRUE(ParseRegText(text, top, error)) << "line " << error.line << ": " << error.message;
  return top;
}

// Follows path one Find at a time from top and returns nullptr as soon as a part is missing.
const RegKey* At(const RegKey& top, std::initializer_list<std::string_view> path) {
  const RegKey* key = &top;
  for (std::string_view part : path) {
    if (key == nullptr) return nullptr;
    key = key->Find(part);
  }
  return key;
}

TEST(RegFileTest, WritesTheExportForm) {
  RegKey top;
  RegKey& app = top.Add("HKEY_LOCAL_MACHINE").Add("SOFTWARE").Add("XQB");
  // REG_SZ data keeps its terminating NUL. A value ending in that NUL is written as a quoted
  // string with '\' and '"' escaped, while one without it (NoNul) is written as hex(1).
  app.SetValue({"InstallPath", REG_SZ, std::string("C:\\App\\\0", 8)});
  app.SetValue({"Say", REG_SZ, std::string("\"hi\"\0", 5)});
  app.SetValue({"Count", REG_DWORD, std::string("\x0a\0\0\0", 4)});
  app.SetValue({"", REG_SZ, std::string("default\0", 8)});
  app.SetValue({"Raw", REG_BINARY, "\x01\xff"});
  app.SetValue({"NoNul", REG_SZ, "ab"});
  // In the expected text, HKEY_LOCAL_MACHINE has no values and gets no section, SOFTWARE gets an
  // empty one, and the empty value name is written as @.
  EXPECT_EQ(WriteRegText(top), Text("[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
                                    "\r\n"
                                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\XQB]\r\n"
                                    "\"InstallPath\"=\"C:\\\\App\\\\\"\r\n"
                                    "\"Say\"=\"\\\"hi\\\"\"\r\n"
                                    "\"Count\"=dword:0000000a\r\n"
                                    "@=\"default\"\r\n"
                                    "\"Raw\"=hex:01,ff\r\n"
                                    "\"NoNul\"=hex(1):61,62\r\n"
                                    "\r\n"));
}

TEST(RegFileTest, WhatIsWrittenReadsBackTheSame) {
  RegKey top;
  RegKey& key = top.Add("HKEY_CURRENT_USER").Add("Soft" + kXu).Add("k");
  // Each value below tests an edge of the written form: a Big5 trail byte '\' before escaped
  // quotes, line breaks, an inner NUL, a lone lead byte, a short dword, multi strings, and empty
  // and long binary. Writing and then parsing must give back identical bytes.
  key.SetValue({"path" + kXu, REG_SZ, "C:\\" + kGong + "\\\"q\"" + std::string(1, '\0')});
  key.SetValue({"lines", REG_SZ, std::string("a\r\nb\0", 6)});
  key.SetValue({"inner nul", REG_SZ, std::string("a\0b\0", 4)});
  key.SetValue({"lone lead", REG_SZ, std::string("a\xB3\0", 3)});
  key.SetValue({"short dword", REG_DWORD, "\x01\x02"});
  key.SetValue({"multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)});
  key.SetValue({"empty", REG_BINARY, ""});
  key.SetValue({"long", REG_BINARY, std::string(300, '\x5c')});
  top.Add("HKEY_CURRENT_USER").Add("Empty key");
  top.Find("HKEY_CURRENT_USER")->SetValue({"on the root", REG_SZ, std::string("r\0", 2)});

  const std::string text = WriteRegText(top);
  const RegKey back = Parse(text);
  EXPECT_EQ(WriteRegText(back), text);
  // The lookup uses other letter case, which Find must still match.
  const RegKey* k = At(back, {"HKEY_CURRENT_USER", "soft" + kXu, "K"});
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->values().size(), key.values().size());
  for (size_t i = 0; i < key.values().size(); ++i) {
    EXPECT_EQ(k->values()[i].name, key.values()[i].name);
    EXPECT_EQ(k->values()[i].type, key.values()[i].type) << key.values()[i].name;
    EXPECT_EQ(k->values()[i].data, key.values()[i].data) << key.values()[i].name;
  }
  EXPECT_NE(At(back, {"HKEY_CURRENT_USER", "EMPTY KEY"}), nullptr);
}

TEST(RegFileTest, ReadsWhatOtherWritersProduce) {
  // Hand-written text: a comment line, the version 5 header, a lower-case root, spaces around '='
  // and ',', and a hex line continued with '\'.
  const RegKey top = Parse(
      "; written by hand\n"
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "[hkey_local_machine\\A\\B]\n"
      "  \"x\" = dword:1F\n"
      "\"bin\"=hex:00,01,\\\n"
      "  02 , 03\n"
      "\"X\"=\"later one wins\"\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\a]\n"
      "@=\"\"\n");
  const RegKey* b = At(top, {"HKEY_LOCAL_MACHINE", "A", "B"});
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->values().size(), 2u);
  // The later "X" replaced the first value in place: the first spelling and position are kept, and
  // the type and data come from the later line.
  EXPECT_EQ(b->values()[0].name, "x");
  EXPECT_EQ(b->values()[0].type, REG_SZ);
  EXPECT_EQ(b->values()[0].data, std::string("later one wins\0", 15));
  EXPECT_EQ(b->values()[1].data, std::string("\0\1\2\3", 4));
  // An empty quoted string still stores one NUL.
  EXPECT_EQ(At(top, {"HKEY_LOCAL_MACHINE", "A"})->FindValue("")->data, std::string(1, '\0'));
  EXPECT_EQ(Parse("").SubkeyCount(), 0u);
}

TEST(RegFileTest, NamesTheLineItCannotRead) {
  struct Case {
    std::string text;
    size_t line;
    std::string says;
  };
  const Case cases[] = {
      {"[HKEY_LOCAL_MACHINE\\A]\r\n", 1, "REGEDIT4"},
      {"\xFF\xFER\0E\0", 1, "UTF-16"},
      {Text("[HKEY_LOCAL_MACHINE\\A\r\n"), 3, "']'"},
      {Text("[HKEY_NOWHERE\\A]\r\n"), 3, "unknown root"},
      {Text("[HKEY_LOCAL_MACHINE\\A\\..\\B]\r\n"), 3, "not valid"},
      {Text("[HKEY_LOCAL_MACHINE\\A\\\\B]\r\n"), 3, "not valid"},
      {Text("[-HKEY_LOCAL_MACHINE\\A]\r\n"), 3, "deleting"},
      {Text("\"x\"=\"y\"\r\n"), 3, "before the first key"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=\"open\r\n"), 4, "closing"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=\"a\\qb\"\r\n"), 4, "follow a '\\'"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=\"y\" z\r\n"), 4, "follows"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=dword:123456789\r\n"), 4, "dword"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=hex:1,2\r\n"), 4, "two-digit"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=hex:01,\r\n"), 4, "ends with ','"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=hex:01,\\\r\n"), 4, "past the end"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=hex(zz):01\r\n"), 4, "hex("},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=-\r\n"), 4, "deleting"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"=42\r\n"), 4, "quoted text"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"\"=\"y\"\r\n"), 4, "name"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\n\"x\"\r\n"), 4, "'='"},
      {Text("[HKEY_LOCAL_MACHINE\\A]\r\nstray\r\n"), 4, "a line must be"},
  };
  for (const Case& c : cases) {
    RegKey top;
    RegParseError error;
    EXPECT_FALSE(ParseRegText(c.text, top, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << " -> " << error.message;
  }
}

TEST(RegFileTest, NamesIgnoreLetterCaseButNotDoubleByteCharacters) {
  RegKey top;
  top.Add("Soft");
  // Adding a name in other letter case returns the existing key rather than a second one.
  EXPECT_EQ(&top.Add("SOFT"), top.Find("soft"));
  EXPECT_EQ(top.SubkeyCount(), 1u);
  // Big5 萬 is B8 55: its trail byte is 'U' and must not match 'u'.
  top.Add("\xB8\x55");
  EXPECT_EQ(top.Find("\xB8\x75"), nullptr);
  // The second argument bounds the number of parts. The Big5 name's trail byte is not taken as a
  // separator, so the path has 3 parts and a limit of 2 refuses it.
  EXPECT_EQ(SplitRegPath("a\\" + kXu + "\\b", 3), (std::vector<std::string>{"a", kXu, "b"}));
  EXPECT_EQ(SplitRegPath("a\\" + kXu + "\\b", 2), std::nullopt);
  EXPECT_EQ(SplitRegPath("", 0), std::vector<std::string>{});
  EXPECT_FALSE(IsValidRegKeyName("a\xB3"));
  EXPECT_FALSE(IsValidRegValueName("a\xB3"));
  EXPECT_FALSE(IsValidRegKeyName(std::string(256, 'k')));
  EXPECT_TRUE(IsValidRegKeyName(kXu));
}

}  // namespace
