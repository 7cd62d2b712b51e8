// The earlier edition's combo box: its fills' endings and its IndexStr.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/qvcombobox.h"

namespace {

using vcl::csDropDown;
using vcl::csDropDownList;
using vcl::csSimple;

std::vector<std::string> ItemsOf(const TQVComboBox& combo) {
  std::vector<std::string> texts;
  for (int i = 0; i < combo.Items()->Count(); ++i) texts.push_back(combo.Items()->Strings(i));
  return texts;
}

TEST(ComboBoxV1Test, PublishedProperties) {
  TQVComboBox combo(nullptr);
  EXPECT_EQ(combo.ClassParent()->ClassName(), "TCustomComboBox");
  EXPECT_TRUE(combo.CanBeEmpty());
  EXPECT_FALSE(combo.AutoSort());
  EXPECT_EQ(combo.Language(), ltGB);
  combo.SetComboBoxName("Account");
  combo.SetDataField("ACCNBR");
  EXPECT_EQ(combo.ComboBoxName(), "Account");
  EXPECT_EQ(combo.DataField(), "ACCNBR");
}

// Init (texts) ends by clearing the selection or the edit text; Add (rows, key) by selecting
// the first item or clearing the edit text; other styles keep what they had.
TEST(ComboBoxV1Test, FillEndings) {
  struct Case {
    vcl::TComboBoxStyle style;
    bool rows;
    int selected;
    std::string text;
  };
  const Case cases[] = {
      {csDropDown, false, -1, ""}, {csDropDownList, false, -1, ""}, {csSimple, false, -1, "old"},
      {csDropDown, true, -1, ""},  {csDropDownList, true, 0, "b"},  {csSimple, true, -1, "old"},
  };
  for (const Case& c : cases) {
    TQVComboBox combo(nullptr);
    combo.SetStyle(c.style);
    combo.SetAutoSort(true);
    combo.SetText("old");
    if (c.rows) {
      combo.Add(STLUtil::RecordList{{{"K", "c"}}, {{"K", "b"}}}, "K");
    } else {
      combo.Init(STLUtil::StringList{"c", "b"});
    }
    const std::string label = std::to_string(c.style) + (c.rows ? " rows" : " texts");
    EXPECT_EQ(ItemsOf(combo), (std::vector<std::string>{"b", "c"})) << label;
    EXPECT_EQ(combo.ItemIndex(), c.selected) << label;
    EXPECT_EQ(combo.Text(), c.text) << label;
  }
}

// An unmatched text becomes the edit text when asked, in every style and on an empty list too.
TEST(ComboBoxV1Test, IndexStrTakesAnUnmatchedTextInEveryStyle) {
  for (const vcl::TComboBoxStyle style : {csDropDown, csSimple}) {
    for (const bool filled : {false, true}) {
      TQVComboBox combo(nullptr);
      combo.SetStyle(style);
      if (filled) combo.Init(STLUtil::StringList{"One", "Two"});
      combo.SetText("old");
      combo.IndexStr("three", false);
      EXPECT_EQ(combo.Text(), "old") << style;
      combo.IndexStr("three");
      EXPECT_EQ(combo.Text(), "three") << style;
      combo.IndexStr("TWO");
      EXPECT_EQ(combo.ItemIndex(), filled ? 1 : -1) << style;
      EXPECT_EQ(combo.Text(), filled ? "Two" : "TWO") << style;
      combo.IndexStr("four", false);  // leaving the selected item clears the edit
      EXPECT_EQ(combo.Text(), filled ? "" : "TWO") << style;
    }
  }
}

}  // namespace
