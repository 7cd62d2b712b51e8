// The form string resources: the class chain, the merge of the classes' records, the lookups, and
// LoadFormStrings over the language stand-in with the fixture forms' records.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridges/langclient.h"
#include "edition/exception.h"
#include "forms/basetemplatefrm.h"
#include "forms/internal/formstrings.h"
#include "platform/codepage.h"
#include "tests/support/langfixture.h"
#include "tests/forms/fixturedlg.h"
#include "tests/support/thrown.h"

// A form derived straight from TBaseTemplateFrm; its class chain holds only its own name.
class TDirectDlg : public TBaseTemplateFrm {
  VCL_CLASS(TDirectDlg, TBaseTemplateFrm)
  using TBaseTemplateFrm::TBaseTemplateFrm;
};
// Two levels below TTemplateFrm, so its chain runs TSubFixtureDlg, TFixtureDlg, TTemplateFrm, most
// derived first, and stops before TBaseTemplateFrm.
class TSubFixtureDlg : public TFixtureDlg {
  VCL_CLASS(TSubFixtureDlg, TFixtureDlg)
  using TFixtureDlg::TFixtureDlg;
};
// A form outside the base form's hierarchy; its chain is its own class alone.
class TPlainForm : public vcl::TForm {
  VCL_CLASS(TPlainForm, vcl::TForm)
  using vcl::TForm::TForm;
};

namespace {

// A record: control, property and content, each absent when null.
struct Rec {
  // Also the section name the record is filed under, so every table row gives it.
  const char* control;
  const char* property;
  const char* content;
};

// Builds a resource set by appending each record to the section of its control, in table order, so
// repeated records stay side by side. For example, {"OkBtn", "Caption", "Base"} becomes one record
// with three fields in section OkBtn.
QVIniPlus Set(const std::vector<Rec>& records) {
  QVIniPlus set;
  for (const Rec& rec : records) {
    QVProperty record;
    record["control"] = rec.control;
    if (rec.property != nullptr) record["property"] = rec.property;
    if (rec.content != nullptr) record["content"] = rec.content;
    set[rec.control].push_back(record);
  }
  return set;
}

// Each record as "section: property=content", "-" for a missing field, in the set's order.
std::vector<std::string> Flat(const QVIniPlus& set) {
  // Sections come out in the set's key order; the "B" before "a" expectation in the merge cases
  // relies on that byte order.
  std::vector<std::string> flat;
  for (const auto& [name, records] : set) {
    for (const QVProperty& record : records) {
      auto field = [&record](const char* key) {
        return record.contains(QVString(key)) ? record.GetValue(key) : QVString("-");
      };
      flat.push_back(name + ": " + field("property") + "=" + field("content"));
    }
  }
  return flat;
}

// Wraps one section's records into a set so they print through Flat.
std::vector<std::string> FlatSection(const std::string& name, const QVPropertyVector& records) {
  QVIniPlus set;
  set[name] = records;
  return Flat(set);
}

// The base set is merged into an empty set first and the derived set second, the order a class
// chain is loaded in; merged holds Flat's expected output.
struct MergeCase {
  const char* what;
  std::vector<Rec> base;
  std::vector<Rec> derived;
  std::vector<std::string> merged;
};

// In the third case, base section b and derived sections a and B all survive, ordered B (0x42), a
// (0x61), b (0x62).
const MergeCase kMergeCases[] = {
    {"the derived class wins per control and property; a base-only record stays",
     {{"OkBtn", "Caption", "Base"}, {"OkBtn", "Hint", "Base hint"}},
     {{"OkBtn", "Caption", "Derived"}},
     {"OkBtn: Caption=Derived", "OkBtn: Hint=Base hint"}},
    {"a derived-only record follows the base's records of its control",
     {{"OkBtn", "Caption", "Base"}},
     {{"OkBtn", "Hint", "Derived hint"}, {"OkBtn", "Caption", "Derived"}},
     {"OkBtn: Caption=Derived", "OkBtn: Hint=Derived hint"}},
    {"sections of one class only are kept or copied, in byte order of their names",
     {{"b", "Caption", "B"}},
     {{"a", "Caption", "A"}, {"B", "Caption", "upper B"}},
     {"B: Caption=upper B", "a: Caption=A", "b: Caption=B"}},
    {"a repeated record of a control no base holds: both stay",
     {},
     {{"OkBtn", "Caption", "first"}, {"OkBtn", "Caption", "second"}},
     {"OkBtn: Caption=first", "OkBtn: Caption=second"}},
    {"a repeated record of a control the base holds: the second replaces the first",
     {{"OkBtn", "Caption", "Base"}},
     {{"OkBtn", "Caption", "first"}, {"OkBtn", "Caption", "second"}},
     {"OkBtn: Caption=second"}},
    {"a record without property counts as the empty property",
     {{"OkBtn", nullptr, "no property"}, {"OkBtn", "", "empty property"}},
     {{"OkBtn", nullptr, "derived"}},
     {"OkBtn: -=derived", "OkBtn: =empty property"}},
    {"a class that yields nothing changes nothing",
     {{"OkBtn", "Caption", "Base"}},
     {},
     {"OkBtn: Caption=Base"}},
};

// A fresh empty set per case, so no case sees another's records.
TEST(FormStringsTest, MergeCases) {
  for (const MergeCase& c : kMergeCases) {
    QVIniPlus merged;
    formstrings::Merge(merged, Set(c.base));
    formstrings::Merge(merged, Set(c.derived));
    EXPECT_EQ(Flat(merged), c.merged) << c.what;
  }
}

TEST(FormStringsTest, ClassChains) {
  struct Case {
    std::unique_ptr<vcl::TComponent> component;
    std::vector<std::string> chain;
  };
  Case cases[] = {
      {std::make_unique<TSubFixtureDlg>(nullptr), {"TSubFixtureDlg", "TFixtureDlg", "TTemplateFrm"}},
      {std::make_unique<TDirectDlg>(nullptr), {"TDirectDlg"}},
      {std::make_unique<TBaseTemplateFrm>(nullptr), {"TBaseTemplateFrm"}},
      {std::make_unique<TPlainForm>(nullptr), {"TPlainForm"}},
      {std::make_unique<TFixtureFrame>(nullptr), {"TFixtureFrame"}},
  };
  // Each chain is compared whole, so both its order and where it stops are checked.
  for (const Case& c : cases) EXPECT_EQ(formstrings::ClassChain(c.component.get()), c.chain);
}

TEST(FormStringsTest, Lookups) {
  TDirectDlg form(nullptr);
  form.SetName("OkBtn");  // a form is looked up by its class name, never by its Name
  TQVButton button(nullptr);
  button.SetName("OkBtn");
  TQVButton unnamed(nullptr);
  // The lower-case okbtn section differs from OkBtn, so section lookup is case-sensitive; a
  // Caption record with no content comes before the one holding "OK".
  const QVIniPlus set = Set({{"TDirectDlg", "Caption", "Dialog"},
                             {"okbtn", "Caption", "other case"},
                             {"OkBtn", "Caption", nullptr},
                             {"OkBtn", "Hint", ""},
                             {"OkBtn", "Caption", "OK"},
                             {"OkBtn", "Items.0", "zero"},
                             {"OkBtn", "ItemsEx.0.Caption", "ex"},
                             {"OkBtn", "Items.1", "one"},
                             {"OkBtn", "Items.0", "zero again"},
                             {"OkBtn", "Lines.0", nullptr}});

  EXPECT_EQ(TBaseTemplateFrm::GetControlString(set, &form, "Caption"), "Dialog");
  // The first Caption record has no content, so the lookup passes it over and returns "OK".
  EXPECT_EQ(TBaseTemplateFrm::GetControlString(set, &button, "Caption"), "OK");
  // An empty content comes back empty, just as a missing property ("Capt" below) does; a prefix of
  // a property name does not match.
  EXPECT_EQ(TBaseTemplateFrm::GetControlString(set, &button, "Hint"), "");
  EXPECT_EQ(TBaseTemplateFrm::GetControlString(set, &button, "Capt"), "");
  // An unnamed component matches no section and gets an empty list.
  const QVPropertyVector& none = TBaseTemplateFrm::FindControlSection(set, &unnamed);
  EXPECT_TRUE(none.empty());
  // Every miss returns the same static empty list, so the reference stays valid without any set
  // behind it.
  EXPECT_EQ(&TBaseTemplateFrm::FindControlSection(QVIniPlus(), &button), &none);  // the shared empty list

  // The prefix is matched as plain text, so "Items" also takes "ItemsEx.0.Caption"; the later
  // "Items.0" record overwrites the earlier one.
  const QVProperty items =
      TBaseTemplateFrm::CollectIndexedProperties(TBaseTemplateFrm::FindControlSection(set, &button), "Items");
  QVProperty expected;
  expected["Items.0"] = "zero again";
  expected["Items.1"] = "one";
  expected["ItemsEx.0.Caption"] = "ex";
  EXPECT_EQ(items, expected);
  // The empty prefix matches every property name; the nine OkBtn records give five entries.
  EXPECT_EQ(TBaseTemplateFrm::CollectIndexedProperties(set.at("OkBtn"), "").size(), 5u);

  // A local copy, so the returned pointers can be compared with addresses in it.
  QVPropertyVector records = set.at("OkBtn");
  // The first Caption record is returned even though it has no content.
  EXPECT_EQ(FindRecordByProperty(records, "Caption"), &records[0]);
  // The first Items.0 record, not the later "zero again" one; matching is case-sensitive, as the
  // next check shows.
  EXPECT_EQ(FindRecordByProperty(records, "Items.0"), &records[3]);
  EXPECT_EQ(FindRecordByProperty(records, "items.0"), nullptr);
}

// LoadFormStrings over the language stand-in with the fixture forms' records.
class LoadFormStringsTest : public LanguageLibraryTest {
 protected:
  LoadFormStringsTest() { install_.LinkFile(QV_FORMS_TEST_DB, "wordhoard.db"); }
};

TEST_F(LoadFormStringsTest, TheClassChainMergedBaseFirstAskingTheCodePageEachTime) {
  const WordhoardControl library = Load();
  TSubFixtureDlg form(nullptr);
  const QVIniPlus set = TBaseTemplateFrm::LoadFormStrings(&form);

  // TSubFixtureDlg has no records; TFixtureDlg's caption wins over TTemplateFrm's; the base's
  // hint of OkBtn stays after OkBtn's caption.
  EXPECT_EQ(library.Calls("GetVCLString"), 3);
  // The code page is asked once per class of the three-class chain rather than once per load.
  EXPECT_EQ(library.Calls("GetCurrentCharset"), 3);
  // The form's section is named after its own class: TSubFixtureDlg finds nothing of
  // TFixtureDlg's.
  EXPECT_EQ(TBaseTemplateFrm::GetControlString(set, &form, "Caption"), "");
  // TFixtureDlg's own section carries the caption that won the merge over TTemplateFrm's.
  EXPECT_EQ(TBaseTemplateFrm::FindPropertyContent(set.at("TFixtureDlg"), "Caption"),
            platform::GbkText("示例对话框"));
  ASSERT_TRUE(set.contains(QVString("OkBtn")));
  // The base's Hint record keeps its place ahead of the derived Caption record.
  EXPECT_EQ(FlatSection("OkBtn", set.at("OkBtn")),
            (std::vector<std::string>{"OkBtn: Hint=" + platform::GbkText("保存并关闭"),
                                      "OkBtn: Caption=" + platform::GbkText("确定")}));
  EXPECT_EQ(library.Outstanding(), 0);

  // In English the same records in that language; a second load asks again.
  library.SetCurrentLanguage(platform::kCodePageUs);
  // Switching the language and loading again gives the English content.
  EXPECT_EQ(TBaseTemplateFrm::FindPropertyContent(TBaseTemplateFrm::LoadFormStrings(&form).at("TFixtureDlg"),
                                                  "Caption"),
            "Fixture");
  // Three more string calls: a second load asks the library again and caches nothing.
  EXPECT_EQ(library.Calls("GetVCLString"), 6);
}

TEST_F(LoadFormStringsTest, FailuresOfTheLibrary) {
  const WordhoardControl library = Load();
  TFixtureDlg form(nullptr);
  // Every class of the chain asks the library, and each is refused.
  for (size_t i = 0; i < formstrings::ClassChain(&form).size(); ++i) library.FailNext("GetVCLString", 3);
  const QVIniPlus none = TBaseTemplateFrm::LoadFormStrings(&form);
  // Refused strings give an empty set, not an exception.
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(TBaseTemplateFrm::GetControlString(none, &form, "Caption"), "");

  library.FailNext("GetCurrentCharset", 3);
  // A failing code-page query, unlike a refused string, throws.
  EXPECT_THROW(TBaseTemplateFrm::LoadFormStrings(&form), TException);
  UnloadWordhoard();
  // Once the library is unloaded, resolving the function fails, and the message names both the
  // function and the library.
  EXPECT_EQ(testsupport::Thrown([&] { TBaseTemplateFrm::LoadFormStrings(&form); }),
            "Get function address failed for GetCurrentCharset in WORDHOARD.");
}

}  // namespace
