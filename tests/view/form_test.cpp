// The fixture form: a form with one control of each class the view draws, shown through the
// view: every widget exists, stands at the model's bounds and shows the model's text (GBK and
// Big5 texts among them); a screenshot of it is written to the test's output folder. Model
// changes show in their widgets; what the model frees leaves no widget and no window.
#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <set>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/view/viewfixture.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"

namespace viewtest {
namespace {

using namespace vcl;

// What a widget shows as its text.
QString ShownText(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (widget->isWindow()) return widget->windowTitle();
  return {};
}

class FormTest : public ViewFixture {
 protected:
  // A control of class T on the form at the next place of a two-column grid, with text (UTF-8,
  // in the code page) and the text its widget shows.
  template <class T>
  T* Add(const char* utf8, const char* shown = nullptr) {
    auto* control = new T(form_);
    control->SetParent(form_);
    const int index = static_cast<int>(expected_.size());
    control->SetBounds(10 + (index % 2) * 200, 10 + (index / 2) * 40, 180, 30);
    control->SetText(platform::CodePageText(platform::GetACP(), utf8));
    expected_.push_back({control, U(shown == nullptr ? utf8 : shown)});
    return control;
  }

  void CheckEveryWidget() {
    for (const auto& [control, text] : expected_) {
      SCOPED_TRACE(control->ClassName());
      QWidget* widget = W(control);
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->geometry(), QRect(control->Left(), control->Top(), control->Width(), control->Height()));
      EXPECT_EQ(ShownText(widget), text);
      EXPECT_TRUE(widget->isVisible());
    }
  }

  TForm* form_ = new TForm(nullptr);
  std::vector<std::pair<TControl*, QString>> expected_;
};

TEST_F(FormTest, EveryControlHasItsWidgetAtItsBoundsWithItsText) {
  form_->SetCaption(platform::CodePageText(936, "固定表单"));
  form_->SetBounds(30, 40, 420, 300);
  Add<TEdit>("编辑框 edit");
  Add<TLabeledEdit>("labeled edit");
  Add<TLabel>("标签 &label", "标签 label");
  Add<TButton>("按钮 &OK", "按钮 &OK");
  Add<TBitBtn>("bit button");
  Add<TCheckBox>("复选框 check");
  form_->Show();
  QWidget* window = W(form_);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isWindow());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), U("固定表单"));
  EXPECT_EQ(window->pos(), QPoint(30, 40));
  EXPECT_EQ(window->size(), QSize(form_->ClientWidth(), form_->ClientHeight()));
  CheckEveryWidget();

  const QImage shot = window->grab().toImage();
  ASSERT_TRUE(shot.save(QString::fromUtf8(QV_VIEW_OUTPUT "/fixture_form.png")));
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 3) {
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 10u);  // not blank: the controls and their texts are drawn
  delete form_;
}

TEST_F(FormTest, Big5TextsShowUnderCodePage950) {
  testsupport::CodePageScope big5(950);
  form_->SetCaption(platform::CodePageText(950, "繁體表單"));
  Add<TLabel>("繁體標籤");
  Add<TEdit>("編輯");
  form_->Show();
  EXPECT_EQ(W(form_)->windowTitle(), U("繁體表單"));
  CheckEveryWidget();
  delete form_;
}

TEST_F(FormTest, ModelChangesShowInTheirWidgets) {
  auto* check = Add<TCheckBox>("check");
  auto* button = Add<TButton>("before");
  auto* edit = Add<TEdit>("text");
  auto* label = Add<TLabel>("label");
  form_->Show();
  check->SetChecked(true);
  button->SetCaption("after");
  button->SetBounds(5, 6, 70, 20);
  button->SetEnabled(false);
  label->SetVisible(false);
  edit->SetPasswordChar('*');
  edit->SetReadOnly(true);
  form_->SetCaption("renamed");
  EXPECT_EQ(static_cast<QCheckBox*>(W(check))->checkState(), Qt::Checked);
  EXPECT_EQ(static_cast<QPushButton*>(W(button))->text(), U("after"));
  EXPECT_EQ(W(button)->geometry(), QRect(5, 6, 70, 20));
  EXPECT_FALSE(W(button)->isEnabled());
  EXPECT_FALSE(W(label)->isVisible());
  EXPECT_EQ(static_cast<QLineEdit*>(W(edit))->text(), U("****"));
  EXPECT_TRUE(static_cast<QLineEdit*>(W(edit))->isReadOnly());
  EXPECT_EQ(W(form_)->windowTitle(), U("renamed"));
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
