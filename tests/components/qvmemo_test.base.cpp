// QVBase's memo and rich edit as typed inputs: made with their own defaults, outside
// QVComponentsInterface, checking their whole text on every exit, bound to records; the rich
// edit's Add over a record. Their check is the edit's, run by its table (qvedit_test.base.cpp).
#include <gtest/gtest.h>

#include <string>

#include "components/qvcomponentsinterface.h"
#include "components/qvmemo.h"
#include "components/qvrichedit.h"
#include "tests/components/editfixture.h"

namespace {

using testsupport::EditFixture;

class MemoTest : public EditFixture {
 protected:
  // Runs body on a memo and on a rich edit of the fixture's form, each with English messages.
  template <class Body>
  void ForEach(Body body) {
    auto* memo = Add<TQVMemo>("Memo", 100);
    auto* rich = Add<TQVRichEdit>("Rich", 130);
    for (qvedit::TextInput* input :
         {static_cast<qvedit::TextInput*>(memo), static_cast<qvedit::TextInput*>(rich)}) {
      SCOPED_TRACE(input == memo ? "memo" : "rich edit");
      input->SetLanguage(ltAnsi);
      body(input, input == memo ? static_cast<vcl::TCustomMemo*>(memo) : rich);
    }
  }
};

TEST_F(MemoTest, AsMade) {
  TQVMemo memo(nullptr);
  TQVRichEdit rich(nullptr);
  for (qvedit::TextInput* input :
       {static_cast<qvedit::TextInput*>(&memo), static_cast<qvedit::TextInput*>(&rich)}) {
    EXPECT_EQ(input->DataField(), "");
    EXPECT_EQ(input->TextType(), ttAny);
    EXPECT_EQ(input->Language(), ltGB);
    EXPECT_TRUE(input->CanBeEmpty());
    EXPECT_FALSE(input->CheckWhenExit());
    EXPECT_EQ(input->MinLength(), 0);
    EXPECT_EQ(dynamic_cast<QVComponentsInterface*>(input), nullptr);
  }
  EXPECT_EQ(memo.Height(), 50);
  EXPECT_EQ(rich.Height(), 50);
  EXPECT_EQ(memo.CtrlName(), "");
  EXPECT_EQ(rich.CtrlName(), "");
}

TEST_F(MemoTest, EveryExitChecksTheWholeText) {
  ForEach([this](qvedit::TextInput* input, vcl::TCustomMemo* control) {
    std::string exited = "(not run)";
    control->OnExit = [&](vcl::TObject*) { exited = control->Text(); };
    const struct {
      const char* name;
      std::string text;
      TTextType type;
      int maxLength;
      bool canBeEmpty;
      std::string balloon;
    } cases[] = {
        {"digits", "12", ttAllDigit, 0, true, "(none)"},
        {"a line break is no digit", "1\r\n2", ttAllDigit, 0, true, Message("ed14")},
        {"the break counts in the length", "ab\r\ncd", ttAny, 5, true, Message("ed19", "1")},
        {"never noempty on exit", "", ttAny, 0, false, "(none)"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      control->SetFocus();
      control->SetText(c.text);
      input->SetTextType(c.type);
      control->SetMaxLength(c.maxLength);
      input->SetCanBeEmpty(c.canBeEmpty);
      input->SetCheckWhenExit(false);
      HideBalloon();
      ok_->SetFocus();
      EXPECT_EQ(Balloon(), c.balloon);
      EXPECT_EQ(control->Focused(), c.balloon != "(none)");  // the balloon takes the focus back
      EXPECT_EQ(exited, c.text);                             // OnExit runs after the check
      EXPECT_EQ(input->GetStr(), c.text);
    }
    control->SetMaxLength(0);
    Leave(input, control, ok_);
  });
}

TEST_F(MemoTest, BindingToRecordsAndMaps) {
  ForEach([](qvedit::TextInput* input, vcl::TCustomMemo* control) {
    input->SetDataField("NOTE");
    control->Lines()->Add("one");
    control->Lines()->Add("two");
    QVProperty record;
    input->Get(record);
    EXPECT_EQ(record.GetValue("NOTE"), "one\r\ntwo");

    STLUtil::StringMap map{{"NOTE", "a\r\nb"}};
    input->Set(map);
    EXPECT_EQ(control->Lines()->Count(), 2);
    QVProperty absent;
    input->Set(absent);  // the field is made, empty, and so is the text
    EXPECT_EQ(absent.count("NOTE"), 1u);
    EXPECT_EQ(control->Text(), "");

    input->Set(QVString("x"));
    control->SetVisible(false);
    QVProperty hidden;
    input->Get(hidden);
    EXPECT_TRUE(hidden.empty());
    control->SetVisible(true);
  });
}

TEST(RichEditRecordTest, AddReadsAndCompletesTheRecord) {
  TQVRichEdit edit(nullptr);
  QVProperty record;
  record["VIP"] = "y";
  EXPECT_EQ(edit.Add(QVString("<@Dear sir|VIP><B>Hello<@, and staff|STAFF>"), record), 13);
  EXPECT_EQ(edit.Text(), "Dear sirHello");
  EXPECT_EQ(record.count("STAFF"), 1u);
  EXPECT_EQ(record.GetValue("STAFF"), "");
}

}  // namespace
