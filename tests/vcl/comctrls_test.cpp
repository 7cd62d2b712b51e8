// Status bars, page controls, the date-time picker, menus, pictures, the clipboard and the
// component palette.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/paths.h"
#include "tests/support/tempdir.h"
#include "vcl/clipbrd.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"

namespace {

using namespace vcl;

TEST(StatusBarTest, SitsOnTheBottomEdgeWithPanels) {
  TForm form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(0, 0, 474, 300);
  auto* bar = new TStatusBar(&form);
  bar->SetParent(&form);
  bar->SetHeight(22);
  bar->SetBorderWidth(1);
  bar->Panels()->Add()->SetWidth(360);
  bar->SetSimplePanel(true);
  bar->SetSimpleText("ready");
  // With no border and a form height of 300, the 22-pixel bar sits at top 278 = 300 - 22 across
  // the full width 474.
  EXPECT_EQ((std::vector<int>{bar->Left(), bar->Top(), bar->Width(), bar->Height()}),
            (std::vector<int>{0, 278, 474, 22}));
  EXPECT_EQ(bar->Panels()->Items(0)->Width(), 360);
  EXPECT_EQ(bar->SimpleText(), "ready");
}

TEST(PageControlTest, OnlyTheActivePageShowsAndTakesTheFocus) {
  TForm form(nullptr);
  auto* pages = new TPageControl(&form);
  pages->SetParent(&form);
  auto* first = new TTabSheet(&form);
  first->SetPageControl(pages);
  first->SetCaption("General");
  auto* second = new TTabSheet(&form);
  second->SetPageControl(pages);
  auto* edit = new TEdit(&form);
  edit->SetParent(second);
  pages->SetActivePage(first);
  form.Show();
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->Pages(0)->Caption(), "General");
  // The edit lives on the second sheet, so it cannot take the focus while the first sheet is
  // active.
  EXPECT_FALSE(edit->CanFocus());
  pages->SetActivePageIndex(1);
  EXPECT_TRUE(edit->CanFocus());
  EXPECT_FALSE(first->Visible());
  // Deleting the active sheet removes it from the control and leaves no active page.
  delete second;
  EXPECT_EQ(pages->PageCount(), 1);
  EXPECT_EQ(pages->ActivePage(), nullptr);
  EXPECT_THROW(pages->Pages(1), EListError);
}

TEST(DateTimePickerTest, RefusesDatesOutsideWhatItShows) {
  TDateTimePicker picker(nullptr);
  // 1601-01-01 is accepted here, while 1600-12-31 is refused further down.
  picker.SetDateTime(EncodeDate(1601, 1, 1));
  // Before 1899-12-30 the time of day counts back from the day.
  picker.SetDateTime(EncodeDate(1601, 1, 1) - EncodeTime(23, 0, 0, 0));
  picker.SetDateTime(EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 0));
  const TDateTime kept = picker.DateTime();
  // A refused value throws EDateTimeError and leaves the last accepted value in place.
  EXPECT_THROW(picker.SetDateTime(EncodeDate(1600, 12, 31)), EDateTimeError);
  EXPECT_THROW(picker.SetDateTime(TDateTime(EncodeDate(9999, 12, 31) + 1.0)), EDateTimeError);
  EXPECT_EQ(picker.DateTime().Val, kept.Val);
  // Date keeps only the day of the stored value, dropping its time.
  EXPECT_EQ(picker.Date().Val, EncodeDate(9999, 12, 31).Val);
}

TEST(MenuTest, ItemsLeaveTheirParentAndFreeTheirSubItems) {
  // owner owns all four components. Adding them to the menu or to top does not change ownership,
  // yet deleting top also removes sub from owner.
  TComponent owner(nullptr);
  auto* menu = new TPopupMenu(&owner);
  auto* top = new TMenuItem(&owner);
  auto* sub = new TMenuItem(&owner);
  auto* separator = new TMenuItem(&owner);
  separator->SetCaption("-");
  menu->Items()->Add(top);
  menu->Items()->Add(separator);
  top->Add(sub);
  EXPECT_TRUE(separator->IsLine());
  EXPECT_EQ(sub->Parent(), top);
  EXPECT_EQ(separator->MenuIndex(), 1);
  delete top;  // frees sub with it
  EXPECT_EQ(menu->Items()->Count(), 1);
  EXPECT_EQ(owner.ComponentCount(), 2);  // the menu and the separator
  EXPECT_THROW(menu->Items()->Items(1), EListError);
}

TEST(PictureTest, AJpegImageKeepsAFileThatStartsWithTheStartMarker) {
  testsupport::TempDir dir;
  const std::string good = dir.File("photo.jpg");
  const std::string bad = dir.File("photo.png");
  // The explicit length writes exactly these eight bytes. FF D8 is the JPEG start-of-image marker
  // that LoadFromFile looks for at the file's start.
  platform::ReplaceWholeFile(good, std::string("\xFF\xD8\xFF\xE0"
                                               "data",
                                               8));
  platform::ReplaceWholeFile(bad, "\x89PNG");
  TJPEGImage image;
  image.LoadFromFile(good);
  EXPECT_EQ(image.Data().size(), 8u);
  try {
    image.LoadFromFile(bad);
    FAIL();
  } catch (const EJPEG& e) {
    // The message names the first two bytes of the file in hex.
    EXPECT_STREQ(e.what(), "Not a JPEG file: starts with 0x89 0x50");
  }
  // A failed load, whether from a wrong header or a missing file, keeps the data loaded before.
  EXPECT_THROW(image.LoadFromFile(dir.File("missing.jpg")), EFOpenError);
  EXPECT_EQ(image.Data().size(), 8u);  // kept

  // A picture keeps its own copy.
  TImage control(nullptr);
  control.Picture()->Assign(&image);
  // Reloading image after the Assign leaves the picture's graphic as it was.
  image.LoadFromFile(good);
  TPicture other;
  other.Assign(control.Picture());
  auto* copy = dynamic_cast<TJPEGImage*>(other.Graphic());
  ASSERT_NE(copy, nullptr);
  // Assign between pictures makes another graphic object of the same type, not a shared one.
  EXPECT_NE(copy, control.Picture()->Graphic());
  EXPECT_EQ(copy->Data(), image.Data());
}

TEST(ClipboardTest, OneTextSlotCutAtTheFirstNul) {
  Clipboard()->Open();
  const char buffer[] = "1,234.50\0rest";
  // SetTextBuf takes a C string, so the stored text stops at the embedded NUL.
  Clipboard()->SetTextBuf(buffer);
  Clipboard()->Close();
  EXPECT_EQ(Clipboard()->AsText(), "1,234.50");
  // SetAsText also keeps only the bytes before the first NUL.
  Clipboard()->SetAsText(std::string("a\0b", 3));
  EXPECT_EQ(Clipboard()->AsText(), "a");
}

TEST(PaletteTest, RegisterComponentsRecordsPagesAndClasses) {
  // The registry persists across tests and grows in call order, page by page, so entries are found
  // by offset from its earlier size.
  const size_t before = RegisteredComponents().size();
  RegisterComponents("QVComponents Stand", {TEdit::StaticClass()});
  RegisterComponents("QVComponents Win32", {TListBox::StaticClass(), TStatusBar::StaticClass()});
  const auto entries = RegisteredComponents();
  ASSERT_EQ(entries.size(), before + 3);
  EXPECT_EQ(entries[before], (TRegisteredComponent{"QVComponents Stand", "TEdit"}));
  EXPECT_EQ(entries[before + 2], (TRegisteredComponent{"QVComponents Win32", "TStatusBar"}));
}

}  // namespace
