// The title component: its parts laid out beside the caption, following the title's moves,
// captions and visibility, and forgotten when destroyed elsewhere.
#include "components/qvtitle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/tempdir.h"
#include "tests/support/writefile.h"
#include "vcl/extctrls.h"
#include "vcl/graphics.h"

namespace {

using vcl::TLabelPosition;

// Compared with == and printed through operator<<, so a failed EXPECT_EQ shows both rectangles.
struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds&) const = default;
};

Bounds BoundsOf(const vcl::TControl* control) {
  return {control->Left(), control->Top(), control->Width(), control->Height()};
}

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
}

// A title at Left 100, Top 50, 60 wide and 13 high (not auto-sized, so its size stays).
std::unique_ptr<TQVTitle> PlacedTitle() {
  auto title = std::make_unique<TQVTitle>(nullptr);
  title->SetAutoSize(false);
  title->SetBounds(100, 50, 60, 13);
  return title;
}

// bpAbove and bpBelow are checked as 0 and 1, which fixes the enum's numeric values.
TEST(TitleTest, MadeWithItsPartsAndDefaults) {
  TQVTitle title(nullptr);
  EXPECT_EQ(title.ClassName(), "TQVTitle");
  EXPECT_TRUE(title.AutoSize());
  EXPECT_TRUE(title.Visible());
  EXPECT_EQ(title.LabelPosition(), vcl::lpRight);
  EXPECT_EQ(title.LabelSpacing(), 8);
  EXPECT_EQ(title.BevelPosition(), bpBelow);
  EXPECT_EQ(title.BevelSpacing(), 5);
  ASSERT_NE(title.PictureControl(), nullptr);
  ASSERT_NE(title.Bevel(), nullptr);
  EXPECT_EQ(title.PictureControl()->Owner(), &title);
  EXPECT_TRUE(title.PictureControl()->Transparent());
  EXPECT_EQ(title.GetPicture(), title.PictureControl()->Picture());
  EXPECT_EQ(title.Bevel()->Owner(), &title);
  EXPECT_EQ(title.Bevel()->Shape(), vcl::bsBottomLine);
  EXPECT_EQ(bpAbove, 0);
  EXPECT_EQ(bpBelow, 1);
}

// The picture is always 18 by 18. For lpRight its left is 100 - 8 - 18 = 74 and its top is 50 +
// (13 - 18) / 2 = 48. lpLeft puts it at 100 + 60 + 8 = 168, lpAbove at top 50 + 13 + 8 = 71, and
// lpBelow at top 50 - 8 - 18 = 24. The bevel starts 6 left of the leftmost part (74 - 6 or 100 -
// 6). It lies at 50 + 13 + 5 = 68 below, or at 50 - 5 - 2 = 43 above.
TEST(TitleTest, LaysOutPictureAndBevelByPosition) {
  const struct {
    const char* name;
    TLabelPosition label;
    TBevelPosition bevel;
    Bounds picture;
    Bounds line;
  } cases[] = {
      // (13 - 18) / 2 truncates to -2; the bevel is 60 + 8 + 18 + 24 wide.
      {"defaults", vcl::lpRight, bpBelow, {74, 48, 18, 18}, {68, 68, 110, 2}},
      {"lpLeft", vcl::lpLeft, bpBelow, {168, 48, 18, 18}, {94, 68, 110, 2}},
      {"lpAbove", vcl::lpAbove, bpBelow, {100, 71, 18, 18}, {94, 68, 110, 2}},
      {"lpBelow", vcl::lpBelow, bpBelow, {100, 24, 18, 18}, {94, 68, 110, 2}},
      {"bpAbove", vcl::lpRight, bpAbove, {74, 48, 18, 18}, {68, 43, 110, 2}},
  };
  for (const auto& c : cases) {
    auto title = PlacedTitle();
    title->SetLabelPosition(c.label);
    title->SetBevelPosition(c.bevel);
    EXPECT_EQ(BoundsOf(title->PictureControl()), c.picture) << c.name;
    EXPECT_EQ(BoundsOf(title->Bevel()), c.line) << c.name;
  }

  // The spacings and every move of the title lay the parts out again.
  auto title = PlacedTitle();
  // Spacing 10 moves the picture to 100 - 10 - 18 = 72 and widens the bevel to 60 + 10 + 18 + 24 =
  // 112. Bevel spacing 1 puts the bevel at 50 + 13 + 1 = 64.
  title->SetLabelSpacing(10);
  title->SetBevelSpacing(1);
  EXPECT_EQ(BoundsOf(title->PictureControl()), (Bounds{72, 48, 18, 18}));
  EXPECT_EQ(BoundsOf(title->Bevel()), (Bounds{66, 64, 112, 2}));
  // At Left 10 the picture goes to 10 - 10 - 18 = -18; negative positions are not clamped.
  title->SetLeft(10);
  EXPECT_EQ(BoundsOf(title->PictureControl()), (Bounds{-18, 48, 18, 18}));
  EXPECT_EQ(BoundsOf(title->Bevel()), (Bounds{-24, 64, 112, 2}));
}

TEST(TitleTest, PartsGoOnTheParentAndFollowVisibility) {
  vcl::TPanel panel(nullptr);
  auto* title = new TQVTitle(&panel);
  title->SetParent(&panel);
  EXPECT_EQ(title->PictureControl()->Parent(), &panel);
  EXPECT_EQ(title->Bevel()->Parent(), &panel);
  EXPECT_TRUE(title->PictureControl()->Visible());

  title->Hide();
  EXPECT_FALSE(title->PictureControl()->Visible());
  EXPECT_FALSE(title->Bevel()->Visible());
  title->Show();
  EXPECT_TRUE(title->PictureControl()->Visible());
  EXPECT_TRUE(title->Bevel()->Visible());

  // A hidden title given a parent keeps its parts hidden.
  TQVTitle hidden(nullptr);
  hidden.Hide();
  hidden.SetParent(&panel);
  EXPECT_EQ(hidden.PictureControl()->Parent(), &panel);
  EXPECT_FALSE(hidden.PictureControl()->Visible());
  EXPECT_FALSE(hidden.Bevel()->Visible());
  hidden.SetParent(nullptr);
}

// AutoSize stays on here, so the longer caption widens the title. With lpLeft the picture then
// moves to just past the caption's new right end, and the bevel width is recomputed from the new
// width.
TEST(TitleTest, ANewCaptionResizesAndMovesTheParts) {
  vcl::TPanel panel(nullptr);
  TQVTitle title(nullptr);
  title.SetParent(&panel);
  title.SetBounds(100, 50, 10, 13);
  title.SetLabelPosition(vcl::lpLeft);
  title.SetCaption("Ab");
  const int narrow = title.Width();
  title.SetCaption("Account details");
  EXPECT_GT(title.Width(), narrow);
  EXPECT_EQ(title.PictureControl()->Left(), 100 + title.Width() + 8);  // the caption's new right end
  EXPECT_EQ(title.Bevel()->Width(), title.Width() + 8 + 18 + 24);
  title.SetParent(nullptr);
}

using testsupport::WriteFile;

// The two files share a leading two-byte prefix and differ after it. After SetPicture the source
// is reloaded from b.jpg, yet the title still holds a.jpg's bytes, so SetPicture copies the
// graphic rather than sharing it.
TEST(TitleTest, PictureIsACopy) {
  testsupport::TempDir dir;
  const std::string first = std::string("\xFF\xD8", 2) + "first";
  WriteFile(dir.File("a.jpg"), first);
  WriteFile(dir.File("b.jpg"), std::string("\xFF\xD8", 2) + "second");
  vcl::TJPEGImage jpeg;
  jpeg.LoadFromFile(dir.File("a.jpg"));
  vcl::TPicture source;
  source.SetGraphic(&jpeg);

  TQVTitle title(nullptr);
  title.SetPicture(&source);
  source.Graphic()->LoadFromFile(dir.File("b.jpg"));
  const auto* held = dynamic_cast<const vcl::TJPEGImage*>(title.GetPicture()->Graphic());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Data(), first);
}

// Deleting the picture control clears the title's pointer and GetPicture. After that
// SetLabelPosition is ignored, so the position stays lpAbove.
TEST(TitleTest, PartsDestroyedElsewhereAreForgotten) {
  auto title = PlacedTitle();
  title->SetLabelPosition(vcl::lpAbove);
  delete title->PictureControl();
  EXPECT_EQ(title->PictureControl(), nullptr);
  EXPECT_EQ(title->GetPicture(), nullptr);
  title->SetLabelPosition(vcl::lpLeft);
  EXPECT_EQ(title->LabelPosition(), vcl::lpAbove);
  title->SetPicture(nullptr);  // nothing to copy into

  // The bevel still moves; the caption is now the title's leftmost part.
  title->SetBevelPosition(bpAbove);
  EXPECT_EQ(title->BevelPosition(), bpAbove);
  // Without the picture the bevel has left 100 - 6 = 94, top 50 - 5 - 2 = 43 and width 60 + 24 =
  // 84. The picture and spacing terms drop out of the width.
  EXPECT_EQ(BoundsOf(title->Bevel()), (Bounds{94, 43, 84, 2}));
  title->SetTop(60);
  // The new top of 60 moves the bevel to 60 - 5 - 2 = 53.
  EXPECT_EQ(title->Bevel()->Top(), 53);

  vcl::TPanel panel(nullptr);
  title->SetParent(&panel);
  EXPECT_EQ(title->Bevel()->Parent(), nullptr);  // without the picture, neither part is placed
  title->SetParent(nullptr);

  // With the bevel gone too, SetBevelPosition is ignored and the position stays bpAbove.
  delete title->Bevel();
  EXPECT_EQ(title->Bevel(), nullptr);
  title->SetBevelPosition(bpBelow);
  EXPECT_EQ(title->BevelPosition(), bpAbove);
}

}  // namespace
