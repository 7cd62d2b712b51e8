/*
 * Tests how TStringList splits text into lines and rebuilds it, case-insensitive lookup, index
 * checks, sorted insertion and change events, and the memo's Lines view. The memo's Lines view
 * differs from TStringList in two ways: its joined text has no final break, and a trailing break
 * leaves an empty last line. Changes made through Lines fire OnChange but leave Modified false.
 */
#include "vcl/strings.h"

#include <gtest/gtest.h>

#include "vcl/stdctrls.h"

namespace {

using namespace vcl;

TEST(StringListTest, TextSplitsAtEveryLineBreakAndEndsEachLine) {
  TStringList list;
  // "\r\n", "\n" and a lone "\r" each end a line, and a final break adds no empty line, so there
  // are four lines; Text writes each line followed by "\r\n".
  list.SetText("a\r\nb\nc\rd\r\n");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Strings(3), "d");
  EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
  // Two breaks with nothing before them give two empty lines.
  list.SetText("\r\n\r\n");
  EXPECT_EQ(list.Count(), 2);
  list.SetText("");
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, IndexOfIgnoresAsciiCaseOnlyAndBadIndexesRaise) {
  TStringList list;
  list.Add("Beijing");
  list.Add("\xB0\x61");
  EXPECT_EQ(list.IndexOf("BEIJING"), 0);
  // The second byte of a double-byte character is not case-folded, so only the exact bytes match.
  EXPECT_EQ(list.IndexOf("\xB0\x41"), -1);
  EXPECT_EQ(list.IndexOf("\xB0\x61"), 1);
  EXPECT_THROW(list.Strings(-1), EListError);
  EXPECT_THROW(list.SetStrings(2, "x"), EListError);
  EXPECT_THROW(list.Delete(2), EListError);
  try {
    list.Strings(5);
  } catch (const EListError& e) {
    // The message carries the index that was asked for.
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
}

TEST(StringListTest, SortedInsertsInOrderAndChangesReportOncePerBracket) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&changes](TObject*) { ++changes; };
  list.SetSorted(true);
  list.BeginUpdate();
  for (const char* text : {"b", "A", "a", "C"}) list.Add(text);
  list.EndUpdate();
  // The four Adds inside the BeginUpdate/EndUpdate bracket report a single change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.Text(), "A\r\na\r\nb\r\nC\r\n");  // equal texts keep their order
  // A sorted list refuses an insert at a chosen position.
  EXPECT_THROW(list.Insert(0, "x"), EListError);
  list.Clear();
  EXPECT_EQ(changes, 2);
}

TEST(MemoLinesTest, TheTextJoinsTheLinesWithoutAFinalBreak) {
  TMemo memo(nullptr);
  int changes = 0;
  memo.OnChange = [&changes](TObject*) { ++changes; };
  memo.Lines()->SetStrings(0, "built");  // an empty memo's one line
  EXPECT_EQ(memo.Text(), "built");
  memo.Lines()->Add("second");
  memo.Lines()->Insert(0, "first");
  EXPECT_EQ(memo.Text(), "first\r\nbuilt\r\nsecond");
  EXPECT_EQ(memo.Lines()->Text(), "first\r\nbuilt\r\nsecond\r\n");
  memo.Lines()->SetStrings(1, "middle");
  memo.Lines()->Delete(2);
  EXPECT_EQ(memo.Text(), "first\r\nmiddle");
  // One change for each of SetStrings, Add, Insert, SetStrings and Delete.
  EXPECT_EQ(changes, 5);
  EXPECT_FALSE(memo.Modified());
  EXPECT_THROW(memo.Lines()->SetStrings(2, "x"), EListError);
  memo.Lines()->Clear();
  EXPECT_EQ(memo.Lines()->Count(), 0);
  // Unlike TStringList, the memo keeps the empty line that follows a final break.
  memo.SetText("a\r\n");
  EXPECT_EQ(memo.Lines()->Count(), 2);  // the empty line after the break
}

TEST(MemoLinesTest, TheLastLineIsTheTextAfterTheLastBreak) {
  TMemo memo(nullptr);
  const struct {
    const char* text;
    const char* last;
  } cases[] = {{"", ""}, {"one", "one"}, {"a\r\nbc", "bc"}, {"a\r\n", ""}, {"a\rb", "b"}, {"a\nb\r", ""}};
  for (const auto& c : cases) {
    memo.SetText(c.text);
    EXPECT_EQ(memo.LastLine(), c.last) << c.text;
    // Empty text can leave no lines, so the cross-check runs only when a line exists.
    if (memo.Lines()->Count() > 0) {
      EXPECT_EQ(memo.LastLine(), memo.Lines()->Strings(memo.Lines()->Count() - 1));
    }
  }
}

}  // namespace
