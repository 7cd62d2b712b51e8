// The form texts applied to the fixture dialog at its creation: every owned component by its
// class, frames by their own records, menus and actions without steps, a class outside the
// table untouched; the failure lines in order and the one log entry; an unsupported code page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/codepage.h"
#include "platform/ui.h"
#include "tests/forms/fixturedlg.h"
#include "tests/forms/formfixture.h"
#include "tests/support/codepagescope.h"

// The fixture's parts on a dialog whose own class has no records (its base TTemplateFrm has).
class TBareDlg : public TTemplateFrm {
  VCL_CLASS(TBareDlg, TTemplateFrm)
  explicit TBareDlg(vcl::TComponent* owner) : TTemplateFrm(owner) {}
  formtest::FixtureParts Parts;

 protected:
  void ReadDescription() override {
    TTemplateFrm::ReadDescription();
    SetName("BareDlg");
    SetCaption("Bare?");
    SetOldCreateOrder(true);
    Parts = formtest::PlaceFixtureParts(this);
  }
};

namespace {

using formtest::FormTest;

class TextDispatchTest : public FormTest {};

TEST_F(TextDispatchTest, EveryComponentTakesTheTextsOfItsOwnSection) {
  std::unique_ptr<TFixtureDlg> dlg(vcl::Create<TFixtureDlg>(nullptr));
  const formtest::FixtureParts& parts = dlg->Parts;

  EXPECT_EQ(dlg->Caption(), platform::GbkText("示例对话框"));
  EXPECT_EQ(dlg->Font()->Charset(), vcl::GB2312_CHARSET);
  EXPECT_EQ(parts.FileItem->Caption(), platform::GbkText("文件"));
  EXPECT_EQ(parts.NameLbl->Caption(), platform::GbkText("名称："));
  EXPECT_EQ(parts.NameEdt->Text(), platform::GbkText("（名称）"));
  EXPECT_EQ(parts.NameEdt->Language(), ltGB);
  EXPECT_EQ(parts.AcctEdt->Text(), platform::GbkText("（账号）"));
  EXPECT_EQ(parts.OkBtn->Caption(), platform::GbkText("确定"));
  EXPECT_EQ(parts.OkBtn->Hint(), platform::GbkText("保存并关闭"));  // held by TTemplateFrm only
  // A label of the class library is outside the table: its record is never applied.
  EXPECT_EQ(parts.PlainLbl->Caption(), "plain?");
  // The frames' edits take their frames' records, never the form's record of the same name.
  EXPECT_EQ(parts.AddrFrame->CityEdt->Text(), platform::GbkText("（城市）"));
  EXPECT_EQ(parts.AddrFrame->ZipFrame->ZipEdt->Text(), platform::GbkText("（邮编）"));

  EXPECT_TRUE(dlg->ErrorList().empty());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(TextDispatchTest, WithoutRecordsEveryFailureIsListedInOneLogEntry) {
  std::unique_ptr<TBareDlg> dlg(vcl::Create<TBareDlg>(nullptr));

  // The form's own line first, then its components' in the order the form owns them. The
  // button's hint comes from TTemplateFrm's records, the frames' edits from their frames'.
  const std::string lines =
      "Control BareDlg property Caption set failed.\r\n"
      "Control FileItem property Caption set failed.\r\n"
      "Control NameLbl property Caption set failed.\r\n"
      "Control NameEdt property Text set failed.\r\n"
      "Control AcctEdt property Text set failed.\r\n"
      "Control OkBtn property Caption set failed.\r\n";
  EXPECT_EQ(LogLines(),
            std::vector<std::string>{"[ERROR]QVBase::TBareDlg::FormCreate::SetComponetsStrings() "
                                     "failed with message:\r\n" +
                                     lines + "\r\nPlease use Lexigather to collect the string resources!"});
  EXPECT_EQ(dlg->ErrorList().size(), 6u);
  // Each failed property keeps its design value; the steps without texts took effect.
  EXPECT_EQ(dlg->Caption(), "Bare?");
  EXPECT_EQ(dlg->Parts.OkBtn->Caption(), "Ok?");
  EXPECT_EQ(dlg->Parts.OkBtn->Font()->Charset(), vcl::GB2312_CHARSET);
  EXPECT_EQ(dlg->Parts.OkBtn->Hint(), platform::GbkText("保存并关闭"));
  EXPECT_EQ(dlg->Parts.AddrFrame->CityEdt->Text(), platform::GbkText("（城市）"));
}

TEST_F(TextDispatchTest, AnUnsupportedCodePageLeavesTheDesignTextsAndNoLogEntry) {
  testsupport::CodePageScope codePage(1252);
  std::unique_ptr<TBareDlg> dlg(vcl::Create<TBareDlg>(nullptr));

  // The exception reached the class library's handling (an error box); the form was made.
  ASSERT_EQ(ui_.calls().size(), 1u);
  EXPECT_EQ(ui_.CallAt<platform::MessageBoxCall>(0).style & platform::MB_ICONERROR, platform::MB_ICONERROR);
  EXPECT_EQ(dlg->Caption(), "Bare?");
  EXPECT_EQ(dlg->Parts.NameEdt->Text(), "name?");
  EXPECT_EQ(dlg->Parts.AddrFrame->CityEdt->Text(), "city?");
  EXPECT_TRUE(dlg->ErrorList().empty());
  EXPECT_TRUE(LogLines().empty());
  EXPECT_TRUE(dlg->InputValid);  // the constructor's steps still ran
}

}  // namespace
