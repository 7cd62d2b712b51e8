#include "vcl/richedit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vcl;

// Inserts at the caret, which stays after what was inserted, as the rich edit's Add does.
void Insert(TRichEdit& edit, const char* text) { edit.SetSelText(text); }

TCharAttributes At(TRichEdit& edit, int position) {
  edit.SetSelStart(position);
  edit.SetSelLength(1);
  const TCharAttributes attributes = edit.SelectionAttributes();
  edit.SetSelStart(static_cast<int>(edit.Text().size()));
  return attributes;
}

TEST(RichEditTest, InsertedTextTakesTheAttributesSetAtTheCaret) {
  TRichEdit edit(nullptr);
  edit.Font()->SetName("Song");
  edit.Font()->SetSize(9);
  Insert(edit, "Dear ");
  edit.SelAttributes()->SetStyle(fsBold);
  edit.SelAttributes()->SetColor(clRed);
  Insert(edit, "Name");
  edit.SelAttributes()->Assign(edit.Font());  // back to the control's font
  Insert(edit, ",\r\n");
  EXPECT_EQ(edit.Text(), "Dear Name,\r\n");
  EXPECT_EQ(At(edit, 0).style, 0);
  EXPECT_EQ(At(edit, 0).name, "Song");
  EXPECT_EQ(At(edit, 5).style, fsBold);
  EXPECT_EQ(At(edit, 8).color, clRed);
  EXPECT_EQ(At(edit, 9).style, 0);
  EXPECT_EQ(At(edit, 9).size, 9);

  // A selection's attributes change only the selected characters.
  edit.SetSelStart(0);
  edit.SetSelLength(4);
  edit.SelAttributes()->SetSize(14);
  EXPECT_EQ(edit.SelAttributes()->Size(), 14);
  EXPECT_EQ(At(edit, 4).size, 9);
  EXPECT_EQ(edit.SelAttributes()->Height(), 12);  // 9 points at 96 pixels per inch
}

TEST(RichEditTest, AlignmentBelongsToTheCaretsParagraph) {
  TRichEdit edit(nullptr);
  Insert(edit, "first\r\n");
  edit.Paragraph()->SetAlignment(taCenter);  // the new, empty paragraph
  Insert(edit, "second");
  EXPECT_EQ(edit.SelStart(), 13);
  edit.SetSelStart(2);
  EXPECT_EQ(edit.Paragraph()->Alignment(), taLeftJustify);
  edit.SetSelStart(10);
  EXPECT_EQ(edit.Paragraph()->Alignment(), taCenter);
  edit.SetSelStart(0);
  edit.Paragraph()->SetAlignment(taRightJustify);
  edit.SetSelStart(10);
  EXPECT_EQ(edit.Paragraph()->Alignment(), taCenter);
  EXPECT_EQ(edit.Lines()->Count(), 2);
  EXPECT_EQ(edit.Lines()->Strings(1), "second");
  edit.SetText("plain");
  EXPECT_EQ(At(edit, 0).alignment, taLeftJustify);
}

// '1' for each bold byte of the text, '0' for the others.
std::string BoldBytes(TRichEdit& edit) {
  std::string bold;
  for (size_t i = 0; i < edit.Text().size(); ++i)
    bold += (At(edit, static_cast<int>(i)).style & fsBold) != 0 ? '1' : '0';
  return bold;
}

TEST(RichEditTest, ReplacingInsideTheTextKeepsTheAttributesAroundIt) {
  TRichEdit edit(nullptr);
  Insert(edit, "aa");
  edit.SelAttributes()->SetStyle(fsBold);
  Insert(edit, "BB");
  edit.SelAttributes()->SetStyle(0);
  Insert(edit, "cc");
  const struct {
    int start, length;
    std::string text;
    std::string after;
    std::string bold;
  } cases[] = {
      {2, 0, "xyz", "aaxyzBBcc", "000001100"},  // the caret after 'a' takes its attributes
      {2, 3, "q", "aaqBBcc", "0001100"},
      {1, 0, std::string(5000, 'x'), "a" + std::string(5000, 'x') + "aqBBcc",
       std::string(5003, '0') + "1100"},
      {0, 5003, "", "BBcc", "1100"},
  };
  for (const auto& c : cases) {
    edit.SetSelStart(c.start);
    edit.SetSelLength(c.length);
    Insert(edit, c.text.c_str());
    EXPECT_EQ(edit.Text(), c.after) << c.start;
    EXPECT_EQ(BoldBytes(edit), c.bold) << c.start;
  }
}

// Texts of several blocks of attributes, changed in the middle by odd amounts either way, keep
// every byte's attributes where its byte goes.
TEST(RichEditTest, LongTextsKeepEachBytesAttributesThroughChangesInTheMiddle) {
  TRichEdit edit(nullptr);
  std::string bold;  // the expected bold bytes, as BoldBytes
  // Inserts count bytes at the caret at start, bold or not; over a selection, the text inserted
  // takes the attributes of the byte before it.
  const auto change = [&](int start, int length, size_t count, bool isBold) {
    edit.SetSelStart(start);
    if (length == 0) {
      edit.SelAttributes()->SetStyle(isBold ? fsBold : 0);
    } else {
      edit.SetSelLength(length);
      isBold = bold[static_cast<size_t>(start) - 1] == '1';
    }
    edit.SetSelText(std::string(count, 'x'));
    bold.replace(static_cast<size_t>(start), static_cast<size_t>(length), count, isBold ? '1' : '0');
  };
  for (int run = 0; run < 1500; ++run) change(static_cast<int>(bold.size()), 0, 7 + run % 5, run % 2 == 0);
  const struct {
    int start, length;
    size_t count;
    bool bold;
  } changes[] = {
      {3, 0, 5000, true},        // every later byte moves up past a block's end
      {17, 4100, 0, false},      // and back down
      {9001, 1, 3, false},       // a few bytes in a late block
      {2, 12000, 4097, true},    // most of the text for a block and one more
      {100, 0, 1, false},
  };
  for (const auto& c : changes) {
    change(c.start, c.length, c.count, c.bold);
    ASSERT_EQ(edit.Text().size(), bold.size());
    std::string actual;
    for (int i = 0; i < static_cast<int>(bold.size()); ++i) {
      actual += (edit.AttributesAt(i).style & fsBold) != 0 ? '1' : '0';
    }
    EXPECT_EQ(actual, bold) << c.start;
  }
}

}  // namespace
