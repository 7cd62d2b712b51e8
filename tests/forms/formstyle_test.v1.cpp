// QVBaseV1's style engine and the base form's constructor steps: NormalizeCaption over the three
// character sets, ApplyFormStyle over one fixture form holding a control of each styled class
// (and of a class derived from one, which stays as it was), the constructor's order seen by a
// recording form, the Enter setting and the status line.
#include "forms/formstyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/qvcombobox.h"
#include "components/qvedit.h"
#include "components/qvlistview.h"
#include "edition/exception.h"
#include "forms/basetemplatefrm.h"
#include "forms/templatefrm.h"
#include "platform/codepage.h"
#include "tests/support/threadblock.h"
#include "vcl/buttons.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/listview.h"
#include "vcl/richedit.h"
#include "vcl/stdctrls.h"
#include "vcl/view.h"

namespace {

constexpr unsigned char kGb2312 = 134;
constexpr unsigned char kBig5 = 136;
constexpr unsigned char kAnsi = 0;

// The thread's objects a form needs: its language object and its system information, with
// colours of their own for every key the engine uses, so that each key shows.
class StyleTest : public ::testing::Test {
 protected:
  StyleTest() : info_(block_.AddSysInfo()) {
    STLUtil::StringMap skin;
    int32_t colour = 1;
    for (const char* key :
         {"bkForm",     "bkEdit",        "bkReadOnly", "bkDisenable", "bkListView", "bkPanel",   "bkComboBox",
          "bkListBox",  "bkMemo",        "bkBar",      "bkTreeView",  "ftForm",     "ftNote",    "ftLabel",
          "ftEdit",     "ftButton",      "ftListView", "ftMemo",      "ftComboBox", "ftListBox", "ftTreeView",
          "ftGroupBox", "ftPageControl", "ftPanel",    "ftBar"}) {
      skin[key] = std::to_string(colour++);
    }
    info_.SysPattern.SetColors(skin);
  }

  int32_t Colour(const std::string& key) const { return info_.SysPattern.colors.at(key); }
  // Whether a colour is one this test's skin gave (1 to 25), not a design's.
  static bool IsSkinColour(int32_t colour) { return colour >= 1 && colour <= 25; }
  void SetCharset(unsigned char charset) const { block_.Translate().charset = charset; }

  testsupport::ThreadBlock block_;
  SysInfo& info_;
};

using NormalizeCaptionTest = StyleTest;

TEST_F(NormalizeCaptionTest, ByCharacterSet) {
  const std::string twoBytesEndingInBracket = "A[&\x81]";  // 81 5D is one character
  const struct {
    unsigned char charset;
    std::string text;
    std::string expected;
  } cases[] = {
      {kGb2312, " Name: ", " Name: "},
      {kGb2312, "Save[&S]", "Save[&S]"},
      {kGb2312, "", ""},
      {kBig5, " Name: ", " Name: "},
      {kBig5, "Save[&S]", "Save[&S]"},
      {kBig5, "  Name  ", "  Name  "},
      {kBig5, "  ", "  "},  // blanks alone come back as they were
      {kBig5, "", ""},
      {kBig5, "ab", "ab"},
      {kAnsi, "Save[&S]", "&Save"},
      {kAnsi, "Exit[&X]", "E&xit"},
      {kAnsi, " Name: ", "Name:"},
      {kAnsi, "Open[&x]", "Open[&x]"},  // x does not occur in OPEN
      {kAnsi, "  Name  ", "Name"},
      {kAnsi, "", ""},
      {kAnsi, "ab]", "ab]"},
      {kAnsi, "[&S]", "[&S]"},
      {kAnsi, platform::GbkText("保存[&S]"), platform::GbkText("保存[&S]")},
      {kAnsi, twoBytesEndingInBracket, twoBytesEndingInBracket},
  };
  // A form whose constructor steps have not run is not styled yet.
  TBaseTemplateFrm unstyled(nullptr);
  for (const auto& c : cases) {
    SetCharset(c.charset);
    EXPECT_EQ(NormalizeCaption(&unstyled, c.text), c.expected) << int(c.charset) << " '" << c.text << "'";
  }
  // A styled form's texts stay as they are.
  SetCharset(kAnsi);
  std::unique_ptr<TBaseTemplateFrm> styled(vcl::Create<TBaseTemplateFrm>(nullptr));
  EXPECT_EQ(NormalizeCaption(styled.get(), "Save[&S]"), "Save[&S]");
}

// A label of a class derived from TLabel under a name of its own.
class TNoteLabel : public vcl::TLabel {
  VCL_CLASS(TNoteLabel, vcl::TLabel)
  explicit TNoteLabel(vcl::TComponent* owner) : vcl::TLabel(owner) {}
};

// A form with a control of each styled class; texts carry accelerator marks, so that their
// normalisation shows on character set 0.
class TStyleFixtureFrm : public TBaseTemplateFrm {
  VCL_CLASS(TStyleFixtureFrm, TBaseTemplateFrm)
  explicit TStyleFixtureFrm(vcl::TComponent* owner) : TBaseTemplateFrm(owner) {}

  template <class T>
  T* Make(vcl::TWinControl* parent, const char* text = "", const char* hint = "") {
    T* control = new T(this);
    control->SetParent(parent);
    control->SetText(text);
    control->SetHint(hint);
    return control;
  }

  vcl::TLabel *label, *note, *autoLabel;
  TNoteLabel* derived;
  vcl::TEdit *edit, *readOnlyDisabled, *disabled;
  TQVEdit* qvEdit;
  vcl::TRichEdit *rich, *richReadOnly, *richDisabled;
  vcl::TListView* list;
  TQVListView* qvList;
  vcl::TGroupBox* group;
  vcl::TEdit* inGroup;
  vcl::TPageControl* pages;
  vcl::TTabSheet* page;
  vcl::TEdit* onPage;
  vcl::TPanel* panel;
  vcl::TEdit* inPanel;
  vcl::TScrollBox* scroll;
  vcl::TEdit* inScroll;
  vcl::TComboBox* combo;
  TQVComboBox* qvCombo;
  vcl::TListBox* listBox;
  vcl::TMemo *memo, *emptyMemo, *readOnlyMemo;
  vcl::TStatusBar* bar;
  vcl::TBitBtn* bitBtn;
  vcl::TSpeedButton* speed;
  vcl::TCheckBox* check;
  vcl::TRadioButton* radio;
  vcl::TTreeView* tree;

 protected:
  void ReadDescription() override {
    TBaseTemplateFrm::ReadDescription();
    SetCaption("Style[&Y]");
    label = Make<vcl::TLabel>(this, "Name:", "Label[&L]");
    label->SetAutoSize(false);
    label->SetHeight(12);
    note = Make<vcl::TLabel>(this, "Note");
    note->SetTag(1);
    autoLabel = Make<vcl::TLabel>(this, "Auto");
    autoLabel->SetAutoSize(true);
    autoLabel->SetAlignment(vcl::taRightJustify);
    derived = Make<TNoteLabel>(this, "Derived[&D]");
    derived->SetTag(1);
    edit = Make<vcl::TEdit>(this);
    edit->SetImeName("ime");
    edit->SetAutoSize(true);
    readOnlyDisabled = Make<vcl::TEdit>(this);
    readOnlyDisabled->SetReadOnly(true);
    readOnlyDisabled->SetEnabled(false);
    disabled = Make<vcl::TEdit>(this);
    disabled->SetEnabled(false);
    qvEdit = Make<TQVEdit>(this);
    qvEdit->SetImeName("ime");
    qvEdit->SetAutoSize(true);
    rich = Make<vcl::TRichEdit>(this);
    richReadOnly = Make<vcl::TRichEdit>(this);
    richReadOnly->SetReadOnly(true);
    richDisabled = Make<vcl::TRichEdit>(this);
    richDisabled->SetEnabled(false);
    list = Make<vcl::TListView>(this);
    list->Columns()->Add()->SetCaption("Amount[&A]");
    qvList = Make<TQVListView>(this);
    qvList->Columns()->Add()->SetCaption("Date[&D]");
    group = Make<vcl::TGroupBox>(this, "Group[&G]");
    inGroup = Make<vcl::TEdit>(group, "", "Grouped[&G]");
    pages = Make<vcl::TPageControl>(this);
    page = new vcl::TTabSheet(this);
    page->SetPageControl(pages);
    page->SetCaption("Page[&P]");
    onPage = Make<vcl::TEdit>(page, "", "Paged[&P]");
    panel = Make<vcl::TPanel>(this);
    inPanel = Make<vcl::TEdit>(panel, "", "Panelled[&P]");
    scroll = Make<vcl::TScrollBox>(this);
    inScroll = Make<vcl::TEdit>(scroll, "", "Kept[&K]");
    combo = Make<vcl::TComboBox>(this);
    combo->Items()->Add("One[&O]");
    combo->Items()->Add("Two[&T]");
    combo->SetItemIndex(1);
    combo->SetEnabled(false);
    qvCombo = Make<TQVComboBox>(this);
    listBox = Make<vcl::TListBox>(this);
    memo = Make<vcl::TMemo>(this, "a\r\nb");
    emptyMemo = Make<vcl::TMemo>(this);
    readOnlyMemo = Make<vcl::TMemo>(this, "c\r\n");
    readOnlyMemo->SetReadOnly(true);
    bar = Make<vcl::TStatusBar>(this);
    bitBtn = Make<vcl::TBitBtn>(this, "OK[&O]");
    speed = Make<vcl::TSpeedButton>(this, "Go[&G]");
    check = Make<vcl::TCheckBox>(this, "Check[&C]");
    radio = Make<vcl::TRadioButton>(this, "Radio[&R]");
    tree = Make<vcl::TTreeView>(this);
  }
};

using ApplyFormStyleTest = StyleTest;

TEST_F(ApplyFormStyleTest, EachClassRow) {
  SetCharset(kAnsi);
  info_.BaseInfo.SetAlign(2);
  info_.BaseInfo.SetFlatButton(false);
  std::unique_ptr<TStyleFixtureFrm> form(vcl::Create<TStyleFixtureFrm>(nullptr));
  auto& f = *form;

  // Backgrounds and font colours by the keys each class takes (0: left as designed).
  const struct {
    const char* what;
    vcl::TControl* control;
    const char* background;
    const char* font;
  } styled[] = {
      {"label", f.label, nullptr, "ftLabel"},
      {"label with Tag 1", f.note, nullptr, "ftNote"},
      {"edit", f.edit, "bkEdit", "ftEdit"},
      {"read-only disabled edit", f.readOnlyDisabled, "bkReadOnly", "ftEdit"},
      {"disabled edit", f.disabled, "bkDisenable", "ftEdit"},
      {"typed edit", f.qvEdit, "bkEdit", "ftEdit"},
      {"rich edit", f.rich, "bkEdit", "ftEdit"},
      {"read-only rich edit", f.richReadOnly, "bkReadOnly", "ftEdit"},
      {"disabled rich edit", f.richDisabled, "bkDisenable", "ftEdit"},
      {"list view", f.list, "bkListView", "ftListView"},
      {"typed list view", f.qvList, "bkListView", "ftListView"},
      {"group box", f.group, "bkPanel", "ftGroupBox"},
      {"page control", f.pages, nullptr, "ftPageControl"},
      {"panel", f.panel, "bkPanel", "ftPanel"},
      {"disabled combo box", f.combo, "bkDisenable", "ftComboBox"},
      {"typed combo box", f.qvCombo, "bkComboBox", "ftComboBox"},
      {"list box", f.listBox, "bkListBox", "ftListBox"},
      {"memo", f.memo, "bkMemo", "ftMemo"},
      {"read-only memo", f.readOnlyMemo, "bkReadOnly", "ftMemo"},
      {"status bar", f.bar, "bkBar", "ftBar"},
      {"bit button", f.bitBtn, nullptr, "ftButton"},
      {"speed button", f.speed, nullptr, "ftButton"},
      {"check box", f.check, nullptr, "ftLabel"},
      {"radio button", f.radio, nullptr, "ftLabel"},
      {"tree view", f.tree, "bkTreeView", "ftTreeView"},
      {"form", form.get(), "bkForm", "ftForm"},
  };
  for (const auto& s : styled) {
    if (s.background == nullptr) {
      EXPECT_FALSE(IsSkinColour(s.control->Color())) << s.what;
    } else {
      EXPECT_EQ(s.control->Color(), Colour(s.background)) << s.what;
    }
    EXPECT_EQ(s.control->Font()->Color(), Colour(s.font)) << s.what;
  }
  // The derived label is left alone: its font is still its parent's, the form's, and its
  // caption keeps its mark.
  EXPECT_EQ(f.derived->Font()->Color(), Colour("ftForm"));
  EXPECT_FALSE(IsSkinColour(f.derived->Color()));
  EXPECT_EQ(f.derived->Caption(), "Derived[&D]");

  // Labels: 3 pixels taller on character set 0; aligned by the setting unless auto-sized.
  EXPECT_EQ(f.label->Height(), 15);
  EXPECT_EQ(f.label->Alignment(), vcl::taRightJustify);
  EXPECT_EQ(f.autoLabel->Alignment(), vcl::taRightJustify);
  // Edits: no IME name; TEdit no longer auto-sized, TQVEdit as designed.
  EXPECT_EQ(f.edit->ImeName(), "");
  EXPECT_FALSE(f.edit->AutoSize());
  EXPECT_EQ(f.qvEdit->ImeName(), "ime");
  EXPECT_TRUE(f.qvEdit->AutoSize());
  // The combo box keeps its selection over its normalised items.
  EXPECT_EQ(f.combo->Items()->Strings(0), "&One");
  EXPECT_EQ(f.combo->Items()->Strings(1), "&Two");
  EXPECT_EQ(f.combo->ItemIndex(), 1);
  EXPECT_FALSE(f.speed->Flat());
  // Memos gain a final CR LF; an empty one becomes one.
  EXPECT_EQ(f.memo->Text(), "a\r\nb\r\n");
  EXPECT_EQ(f.emptyMemo->Text(), "\r\n");
  EXPECT_EQ(f.readOnlyMemo->Text(), "c\r\n\r\n");

  // Captions, columns and pages; hints by parentage (the scroll box is no container of the
  // engine's, so its edit keeps its hint).
  const struct {
    std::string actual;
    std::string expected;
  } texts[] = {
      {form->Caption(), "St&yle"},
      {f.label->Caption(), "Name:"},
      {f.label->Hint(), "&Label"},
      {f.list->Columns()->Items(0)->Caption(), "&Amount"},
      {f.qvList->Columns()->Items(0)->Caption(), "&Date"},
      {f.group->Caption(), "&Group"},
      {f.inGroup->Hint(), "&Grouped"},
      {f.page->Caption(), "&Page"},
      {f.onPage->Hint(), "&Paged"},
      {f.inPanel->Hint(), "&Panelled"},
      {f.inScroll->Hint(), "Kept[&K]"},
      {f.bitBtn->Caption(), "&OK"},
      {f.speed->Caption(), "&Go"},
      {f.check->Caption(), "&Check"},
      {f.radio->Caption(), "&Radio"},
  };
  for (const auto& t : texts) EXPECT_EQ(t.actual, t.expected);

  // A later pass over the styled form leaves texts and heights alone; Flat follows the setting.
  info_.BaseInfo.SetFlatButton(true);
  ApplyFormStyle(form.get(), form.get());
  EXPECT_EQ(f.label->Height(), 15);
  EXPECT_EQ(f.check->Caption(), "&Check");
  EXPECT_EQ(f.inScroll->Hint(), "Kept[&K]");
  EXPECT_TRUE(f.speed->Flat());
}

TEST_F(ApplyFormStyleTest, LabelAlignmentBySetting) {
  const struct {
    int32_t setting;
    vcl::TAlignment expected;
  } cases[] = {
      {0, vcl::taCenter}, {1, vcl::taLeftJustify}, {2, vcl::taRightJustify}, {3, vcl::taLeftJustify}};
  for (const auto& c : cases) {
    info_.BaseInfo.SetAlign(c.setting);
    std::unique_ptr<TStyleFixtureFrm> form(vcl::Create<TStyleFixtureFrm>(nullptr));
    EXPECT_EQ(form->label->Alignment(), c.expected) << c.setting;
    // On the edition's own character set no text changes and no label grows.
    EXPECT_EQ(form->label->Height(), 12);
    EXPECT_EQ(form->check->Caption(), "Check[&C]");
  }
}

// Records the form's drawn changes while its constructor steps run, with what the form held at
// each: its help file, its pixels per inch and whether it counts as styled.
class TRecordingFrm : public TBaseTemplateFrm {
  VCL_CLASS(TRecordingFrm, TBaseTemplateFrm)
  explicit TRecordingFrm(vcl::TComponent* owner) : TBaseTemplateFrm(owner) {}

  struct Step {
    std::string property;
    std::string helpFile;
    int pixelsPerInch;
    bool styled;
  };
  std::vector<Step> steps;

 protected:
  void ReadDescription() override {
    TBaseTemplateFrm::ReadDescription();
    SetCaption("Save[&S]");
  }
  void Constructed() override {
    vcl::SetViewObserver([this](const vcl::TViewEvent& event) {
      if (event.component != this || event.change != vcl::TViewChange::Changed) return;
      if (!steps.empty() && steps.back().property == event.property) return;
      steps.push_back({event.property, HelpFile(), PixelsPerInch(), Styled()});
    });
    TBaseTemplateFrm::Constructed();
    vcl::SetViewObserver(nullptr);
  }
};

using BaseFormV1Test = StyleTest;

TEST_F(BaseFormV1Test, ConstructorStepsInOrder) {
  SetCharset(kAnsi);
  info_.LocalFile.SetCsHelp("Help\\QuorvaneCS.hlp");
  info_.SysPattern.pixelsPerInch = 120;
  std::unique_ptr<TRecordingFrm> form(vcl::Create<TRecordingFrm>(nullptr));

  // The font first (before the help file and the pixels per inch), then the colour of the
  // style pass (after both), then the caption (not yet styled); styled at the end.
  ASSERT_EQ(form->steps.size(), 3u);
  EXPECT_EQ(form->steps[0].property, "Font");
  EXPECT_EQ(form->steps[0].helpFile, "");
  EXPECT_EQ(form->steps[0].pixelsPerInch, 96);
  EXPECT_EQ(form->steps[1].property, "Color");
  EXPECT_EQ(form->steps[1].helpFile, "Help\\QuorvaneCS.hlp");
  EXPECT_EQ(form->steps[1].pixelsPerInch, 120);
  EXPECT_EQ(form->steps[2].property, "Text");
  EXPECT_FALSE(form->steps[2].styled);
  EXPECT_TRUE(form->Styled());
  EXPECT_EQ(form->Caption(), "&Save");
  EXPECT_EQ(form->Font()->Color(), Colour("ftForm"));
  EXPECT_EQ(form->Font()->Height(), -15);  // 9 points at the tables' 120 pixels per inch
}

TEST_F(BaseFormV1Test, EnterFollowsTheThreadsSetting) {
  for (const bool simulateTab : {false, true}) {
    info_.BaseInfo.SetSimulateTab(simulateTab);
    std::unique_ptr<TBaseTemplateFrm> form(vcl::Create<TBaseTemplateFrm>(nullptr));
    char key = 13;
    form->FormKeyPress(form.get(), key);
    EXPECT_EQ(key, simulateTab ? 0 : 13);
  }
}

TEST(BaseFormV1ThreadTest, AThreadWithoutItsObjectsMakesNoForm) {
  try {
    std::unique_ptr<TBaseTemplateFrm> form(vcl::Create<TBaseTemplateFrm>(nullptr));
    ADD_FAILURE() << "a form was made";
  } catch (const TException& e) {
    EXPECT_EQ(e.message, "BAS0000 System has not been inited.");
  }
}

using StatusMessageV1Test = StyleTest;

TEST_F(StatusMessageV1Test, TheTextThroughTheLanguageObject) {
  std::unique_ptr<TTemplateFrm> form(vcl::Create<TTemplateFrm>(nullptr));
  EXPECT_EQ(form->StatusBar->SimpleText(), "");
  for (const std::string& text :
       {platform::GbkText("正在连接..."), platform::GbkText("正在连接"), std::string("a...b"),
        std::string("..."), std::string("a......"), std::string("")}) {
    form->ShowStatusMessage(text);
    EXPECT_EQ(form->StatusBar->SimpleText(), text);
  }
}

}  // namespace
