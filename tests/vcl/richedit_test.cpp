#include "vcl/richedit.h"

#include <gtest/gtest.h>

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

}  // namespace
