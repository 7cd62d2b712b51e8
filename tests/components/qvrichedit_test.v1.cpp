// The earlier edition's rich edit: on the Custom base, with DataField, CanBeEmpty, Language and
// RichEditName stored; its markup is tested with QVBase's (qvrichedit_markup_test.cpp).
#include <gtest/gtest.h>

#include "components/qvrichedit.h"

namespace {

TEST(RichEditV1Test, StoresItsProperties) {
  TQVRichEdit edit(nullptr);
  EXPECT_EQ(edit.ClassParent()->ClassName(), "TCustomRichEdit");
  EXPECT_EQ(edit.DataField(), "");
  EXPECT_TRUE(edit.CanBeEmpty());
  EXPECT_EQ(edit.Language(), ltGB);
  EXPECT_EQ(edit.RichEditName(), "");
  edit.SetDataField("MEMO");
  edit.SetCanBeEmpty(false);
  edit.SetLanguage(ltAnsi);
  edit.SetRichEditName("Notes");
  EXPECT_EQ(edit.DataField(), "MEMO");
  EXPECT_FALSE(edit.CanBeEmpty());
  EXPECT_EQ(edit.Language(), ltAnsi);
  EXPECT_EQ(edit.RichEditName(), "Notes");
}

}  // namespace
