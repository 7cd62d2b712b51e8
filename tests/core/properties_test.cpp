/*
 * Tests TProperties, a key/value store whose entries come back in key order and which reads
 * "key=value" lines from a text, a single line or a file, and writes them back with Save. Each
 * load replaces what the container held before. A parse failure empties the container, but a file
 * that cannot be opened leaves the entries in place. Save refuses any entry or comment that would
 * not read back the same. EntriesOf gives index order, so every expected list shows that order.
 */
#include "core/properties.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/lasterror.h"
#include "tests/support/readfile.h"
#include "tests/support/tempdir.h"
#include "tests/support/writefile.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Walks indices 0 to GetSize()-1 with GetKey and GetProperty. The result follows the container's
// index order, and the tests show that order is sorted by key, not by insertion.
Entries EntriesOf(const TProperties& p) {
  Entries entries;
  for (int32_t i = 0; i < p.GetSize(); ++i) entries.emplace_back(p.GetKey(i), p.GetProperty(i));
  return entries;
}

using testsupport::ReadFile;
using testsupport::WriteFile;

TEST(TPropertiesTest, LoadFromStreamReadsLines) {
  struct Case {
    std::string text;
    bool ok;
    Entries entries;
  };
  // In the first case the comment "#c" and the blank line are skipped. "c=x=y" splits at its first
  // '=', so c gets "x=y". The line without a break at the end is still read.
  const Case cases[] = {
      {"a=1\r\nb=2\r\n#c\r\n\r\nc=x=y", true, {{"a", "1"}, {"b", "2"}, {"c", "x=y"}}},
      {"a=1\nbad\nc=3", false, {}},       // one bad line empties the container
      {"a=1\nb=2\r\r\n", false, {}},      // only one CR is dropped before LF
      {"a=1\na=2", true, {{"a", "1"}}},   // the first value stays
      {"k = v", true, {{"k ", " v"}}},    // nothing trimmed
      {";x=1", true, {{";x", "1"}}},      // only '#' starts a comment
      {"a=1\n#end", true, {{"a", "1"}}},  // a comment as the last line without a break
      {"=\n=2\nz=", true, {{"", ""}, {"z", ""}}},
      {"\xB0\xA1=gbk\nZ=ascii", true, {{"Z", "ascii"}, {"\xB0\xA1", "gbk"}}},  // unsigned byte order
      {"", true, {}},
      {"\r\n\n", true, {}},
  };
  // Each case starts with "old" already present. The expected lists show that a load drops it
  // whether the load succeeds or fails. A length of -1 reads up to the terminating NUL.
  for (const Case& c : cases) {
    TProperties p;
    p.AddProperty("old", "entry");
    EXPECT_EQ(p.LoadFromStream(c.text.c_str(), -1), c.ok) << c.text;
    EXPECT_EQ(EntriesOf(p), c.entries) << c.text;
  }
}

// The length counts bytes. Six bytes of "a=1\nb=2" are "a=1\nb=", so b is read with an empty
// value.
TEST(TPropertiesTest, LoadFromStreamLengthStopsAtTheTerminator) {
  TProperties p;
  EXPECT_TRUE(p.LoadFromStream("a=1\nb=2", 6));
  EXPECT_EQ(EntriesOf(p), (Entries{{"a", "1"}, {"b", ""}}));
  // The array holds a NUL right after "a=1", so any length larger than 3 still stops there. A
  // length of 0 reads nothing but still clears the old entries.
  const char text[] = "a=1\0b=2";
  EXPECT_TRUE(p.LoadFromStream(text, 100));  // a length past the NUL counts up to it
  EXPECT_EQ(EntriesOf(p), (Entries{{"a", "1"}}));
  EXPECT_TRUE(p.LoadFromStream(text, 0));
  EXPECT_TRUE(p.IsEmpty());
}

// The first check shows that a CR left inside a line, one not followed by LF, makes the line fail.
// In both cases the failure also discards entries added by earlier calls.
TEST(TPropertiesTest, ParseLineFailureEmptiesTheContainer) {
  TProperties p;
  EXPECT_TRUE(p.ParseLine("a=1"));
  EXPECT_FALSE(p.ParseLine("a=1\rb"));
  EXPECT_TRUE(p.IsEmpty());
  EXPECT_TRUE(p.ParseLine("a=1"));
  EXPECT_FALSE(p.ParseLine("no separator"));
  EXPECT_TRUE(p.IsEmpty());
}

// AddProperty refuses a key that is already there and keeps the first value. ModifyProperty
// changes only keys that already exist.
TEST(TPropertiesTest, Accessors) {
  TProperties p;
  EXPECT_TRUE(p.AddProperty("b", "2"));
  EXPECT_TRUE(p.AddProperty("a", "1"));
  EXPECT_TRUE(p.AddProperty("c", "2"));
  EXPECT_FALSE(p.AddProperty("a", "other"));
  EXPECT_EQ(p["a"], "1");
  EXPECT_FALSE(p.ModifyProperty("d", "4"));
  EXPECT_TRUE(p.ModifyProperty("c", "3"));
  EXPECT_EQ(p["absent"], "");
  EXPECT_EQ(p.GetProperty("absent", "def"), "def");
  EXPECT_EQ(p.GetProperty("b", "def"), "2");
  EXPECT_EQ(p.GetSize(), 3);
  EXPECT_FALSE(p.ContainsKey("absent"));

  // IndexOf gives the position in key order. For an absent key it returns GetSize(), here 3, which
  // is one past the last index.
  EXPECT_EQ(p.IndexOf("a"), 0);
  EXPECT_EQ(p.IndexOf("c"), 2);
  EXPECT_EQ(p.IndexOf("absent"), 3);
  EXPECT_EQ(p.GetKey(2), "c");
  // Indices past the end give "". A negative index, whether -1 or -7, falls back to the first
  // entry, here key "a" with value "1".
  EXPECT_EQ(p.GetKey(3), "");
  EXPECT_EQ(p.GetKey(5), "");
  EXPECT_EQ(p.GetKey(-1), "a");
  EXPECT_EQ(p.GetProperty(-7), "1");
  // With a string argument, GetKey searches by value. Only "b" holds "2", because ModifyProperty
  // earlier turned c's value into "3".
  EXPECT_EQ(p.GetKey(std::string("2")), "b");
  EXPECT_EQ(p.GetKey(std::string("9")), "");
  EXPECT_EQ(p.ToString(), "a=1\r\nb=2\r\nc=3\r\n");

  p.RemoveProperty("b");
  p.RemoveProperty("absent");
  EXPECT_EQ(EntriesOf(p), (Entries{{"a", "1"}, {"c", "3"}}));
  p.Clear();
  EXPECT_TRUE(p.IsEmpty());
  // Once the container is empty, the negative-index fallback has no first entry to return, so it
  // gives "".
  EXPECT_EQ(p.GetKey(-1), "");
  EXPECT_EQ(p.GetProperty(0), "");
}

// A non-empty comment is written first as '#' plus the comment text and CR LF. An empty comment
// adds no line, and an empty container writes an empty file.
TEST(TPropertiesTest, SaveWritesCommentAndEntriesInKeyOrder) {
  testsupport::TempDir dir;
  const std::string path = dir.File("app.properties");
  TProperties p;
  p.AddProperty("b", "2");
  p.AddProperty("a", "1");
  ASSERT_TRUE(p.Save(path, "hdr"));
  EXPECT_EQ(ReadFile(path), "#hdr\r\na=1\r\nb=2\r\n");
  ASSERT_TRUE(p.Save(path, ""));
  EXPECT_EQ(ReadFile(path), "a=1\r\nb=2\r\n");
  ASSERT_TRUE(TProperties().Save(path, ""));
  EXPECT_EQ(ReadFile(path), "");
  // Only the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The empty key, the surrounding spaces, the leading ';' and the bytes above 0x7F all survive.
// This is because the reader trims nothing and treats only '#' as a comment mark.
TEST(TPropertiesTest, SaveThenLoadGivesTheSameEntries) {
  testsupport::TempDir dir;
  const std::string path = dir.File("p.txt");
  TProperties p;
  p.AddProperty("", "empty key");
  p.AddProperty(" spaced ", " x=y ");
  p.AddProperty(";semi", "\xD6\xD0\xCE\xC4");
  p.AddProperty("k", "");
  // A lone CR and an '=' inside the comment are accepted here. The next test shows that a LF in
  // the comment is refused.
  ASSERT_TRUE(p.Save(path, "comment with \r and = inside"));
  TProperties loaded;
  // The path is built with a backslash and the name in upper case. The test expects it to open the
  // file saved as p.txt.
  ASSERT_TRUE(loaded.Load(dir.path().string() + "\\P.TXT", false));  // a path text as callers build it
  EXPECT_EQ(EntriesOf(loaded), EntriesOf(p));
}

// Entries that the file form cannot carry would make the next Load fail (losing every entry)
// or read back differently: Save refuses them with false, throwing nothing, and leaves the old
// file as it was.
TEST(TPropertiesTest, SaveRefusesWhatLoadCouldNotReadBack) {
  // The cases are a line break, a CR or a NUL in a value, an '=' or a leading '#' in a key, CR LF
  // in a key, and a LF in the comment. Each must return false, leave an error detail mentioning
  // "nothing was written", and keep the old bytes.
  testsupport::TempDir dir;
  const std::string path = dir.File("p.txt");
  WriteFile(path, "old=1\r\n");
  struct Case {
    std::string key, value, comment;
  };
  const Case cases[] = {
      {"k", "line\nbreak", ""}, {"k", "cr\r", ""},  {"k", std::string("nul\0", 4), ""}, {"a=b", "v", ""},
      {"#k", "v", ""},          {"k\r\n", "v", ""}, {"k", "v", "two\nlines"},
  };
  for (const Case& c : cases) {
    TProperties p;
    p.AddProperty(c.key, c.value);
    EXPECT_FALSE(p.Save(path, c.comment)) << c.key << '=' << c.value;
    EXPECT_THAT(platform::GetLastErrorDetail(), ::testing::HasSubstr("nothing was written"));
    EXPECT_EQ(ReadFile(path), "old=1\r\n");
  }
}

// Both a missing parent folder and a target that is itself a folder make Save fail. The folder
// stays in place.
TEST(TPropertiesTest, SaveReportsAFolderItCannotWriteIn) {
  testsupport::TempDir dir;
  TProperties p;
  p.AddProperty("a", "1");
  EXPECT_FALSE(p.Save(dir.File("missing/p.txt"), ""));
  EXPECT_FALSE(p.Save(dir.path().string(), ""));  // a folder is not replaced
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

// The second argument controls creation. With false, a missing file fails and is not created. A
// folder fails even with true. Neither failure touches the entries.
TEST(TPropertiesTest, LoadFromFile) {
  testsupport::TempDir dir;
  const std::string missing = dir.File("new.properties");
  TProperties p;
  p.AddProperty("keep", "me");
  EXPECT_FALSE(p.Load(missing, false));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(p.Load(dir.path().string(), true));  // a folder
  EXPECT_EQ(p["keep"], "me");                       // failed opens leave the entries

  // With true, a missing file is created with zero bytes, and the container is emptied as if the
  // file were empty.
  EXPECT_TRUE(p.Load(missing, true));
  EXPECT_TRUE(std::filesystem::exists(missing));
  EXPECT_EQ(std::filesystem::file_size(missing), 0u);
  EXPECT_TRUE(p.IsEmpty());

  const std::string withNul = dir.File("nul.properties");
  // The explicit length 14 keeps the embedded NUL and "c=3" in the file. The loader then stops
  // reading at that NUL.
  WriteFile(withNul, std::string("a=1\r\nb=2\0c=3\r\n", 14));
  EXPECT_TRUE(p.Load(withNul, false));
  EXPECT_EQ(EntriesOf(p), (Entries{{"a", "1"}, {"b", "2"}}));  // the text ends at the NUL

  const std::string bad = dir.File("bad.properties");
  WriteFile(bad, "a=1\r\nno separator\r\n");
  // This file opens, but a line without '=' fails the parse, so the entries are lost. A failed
  // open, by contrast, keeps them.
  EXPECT_FALSE(p.Load(bad, true));
  EXPECT_TRUE(p.IsEmpty());
}

}  // namespace
