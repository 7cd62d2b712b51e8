// The base form of QVBase: both creation orders, the constructor's steps, the saved geometry of
// sizeable forms, the caption suffix, the label alignment and the Enter key.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/qvlabel.h"
#include "components/qvmemo.h"
#include "core/base64.h"
#include "forms/basetemplatefrm.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "sysinfo/sysinfo.h"
#include "tests/forms/fixturedlg.h"
#include "tests/forms/formfixture.h"
#include "tests/support/scripted_user.h"
#include "tests/support/thrown.h"
#include "util/registryutil.h"
#include "vcl/input.h"

// A dialog on the base form whose description may change the order of creation, the border and
// the place, and which notes what InitForm had done when its creation handler ran.
class TOrderDlg : public TBaseTemplateFrm {
  // A dialog on the base form for these tests; ReadDescription adds two right-justified labels and
  // three edits, and then lets the test's design change anything set before it.
  VCL_CLASS(TOrderDlg, TBaseTemplateFrm)
  using Design = std::function<void(TOrderDlg&)>;
  TOrderDlg(vcl::TComponent* owner, Design design) : TBaseTemplateFrm(owner), design_(std::move(design)) {}

  // Empty until the creation handler runs; it then holds InputValid as it was at that moment,
  // which tells whether the base form's constructor steps ran before or after OnCreate.
  std::optional<bool> inputValidAtCreate;
  TQVLabel* FixedLbl = nullptr;
  TQVLabel* AutoLbl = nullptr;
  TQVEdit* FirstEdt = nullptr;
  TQVMemo* NotesMemo = nullptr;
  TQVEdit* LastEdt = nullptr;

 protected:
  // The base's description runs first, so anything set here (name, handler, controls) and then by
  // design_ overrides it.
  void ReadDescription() override {
    TBaseTemplateFrm::ReadDescription();
    SetName("ReportFrm");
    // Replaces the OnCreate handler and still calls FormCreate, so the form's own creation work is
    // kept while InputValid is recorded first.
    OnCreate = [this](vcl::TObject* sender) {
      inputValidAtCreate = InputValid;
      FormCreate(sender);
    };
    FixedLbl = Label("FixedLbl", false);
    AutoLbl = Label("AutoLbl", true);
    // The edits are placed in the order FirstEdt, NotesMemo, LastEdt, which is the order the Enter
    // test expects focus to move in.
    FirstEdt = formtest::PlaceEdit<TQVEdit>(this, this, "FirstEdt", "", 10);
    NotesMemo = formtest::PlaceEdit<TQVMemo>(this, this, "NotesMemo", "", 40);
    LastEdt = formtest::PlaceEdit<TQVEdit>(this, this, "LastEdt", "", 100);
    // Runs last, so a design's border, position, bounds, caption, help context or creation order
    // wins over everything set above.
    if (design_) design_(*this);
  }

 private:
  // Every label starts right-justified, so the alignment test can see whether the form later
  // changed it: the auto-sized one is expected to keep taRightJustify.
  TQVLabel* Label(const char* name, bool autoSize) {
    auto* label = new TQVLabel(this);
    label->SetName(name);
    label->SetParent(this);
    label->SetAutoSize(autoSize);
    label->SetAlignment(vcl::taRightJustify);
    return label;
  }

  Design design_;
};

namespace {

using formtest::FormTest;

constexpr char kGeometryKey[] = "SOFTWARE\\XQB\\Quorvane\\Temp\\";

// With no owner, the unique_ptr is the only owner; destroying it is what makes a sizeable form
// write its geometry.
std::unique_ptr<TOrderDlg> MakeOrderDlg(TOrderDlg::Design design = {}) {
  return std::unique_ptr<TOrderDlg>(vcl::Create<TOrderDlg>(nullptr, std::move(design)));
}

// The sizeable ReportFrm with HelpContext 0, placed as given.
TOrderDlg::Design Sizeable(vcl::TPosition position = vcl::poDesigned) {
  return [position](TOrderDlg& dlg) {
    dlg.SetBorderStyle(vcl::bsSizeable);
    dlg.SetPosition(position);
    dlg.SetBounds(10, 20, 300, 200);
  };
}

// The subkey is the Base64 of "ReportFrm0", that is, the name set in ReadDescription followed by
// the HelpContext 0 these forms keep; changing either makes the tests read a key the form does not
// use.
std::string ReportFrmKey() { return kGeometryKey + Base64::Encode("ReportFrm0"); }

// All values under the key, sorted by name; empty when the key is missing, as the dialog-border
// check relies on.
std::map<std::string, std::string> Saved() {
  std::map<std::string, std::string> values;
  ReadReg(platform::HKEY_LOCAL_MACHINE, ReportFrmKey(), values);
  return values;
}
void Save(const std::map<std::string, std::string>& values) {
  ASSERT_TRUE(WriteReg(platform::HKEY_LOCAL_MACHINE, ReportFrmKey(), values));
}

class BaseFormTest : public FormTest {};

// With the base's order, InputValid is already true when OnCreate runs; with
// SetOldCreateOrder(true), OnCreate runs first and sees false. After construction, both forms end
// up with InputValid, Tip and HelpFile set.
TEST_F(BaseFormTest, BothCreationOrders) {
  // The base's own order: the texts after the constructor's steps.
  std::unique_ptr<TOrderDlg> late = MakeOrderDlg();
  EXPECT_FALSE(late->OldCreateOrder());
  EXPECT_EQ(late->inputValidAtCreate, std::optional<bool>(true));

  // The library's dialogs: the texts first. Either way the constructor's steps are done.
  std::unique_ptr<TOrderDlg> early = MakeOrderDlg([](TOrderDlg& dlg) { dlg.SetOldCreateOrder(true); });
  EXPECT_EQ(early->inputValidAtCreate, std::optional<bool>(false));
  for (TOrderDlg* dlg : {late.get(), early.get()}) {
    EXPECT_TRUE(dlg->InputValid);
    ASSERT_NE(dlg->Tip, nullptr);
    EXPECT_EQ(dlg->HelpFile(), formtest::kHelpFile);
  }
}

// Before the host's initialisation made the system information, a form cannot be made.
TEST_F(BaseFormTest, NoFormBeforeTheSystemInformation) {
  // The global is taken out so the constructor finds none, and then put back so the later tests in
  // this fixture still have it.
  SysInfo* const made = std::exchange(g_SysInfo, nullptr);
  EXPECT_EQ(testsupport::Thrown([] { MakeOrderDlg(); }), "BAS0000 System has not been inited.");
  g_SysInfo = made;
}

TEST_F(BaseFormTest, TheDescription) {
  std::unique_ptr<TOrderDlg> dlg = MakeOrderDlg();
  // No design is given, so these are the values of the base form's description.
  EXPECT_EQ(dlg->BorderStyle(), vcl::bsDialog);
  EXPECT_EQ(dlg->BorderIcons(), vcl::biSystemMenu | vcl::biMinimize | vcl::biHelp);
  EXPECT_EQ(dlg->Position(), vcl::poScreenCenter);
  EXPECT_EQ(dlg->ClientWidth(), 346);
  EXPECT_EQ(dlg->ClientHeight(), 221);
  EXPECT_EQ(dlg->Font()->Name(), platform::GbkText("宋体"));
  EXPECT_EQ(dlg->Font()->Height(), -12);
  EXPECT_TRUE(dlg->KeyPreview());
  EXPECT_TRUE(dlg->ShowHint());
  EXPECT_FALSE(dlg->Scaled());
}

struct GeometryCase {
  const char* what;
  TOrderDlg::Design design;
  // The four ints are the expected Left, Top, Width and Height; a negative width skips the size
  // check.
  std::map<std::string, std::string> saved;  // what the key holds before; empty: no key
  int left, top, width, height;              // where the form comes up
};

TEST_F(BaseFormTest, SavedGeometry) {
  // A 1024 by 768 desktop is the limit in the third case: a saved 2000 by 900 comes up as 1024 by
  // 768, while the off-screen place -500, 5000 is kept.
  vcl::Screen->SetDesktopSize(1024, 768);
  const GeometryCase cases[] = {
      {"a dialog's border reads nothing",
       {},
       {{"WIDTH", "800"}, {"HEIGHT", "600"}, {"LEFT", "40"}, {"TOP", "30"}},
       363,
       265,
       -1,
       -1},
      {"size and place",
       Sizeable(),
       {{"WIDTH", "800"}, {"HEIGHT", "600"}, {"LEFT", "40"}, {"TOP", "30"}},
       40,
       30,
       800,
       600},
      {"a width over the desktop's is cut; a place off the screen stays",
       Sizeable(),
       {{"WIDTH", "2000"}, {"HEIGHT", "900"}, {"LEFT", "-500"}, {"TOP", "5000"}},
       -500,
       5000,
       1024,
       768},
      {"screen-centred: the size only",
       Sizeable(vcl::poScreenCenter),
       {{"WIDTH", "800"}, {"HEIGHT", "600"}, {"LEFT", "40"}, {"TOP", "30"}},
       10,
       20,
       800,
       600},
      {"three values are ignored",
       Sizeable(),
       {{"WIDTH", "800"}, {"HEIGHT", "600"}, {"LEFT", "40"}},
       10,
       20,
       300,
       200},
      {"four values of which one is not named so",
       Sizeable(),
       {{"WIDTH", "800"}, {"HEIGHT", "600"}, {"LEFT", "40"}, {"BOTTOM", "30"}},
       10,
       20,
       300,
       200},
      {"names found as the registry finds them, whatever their case",
       Sizeable(),
       {{"width", "800"}, {"Height", "600"}, {"LEFT", "40"}, {"Top", "30"}},
       40,
       30,
       800,
       600},
      {"a width of 0 is ignored",
       Sizeable(),
       {{"WIDTH", "0"}, {"HEIGHT", "600"}, {"LEFT", "40"}, {"TOP", "30"}},
       10,
       20,
       300,
       200},
      {"no key", Sizeable(), {}, 10, 20, 300, 200},
  };
  // The key is deleted before each case, so a form reads only that case's values; the "no key"
  // case relies on this.
  for (const GeometryCase& c : cases) {
    platform::RegDeleteKey(platform::HKEY_LOCAL_MACHINE, ReportFrmKey().c_str());
    if (!c.saved.empty()) Save(c.saved);
    std::unique_ptr<TOrderDlg> dlg = MakeOrderDlg(c.design);
    EXPECT_EQ(dlg->Left(), c.left) << c.what;
    EXPECT_EQ(dlg->Top(), c.top) << c.what;
    if (c.width >= 0) {
      EXPECT_EQ(dlg->Width(), c.width) << c.what;
      EXPECT_EQ(dlg->Height(), c.height) << c.what;
    }
  }
}

TEST_F(BaseFormTest, ASizeableFormSavesItsGeometryAndTheNextComesUpThere) {
  {
    std::unique_ptr<TOrderDlg> dlg = MakeOrderDlg(Sizeable());
    dlg->SetBounds(40, 30, 800, 600);
  }
  EXPECT_EQ(Saved(), (std::map<std::string, std::string>{
                         {"HEIGHT", "600"}, {"LEFT", "40"}, {"TOP", "30"}, {"WIDTH", "800"}}));
  std::unique_ptr<TOrderDlg> next = MakeOrderDlg(Sizeable());
  EXPECT_EQ((std::vector<int>{next->Left(), next->Top(), next->Width(), next->Height()}),
            (std::vector<int>{40, 30, 800, 600}));

  // A dialog's border writes nothing.
  platform::RegDeleteKey(platform::HKEY_LOCAL_MACHINE, ReportFrmKey().c_str());
  // reset destroys the dialog at once; with the dialog border, no key is created.
  MakeOrderDlg().reset();
  EXPECT_TRUE(Saved().empty());
}

// Help contexts 0 and 12345 add nothing; 123456 and 12345678 both show " (123456)". Hiding and
// showing again checks that the suffix is not appended a second time.
TEST_F(BaseFormTest, TheCaptionShowsTheHelpContextOnce) {
  struct Case {
    int helpContext;
    const char* shown;
  };
  for (const Case& c : {Case{0, "Report"}, Case{12345, "Report"}, Case{123456, "Report (123456)"},
                        Case{12345678, "Report (123456)"}}) {
    std::unique_ptr<TOrderDlg> dlg = MakeOrderDlg([&c](TOrderDlg& d) {
      d.SetCaption("Report");
      d.SetHelpContext(c.helpContext);
    });
    dlg->Show();
    EXPECT_EQ(dlg->Caption(), c.shown) << c.helpContext;
    dlg->Hide();
    dlg->Show();
    EXPECT_EQ(dlg->Caption(), c.shown) << c.helpContext;
  }
}

TEST_F(BaseFormTest, LabelsTakeTheAlignmentSettingUnlessAutoSized) {
  struct Case {
    int setting;
    vcl::TAlignment fixed;
  };
  // Setting 0 gives centre, 1 gives left, and 2 and 3 both give right; only the label that is not
  // auto-sized follows it.
  for (const Case& c : {Case{0, vcl::taCenter}, Case{1, vcl::taLeftJustify}, Case{2, vcl::taRightJustify},
                        Case{3, vcl::taRightJustify}}) {
    SetAlign(c.setting);
    std::unique_ptr<TOrderDlg> dlg = MakeOrderDlg();
    EXPECT_EQ(dlg->FixedLbl->Alignment(), c.fixed) << c.setting;
    EXPECT_EQ(dlg->AutoLbl->Alignment(), vcl::taRightJustify) << c.setting;
  }
}

// Enter typed by the user in an edit and in a memo.
TEST_F(BaseFormTest, EnterMovesToTheNextControlWhenTheSettingIsOn) {
  // With the setting on, Enter moves focus from FirstEdt to NotesMemo and then to LastEdt, and the
  // memo gets no line break; with it off, focus stays and the memo receives "\r\n" after "a".
  for (const bool on : {true, false}) {
    SetSimulateTab(on);
    std::unique_ptr<TOrderDlg> dlg = MakeOrderDlg();
    testsupport::ScriptedUser user;
    // The script runs while the modal form is showing; setting mrOk closes it, so ShowModal
    // returns and the loop goes on.
    user.Expect<TOrderDlg>([on](TOrderDlg& form) {
      vcl::user::Click(form.FirstEdt);
      vcl::user::Press(vcl::VK_RETURN);
      EXPECT_EQ(vcl::Screen->ActiveControl(),
                on ? static_cast<vcl::TWinControl*>(form.NotesMemo) : form.FirstEdt)
          << on;
      vcl::user::Click(form.NotesMemo);
      vcl::user::Type("a");
      vcl::user::Press(vcl::VK_RETURN);
      EXPECT_EQ(vcl::Screen->ActiveControl(),
                on ? static_cast<vcl::TWinControl*>(form.LastEdt) : form.NotesMemo)
          << on;
      EXPECT_EQ(form.NotesMemo->Text(), on ? "a" : "a\r\n") << on;
      // In both settings Enter adds nothing to the single-line edit.
      EXPECT_EQ(form.FirstEdt->Text(), "") << on;
      form.SetModalResult(vcl::mrOk);
    });
    EXPECT_EQ(dlg->ShowModal(), vcl::mrOk);
  }
}

}  // namespace
