// The rich edit's markup: Add over a string map (both editions), SetAttributes and its errors.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "components/msgpool.h"
#include "components/qvrichedit.h"
#include "vcl/graphics.h"
#include "vcl/sysutils.h"

namespace {

using MarkupRecord = std::map<std::string, std::string>;

// The runs of bold bytes of the edit's text, joined by '|'.
std::string BoldRuns(TQVRichEdit& edit) {
  // Each byte is selected on its own and its style read. Consecutive bold bytes form one run, and
  // '|' goes in only when a new run starts after an earlier one. So bold "ab", plain "c", bold "d"
  // gives "ab|d", and text with no bold gives "".
  const std::string text = edit.Text();
  std::string runs;
  bool inRun = false;
  for (size_t i = 0; i < text.size(); ++i) {
    edit.SetSelStart(static_cast<int>(i));
    edit.SetSelLength(1);
    const bool bold = (edit.SelectionAttributes().style & vcl::fsBold) != 0;
    if (bold && !inRun && !runs.empty()) runs += '|';
    if (bold) runs += text[i];
    inRun = bold;
  }
  // Moves the caret to the end, so the one-byte probe selection is not what a later Add or
  // SetAttributes acts on.
  edit.SetSelStart(static_cast<int>(text.size()));
  return runs;
}

// count is Add's return value, checked against the inserted text. "Total:<Z12>100" pads "Total:"
// (6 bytes) to 12 with 6 blanks, giving 15 bytes but a count of 6 + 3 = 9. A line break counts as
// its two bytes. In the last case <I> starts a new group that sets its own style, so only "b" is
// bold, and Z2 pads the empty last line.
TEST(RichEditMarkupTest, AddInsertsTheMarkupsText) {
  const std::string longBody(200, 'a');
  const struct {
    const char* name;
    std::string markup;
    MarkupRecord record;
    std::string text;
    int count;
    std::string bold;
    MarkupRecord after;
  } cases[] = {
      {"Z pads the last line, its blanks uncounted", "Total:<Z12>100", {}, "Total:      100", 9, "", {}},
      {"bold across a line break", "<B>Name<BR/>x", {}, "Name\r\nx", 7, "Name\r\nx", {}},
      {"conditional kept", "<@Dear sir|VIP>Hello", {{"VIP", "y"}}, "Dear sirHello", 13, "", {{"VIP", "y"}}},
      {"conditional dropped, key added", "<@Dear sir|VIP>Hello", {}, "Hello", 5, "", {{"VIP", ""}}},
      {"conditional without '|'", "<@K>!", {{"K", "1"}}, "K!", 2, "", {{"K", "1"}}},
      {"doubled '<'", "a<<b", {}, "a<b", 3, "", {}},
      {"'<' second to last", "ab<c", {}, "ab<c", 4, "", {}},
      {"'<>' at the end", "<>", {}, "<>", 2, "", {}},
      {"'<<' at the end", "a<<", {}, "a<<", 3, "", {}},
      {"long conditional body", "<@" + longBody + "|K>", {{"K", "1"}}, longBody, 200, "", {{"K", "1"}}},
      // GBK 0x81 0x7C holds the byte of '|' as its trail byte: the body splits after it.
      {"double-byte body", "<@\x81\x7C|K>", {{"K", "1"}}, "\x81\x7C", 2, "", {{"K", "1"}}},
      {"style ends with a group", "a<B>b<I>c<BR/><Z2>", {}, "abc\r\n  ", 5, "b", {}},
  };
  // Each case gets a fresh edit and its own copy of the record, because Add writes each missing
  // condition key into the record with an empty value, as the after column shows.
  for (const auto& c : cases) {
    TQVRichEdit edit(nullptr);
    MarkupRecord record = c.record;
    EXPECT_EQ(edit.Add(c.markup, record), c.count) << c.name;
    EXPECT_EQ(edit.Text(), c.text) << c.name;
    EXPECT_EQ(BoldRuns(edit), c.bold) << c.name;
    EXPECT_EQ(record, c.after) << c.name;
  }
}

// An unclosed group raises ERangeError, and a bad one raises the library's Exception. The text
// shows what Add had already inserted when it stopped, for example "ab" before "<Q>", or "ab\r\n"
// before the unclosed "<@d".
TEST(RichEditMarkupTest, AddStopsAtABadGroupOrAnUnclosedOne) {
  const struct {
    const char* markup;
    bool rangeError;  // else a bad group
    const char* text;
  } cases[] = {
      {"<>x", false, ""},
      {"ab<Q>cd", false, "ab"},
      {"x<Bold", true, "x"},
      {"ab<@x|Kyz", true, ""},  // the text before a conditional segment is still pending
      {"ab<BR/>c<@d", true, "ab\r\n"},
  };
  for (const auto& c : cases) {
    TQVRichEdit edit(nullptr);
    edit.SetLanguage(ltAnsi);
    MarkupRecord record;
    if (c.rangeError) {
      EXPECT_THROW(edit.Add(c.markup, record), vcl::ERangeError) << c.markup;
    } else {
      EXPECT_THROW(edit.Add(c.markup, record), vcl::Exception) << c.markup;
    }
    EXPECT_EQ(edit.Text(), c.text) << c.markup;
  }
}

// The selection covers bytes 5 to 8, which is "tail". Add replaces it with "end" and returns 3;
// the <U> group adds no bytes.
TEST(RichEditMarkupTest, AddInsertsAtTheCaretReplacingTheSelection) {
  TQVRichEdit edit(nullptr);
  edit.SetText("head tail");
  edit.SetSelStart(5);
  edit.SetSelLength(4);
  MarkupRecord record;
  EXPECT_EQ(edit.Add("<U>end", record), 3);
  EXPECT_EQ(edit.Text(), "head end");
}

// The message an attribute group raises, or "" when it applies.
std::string ErrorOf(TQVRichEdit& edit, const std::string& codes) {
  try {
    edit.SetAttributes(codes);
  } catch (const vcl::Exception& e) {
    return e.Message();
  }
  return "";
}

// A group's style letters replace the whole style rather than adding to it, so "BIUS" followed by
// "BU" leaves exactly bold and underline.
TEST(RichEditMarkupTest, AttributeGroupsSetExactlyTheirStyles) {
  TQVRichEdit edit(nullptr);
  edit.Font()->SetName("Song");
  edit.Font()->SetSize(9);
  edit.Font()->SetColor(vcl::clNavy);
  edit.Font()->SetStyle(vcl::fsItalic);

  edit.SetAttributes("BIUS");
  edit.SetAttributes("BU");
  EXPECT_EQ(edit.SelAttributes()->Style(), vcl::fsBold | vcl::fsUnderline);

  // This group has no style letters, so the style becomes 0. T centres the paragraph, and the
  // colour name "Red" is read as 255.
  edit.SetAttributes("F12C\"Red\"T");
  EXPECT_EQ(edit.SelAttributes()->Size(), 12);
  EXPECT_EQ(edit.SelAttributes()->Color(), 255);  // pure red
  EXPECT_EQ(edit.Paragraph()->Alignment(), vcl::taCenter);
  EXPECT_EQ(edit.SelAttributes()->Style(), 0);

  // Leading zeros are read as part of the number, so "F0014" gives size 14. R right-justifies and
  // L left-justifies. An unknown colour name such as "Nope" gives clBlack.
  edit.SetAttributes("F0014SR");
  EXPECT_EQ(edit.SelAttributes()->Size(), 14);
  EXPECT_EQ(edit.SelAttributes()->Style(), vcl::fsStrikeOut);
  EXPECT_EQ(edit.Paragraph()->Alignment(), vcl::taRightJustify);
  edit.SetAttributes("C\"Nope\"L");
  EXPECT_EQ(edit.SelAttributes()->Color(), vcl::clBlack);
  EXPECT_EQ(edit.Paragraph()->Alignment(), vcl::taLeftJustify);

  // "/" takes the control's font; the rest of the group is ignored.
  edit.SetAttributes("/B");
  // The B after "/" had no effect, because the style is still the font's italic.
  EXPECT_EQ(edit.SelAttributes()->Name(), "Song");
  EXPECT_EQ(edit.SelAttributes()->Size(), 9);
  EXPECT_EQ(edit.SelAttributes()->Color(), vcl::clNavy);
  EXPECT_EQ(edit.SelAttributes()->Style(), vcl::fsItalic);
}

// With ltAnsi the messages are English. The unknown-markup message quotes the whole group, not
// just the bad code, so a lowercase letter, a digit or a high byte after B fails the whole group.
// One past the int maximum is an invalid size, while the maximum itself is accepted.
TEST(RichEditMarkupTest, BadGroupsRaiseTheirMessages) {
  TQVRichEdit edit(nullptr);
  edit.SetLanguage(ltAnsi);
  const struct {
    const char* codes;
    const char* message;
  } cases[] = {
      {"", "TQVRichEdit:: format string shall not be empty"},
      {"F", "TQVRichEdit:: invalid font size"},
      {"BFx", "TQVRichEdit:: invalid font size"},
      {"F2147483648", "TQVRichEdit:: invalid font size"},
      {"Z", "TQVRichEdit:: invalid filling number"},
      {"Z99999999999", "TQVRichEdit:: invalid filling number"},
      {"Cx", "TQVRichEdit:: color format shall start with double quotes"},
      {"C", "TQVRichEdit:: color format shall start with double quotes"},
      {"C\"Red", "TQVRichEdit:: color format shall end with double quotes"},
      {"Q", "TQVRichEdit:: unknown markup:Q"},
      {"Bb", "TQVRichEdit:: unknown markup:Bb"},
      {"B1", "TQVRichEdit:: unknown markup:B1"},
      {"B\xD6\xD0", "TQVRichEdit:: unknown markup:B\xD6\xD0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(edit, c.codes), c.message) << c.codes;
  EXPECT_EQ(ErrorOf(edit, "F2147483647"), "");

  // With ltGB the message prefix comes from Msgpool's "red06" text for that language, and ":" and
  // the group follow it.
  edit.SetLanguage(ltGB);
  EXPECT_EQ(ErrorOf(edit, "Q"), Msgpool::GetUiText("red06", ltGB) + ":Q");
}

// Alignment, size and colour are set as each code is read. The style and the fill run only after
// the whole group has parsed, so a bad code at the end leaves the earlier bold and adds no blanks.
TEST(RichEditMarkupTest, CodesBeforeAnErrorStayApplied) {
  TQVRichEdit edit(nullptr);
  edit.SetAttributes("B");
  EXPECT_NE(ErrorOf(edit, "TF14C\"Red\"Q"), "");
  EXPECT_EQ(edit.Paragraph()->Alignment(), vcl::taCenter);
  EXPECT_EQ(edit.SelAttributes()->Size(), 14);
  EXPECT_EQ(edit.SelAttributes()->Color(), vcl::clRed);
  EXPECT_EQ(edit.SelAttributes()->Style(), vcl::fsBold);  // the style step did not run
  EXPECT_NE(ErrorOf(edit, "Z9Q"), "");
  EXPECT_EQ(edit.Text(), "");  // nor the fill
}

// "BZ5" pads the last line "de" to 5 bytes with 3 bold blanks. Z3 is shorter than that 5-byte
// line, so nothing is added. In "<Z2Z3>" only Z3 applies, and it pads the empty line that follows
// the break to 3.
TEST(RichEditMarkupTest, FillPadsTheLastLineWithTheNewAttributes) {
  TQVRichEdit edit(nullptr);
  MarkupRecord record;
  edit.Add("abc<BR/>de", record);
  edit.SetAttributes("BZ5");  // "de" is the last line
  EXPECT_EQ(edit.Text(), "abc\r\nde   ");
  EXPECT_EQ(BoldRuns(edit), "   ");
  edit.SetAttributes("Z3");         // shorter than the line: nothing
  edit.Add("<BR/><Z2Z3>", record);  // the last Z counts, after the break
  EXPECT_EQ(edit.Text(), "abc\r\nde   \r\n   ");
}

}  // namespace
