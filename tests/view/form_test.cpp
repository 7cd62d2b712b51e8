// The fixture form: a form with one control of each class the view draws, shown through the
// view: every widget exists, stands at the model's bounds and shows the model's text (GBK and
// Big5 texts among them); a screenshot of it is written to the test's output folder. Model
// changes show in their widgets; what the model frees leaves no widget and no window.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>

#include <set>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/view/viewfixture.h"
#include "vcl/buttons.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"
#include "vcl/listview.h"
#include "vcl/richedit.h"
#include "vcl/stdctrls.h"
#include "view/viewfont.h"

namespace viewtest {
namespace {

using namespace vcl;

// What a widget shows as its text ("-" for a widget that shows none).
QString ShownText(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* text = qobject_cast<QTextEdit*>(widget)) return text->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  if (auto* progress = qobject_cast<QProgressBar*>(widget)) return QString::number(progress->value());
  if (auto* date = qobject_cast<QDateTimeEdit*>(widget)) return date->date().toString(Qt::ISODate);
  if (auto* table = qobject_cast<QTableView*>(widget)) {
    return table->model()->headerData(0, Qt::Horizontal).toString() + QLatin1Char('|') +
           table->model()->index(0, 1).data().toString();
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) return list->item(list->currentRow())->text();
  if (auto* tabs = widget->findChild<QTabBar*>()) return tabs->tabText(tabs->currentIndex());
  if (auto* status = widget->findChild<QLabel*>()) return status->text();
  if (widget->isWindow()) return widget->windowTitle();
  return QStringLiteral("-");
}

class FormTest : public ViewFixture {
 protected:
  // A control of class T on the form at the next place of a two-column grid, with text (UTF-8,
  // in the code page of its font, the form's) and the text its widget shows.
  template <class T>
  T* Add(const char* utf8, const char* shown = nullptr) {
    auto* control = new T(form_);
    control->SetParent(form_);
    const int index = static_cast<int>(expected_.size());
    control->SetBounds(10 + (index % 2) * 200, 10 + (index / 2) * 40, 180, 30);
    control->SetText(platform::CodePageText(viewfont::CodePageOf(control->Font()), utf8));
    Expect(control, shown == nullptr ? utf8 : shown);
    return control;
  }

  // One control of each class the view draws, with Chinese texts in GBK (the form's font must be
  // of GB2312, or the code page 936); the rich edit, whose first characters are red and bold.
  TRichEdit* AddEveryClass() {
    Add<TEdit>("编辑框 edit");
    Add<TLabeledEdit>("labeled edit");
    Add<TMemo>("第一行\r\nline 2", "第一行\nline 2");
    auto* rich = Add<TRichEdit>("富文本 rich");
    rich->SetSelStart(0);
    rich->SetSelLength(6);  // 富文本: red and bold
    rich->SelAttributes()->SetColor(clRed);
    rich->SelAttributes()->SetStyle(fsBold);
    auto* list = Add<TComboBox>("", "乙");
    list->SetStyle(csDropDownList);
    list->Items()->Add(platform::GbkText("甲"));
    list->Items()->Add(platform::GbkText("乙"));
    list->SetItemIndex(1);
    Add<TComboBox>("可编辑");
    Add<TCheckBox>("复选框 check");
    Add<TRadioButton>("单选 radio");
    auto* label = Add<TLabel>("标签 &label", "标签 label");
    label->SetWordWrap(true);
    Add<TButton>("按钮 &OK");
    Add<TBitBtn>("bit button");
    Add<TSpeedButton>("speed");
    Add<TPanel>("面板", "-");
    Add<TGroupBox>("分组");
    auto* group = Add<TRadioGroup>("单选组");
    group->Items()->Add("A");
    Add<TBevel>("", "-");
    auto* box = Add<TListBox>("", "第二");
    box->Items()->Add(platform::GbkText("第一"));
    box->Items()->Add(platform::GbkText("第二"));
    box->SetItemIndex(1);
    auto* picker = Add<TDateTimePicker>("", "2024-02-29");
    picker->SetDateTime(EncodeDate(2024, 2, 29));
    Add<TImage>("", "");  // no picture
    auto* progress = Add<TProgressBar>("", "40");
    progress->SetPosition(40);
    Add<TShape>("", "-");  // no widget of its own: a plain panel
    auto* views = Add<TListView>("", "账号|张三");
    views->SetViewStyle(vsReport);
    views->Columns()->Add()->SetCaption(platform::GbkText("账号"));
    views->Columns()->Add()->SetCaption(platform::GbkText("户名"));
    TListItem* row = views->Items()->Add();
    row->SetCaption("6222");
    row->SubItems()->Add(platform::GbkText("张三"));
    auto* pages = Add<TPageControl>("", "第二页");
    pages->SetBounds(10, 450, 380, 100);
    for (const char* caption : {"第一页", "第二页"}) {
      auto* sheet = new TTabSheet(form_);
      sheet->SetPageControl(pages);
      sheet->SetCaption(platform::GbkText(caption));
      pages->SetActivePage(sheet);
      Expect(sheet, "-");
    }
    auto* status = new TStatusBar(form_);
    status->SetParent(form_);
    status->SetSimplePanel(true);
    status->SetSimpleText(platform::GbkText("状态栏"));
    Expect(status, "状态栏");
    return rich;
  }

  void Expect(TControl* control, const char* shown) { expected_.push_back({control, U(shown)}); }

  void CheckEveryWidget() {
    Settle();
    for (const auto& [control, text] : expected_) {
      SCOPED_TRACE(control->ClassName());
      QWidget* widget = W(control);
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->geometry(),
                QRect(control->Left(), control->Top(), control->Width(), control->Height()));
      EXPECT_EQ(ShownText(widget), text);
      EXPECT_EQ(widget->isVisible(), control->Visible());
    }
  }

  TForm* form_ = new TForm(nullptr);
  std::vector<std::pair<TControl*, QString>> expected_;
};

TEST_F(FormTest, EveryControlHasItsWidgetAtItsBoundsWithItsText) {
  form_->SetCaption(platform::GbkText("固定表单"));
  form_->SetBounds(30, 40, 420, 620);
  TRichEdit* rich = AddEveryClass();
  form_->Show();
  QWidget* window = W(form_);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isWindow());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), U("固定表单"));
  EXPECT_EQ(window->pos(), QPoint(30, 40));
  EXPECT_EQ(window->size(), QSize(form_->ClientWidth(), form_->ClientHeight()));
  CheckEveryWidget();

  // The rich edit's characters in the model's colours and styles.
  QTextCursor cursor(static_cast<QTextEdit*>(W(rich))->document());
  cursor.setPosition(1);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  cursor.setPosition(6);
  EXPECT_NE(cursor.charFormat().foreground().color(), QColor(Qt::red));
  EXPECT_TRUE(Screenshot(window, "fixture_form.png"));
  delete form_;
}

TEST_F(FormTest, Big5TextsShowUnderCodePage950) {
  testsupport::CodePageScope big5(950);
  form_->SetCaption(platform::CodePageText(950, "繁體表單"));
  Add<TLabel>("繁體標籤");
  Add<TEdit>("編輯");
  Add<TButton>("確定");
  Add<TCheckBox>("選項");
  form_->Show();
  EXPECT_EQ(W(form_)->windowTitle(), U("繁體表單"));
  CheckEveryWidget();
  EXPECT_TRUE(Screenshot(W(form_), "fixture_form_950.png"));
  delete form_;
}

// A form whose font is of the GB2312 character set holds GBK texts under every code page, as the
// earlier edition's forms do: every control draws them as the Chinese they are under 950 and 437,
// and Chinese typed into its edit reaches the model as GBK; a form of the Big5 character set draws
// its Big5 texts under 936.
TEST_F(FormTest, TextsAreDrawnInTheCodePageOfTheirFontsCharacterSet) {
  delete form_;
  for (const unsigned codePage : {platform::kCodePageBig5, platform::kCodePageUs}) {
    SCOPED_TRACE(codePage);
    const testsupport::CodePageScope page(codePage);
    form_ = new TForm(nullptr);
    expected_.clear();
    form_->Font()->SetCharset(GB2312_CHARSET);
    form_->SetCaption(platform::GbkText("固定表单"));
    form_->SetBounds(30, 40, 420, 620);
    AddEveryClass();
    form_->Show();
    EXPECT_EQ(W(form_)->windowTitle(), U("固定表单"));
    CheckEveryWidget();
    ExpectEveryTextInScript(W(form_), Script::kSimplified);
    EXPECT_TRUE(Screenshot(W(form_), ShotName("fixture_form_gb2312.png", codePage).c_str()));

    auto* edit = static_cast<TEdit*>(expected_.front().first);
    edit->SetText("");
    edit->SetFocus();
    QInputMethodEvent typed;
    typed.setCommitString(U("中文"));
    QApplication::sendEvent(W(edit), &typed);
    EXPECT_EQ(edit->Text(), platform::GbkText("中文"));
    EXPECT_EQ(static_cast<QLineEdit*>(W(edit))->text(), U("中文"));
    delete form_;
    Settle();
  }

  const testsupport::CodePageScope gbk(platform::kCodePageGbk);
  form_ = new TForm(nullptr);
  expected_.clear();
  form_->Font()->SetCharset(CHINESEBIG5_CHARSET);
  Add<TLabel>("繁體標籤");
  Add<TButton>("確定");
  form_->Show();
  CheckEveryWidget();
  delete form_;
}

TEST_F(FormTest, ModelChangesShowInTheirWidgets) {
  auto* check = Add<TCheckBox>("check");
  auto* button = Add<TButton>("before");
  auto* edit = Add<TEdit>("text");
  auto* label = Add<TLabel>("label");
  auto* combo = Add<TComboBox>("");
  auto* list = Add<TListView>("");
  list->SetViewStyle(vsReport);
  list->Columns()->Add()->SetCaption("Account");
  list->Items()->Add()->SetCaption("first");
  form_->Show();
  check->SetChecked(true);
  button->SetCaption("after");
  button->SetBounds(5, 6, 70, 20);
  button->SetEnabled(false);
  label->SetVisible(false);
  edit->SetPasswordChar('*');
  edit->SetReadOnly(true);
  form_->SetCaption("renamed");
  combo->Items()->Add("one");
  combo->Items()->Add("two");
  combo->SetItemIndex(1);
  list->Items()->Add()->SetCaption("added");
  list->Items()->Item(1)->SetSelected(true);
  list->Columns()->Items(0)->SetWidth(120);
  EXPECT_EQ(static_cast<QCheckBox*>(W(check))->checkState(), Qt::Checked);
  EXPECT_EQ(static_cast<QPushButton*>(W(button))->text(), U("after"));
  EXPECT_EQ(W(button)->geometry(), QRect(5, 6, 70, 20));
  EXPECT_FALSE(W(button)->isEnabled());
  EXPECT_FALSE(W(label)->isVisible());
  EXPECT_EQ(static_cast<QLineEdit*>(W(edit))->text(), U("****"));
  EXPECT_TRUE(static_cast<QLineEdit*>(W(edit))->isReadOnly());
  EXPECT_EQ(W(form_)->windowTitle(), U("renamed"));
  Settle();  // the lists show at the view's next flush
  auto* box = static_cast<QComboBox*>(W(combo));
  EXPECT_EQ(box->count(), 2);
  EXPECT_EQ(box->currentText(), U("two"));
  auto* table = static_cast<QTableView*>(W(list));
  ASSERT_EQ(table->model()->rowCount(), 2);
  EXPECT_EQ(table->model()->index(1, 0).data().toString(), U("added"));
  EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(table->selectionModel()->selectedRows()[0].row(), 1);
  EXPECT_EQ(table->horizontalHeader()->sectionSize(0), 120);
  delete form_;
}

TEST_F(FormTest, WhatTheModelFreesLeavesNoWidgetAndNoWindow) {
  auto* edit = Add<TEdit>("gone");
  form_->Show();
  QPointer<QWidget> widget = W(edit);
  ASSERT_NE(widget, nullptr);
  delete edit;
  Settle();
  EXPECT_EQ(W(edit), nullptr);
  EXPECT_TRUE(widget.isNull());
  delete form_;
  Settle();

  const int before = Windows();
  for (int i = 0; i < 100; ++i) {
    auto* form = new TForm(nullptr);
    auto* label = new TLabel(form);
    label->SetParent(form);
    form->Show();
    delete form;
  }
  Settle();
  EXPECT_EQ(Windows(), before);
}

TEST_F(FormTest, TheModelKnowsTheScreenAndCentresScreenCentredForms) {
  QScreen* screen = QGuiApplication::primaryScreen();
  form_->SetPosition(poScreenCenter);
  form_->SetBounds(0, 0, 300, 200);
  form_->Show();
  EXPECT_EQ(Screen->Width(), screen->geometry().width());
  EXPECT_EQ(Screen->Height(), screen->geometry().height());
  EXPECT_EQ(Screen->PixelsPerInch(), static_cast<int>(screen->logicalDotsPerInchY()));
  EXPECT_EQ(form_->Left(), (Screen->Width() - 300) / 2);
  EXPECT_EQ(W(form_)->pos(), QPoint(form_->Left(), form_->Top()));
  delete form_;
}

}  // namespace
}  // namespace viewtest
