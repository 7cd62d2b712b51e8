// What the family adds to its bases in QVBase: the button's size and caption setter, the speed
// button's Flat, the image's JPEG loading, and the Language and CtrlName the form framework sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/qvbutton.h"
#include "components/qvcombobox.h"
#include "components/qvcomboboxex.h"
#include "components/qvedit.h"
#include "components/qvimage.h"
#include "components/qvlabelededit.h"
#include "components/qvlistedit.h"
#include "components/qvlistview.h"
#include "components/qvmemo.h"
#include "components/qvrichedit.h"
#include "components/qvspeedbutton.h"
#include "tests/support/tempdir.h"
#include "tests/support/writefile.h"
#include "vcl/graphics.h"
#include "vcl/sysutils.h"

namespace {

TEST(FamilyMembersTest, ButtonIs68By22AndTakesItsCaption) {
  TQVButton button(nullptr);
  EXPECT_EQ(button.Width(), 68);
  EXPECT_EQ(button.Height(), 22);
  button.SetStr("OK");
  EXPECT_EQ(button.Caption(), "OK");
  button.SetStr("");
  EXPECT_EQ(button.Caption(), "");
}

TEST(FamilyMembersTest, SpeedButtonStoresFlat) {
  TQVSpeedButton button(nullptr);
  EXPECT_FALSE(button.Flat());
  button.SetFlat(true);
  EXPECT_TRUE(button.Flat());
}

using testsupport::WriteFile;

std::string PictureBytes(const TQVImage& image) {
  const auto* jpeg = dynamic_cast<const vcl::TJPEGImage*>(image.Picture()->Graphic());
  return jpeg == nullptr ? "(none)" : jpeg->Data();
}

TEST(FamilyMembersTest, ImageLoadsAJpegAndKeepsItsPictureOtherwise) {
  testsupport::TempDir dir;
  const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "first";
  WriteFile(dir.File("a.jpg"), jpeg);
  WriteFile(dir.File("b.jpg"), "GIF89a");

  TQVImage image(nullptr);
  image.LoadJpgFromFile(dir.File("missing.jpg"));
  EXPECT_EQ(PictureBytes(image), "(none)");
  image.LoadJpgFromFile(dir.File("a.jpg"));
  EXPECT_EQ(PictureBytes(image), jpeg);

  image.LoadJpgFromFile(dir.File("missing.jpg"));
  EXPECT_EQ(PictureBytes(image), jpeg);
  EXPECT_THROW(image.LoadJpgFromFile(dir.File("b.jpg")), vcl::EJPEG);
  EXPECT_EQ(PictureBytes(image), jpeg);

  // The picture holds its own copy: a later change of the file does not reach it.
  WriteFile(dir.File("a.jpg"), std::string("\xFF\xD8", 2) + "second");
  EXPECT_EQ(PictureBytes(image), jpeg);
}

// Language (default ltGB, stored) and CtrlName (empty, stored byte for byte) of a class.
template <class T>
void ExpectLanguageAndCtrlName() {
  T control(nullptr);
  const std::string name = control.ClassName();
  EXPECT_EQ(control.Language(), ltGB) << name;
  control.SetLanguage(ltBIG5);
  EXPECT_EQ(control.Language(), ltBIG5) << name;
  control.SetLanguage(static_cast<TLanguageType>(7));
  EXPECT_EQ(control.Language(), 7) << name;

  EXPECT_EQ(control.CtrlName(), "") << name;
  const std::string text = "  Payee\xD5\xCB\xBA\xC5 \t";
  control.SetCtrlName(text);
  EXPECT_EQ(control.CtrlName(), text) << name;
  control.SetCtrlName("");
  EXPECT_EQ(control.CtrlName(), "") << name;
}

TEST(FamilyMembersTest, InputComponentsStoreLanguageAndCtrlName) {
  ExpectLanguageAndCtrlName<TQVEdit>();
  ExpectLanguageAndCtrlName<TQVLabeledEdit>();
  ExpectLanguageAndCtrlName<TQVMemo>();
  ExpectLanguageAndCtrlName<TQVRichEdit>();
  ExpectLanguageAndCtrlName<TQVComboBox>();
  ExpectLanguageAndCtrlName<TQVComboBoxEx>();
  ExpectLanguageAndCtrlName<TQVListEdit>();

  TQVListView list(nullptr);
  EXPECT_EQ(list.Language(), ltGB);
  list.SetLanguage(ltAnsi);
  EXPECT_EQ(list.Language(), ltAnsi);
}

}  // namespace
