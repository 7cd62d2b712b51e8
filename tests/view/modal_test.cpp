// A person at the view: keys and clicks through the toolkit's test input reach the model's input
// routes; ShowModal runs until the model has a modal result; message boxes answer with the
// button clicked; the model's timers run on the view's clock; a call from another thread gets the
// headless answer and touches no widget.
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

#include <thread>

#include "components/componentsbase.h"
#include "components/msgpool.h"
#include "components/qvedit.h"
#include "platform/codepage.h"
#include "platform/tooltip.h"
#include "platform/ui.h"
#include "platform/version.h"
#include "tests/view/viewfixture.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"
#include "vcl/timer.h"

namespace viewtest {
namespace {

using namespace vcl;

class ModalTest : public ViewFixture {
 protected:
  ModalTest() {
    platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 5, 1, 0});
    form_->SetBounds(100, 100, 320, 200);
    form_->SetCaption("Amount");
    edit_->SetName("Edit");
    edit_->SetParent(form_);
    edit_->SetBounds(10, 10, 150, 22);
    edit_->SetLanguage(ltAnsi);
    edit_->SetTextType(ttCurrency);
    // A numeric edit: a key that is no digit or point is zeroed, so it is not typed.
    edit_->OnKeyPress = [this](TObject*, char& key) {
      keys_ += key;
      if ((key < '0' || key > '9') && key != '.' && key != '\b') key = 0;
    };
    edit_->OnChange = [this](TObject*) { ++changes_; };
    ok_->SetParent(form_);
    ok_->SetBounds(10, 100, 75, 25);
    ok_->SetCaption("OK");
    ok_->SetModalResult(mrOk);
    ok_->SetDefault(true);
    cancel_->SetParent(form_);
    cancel_->SetBounds(100, 100, 75, 25);
    cancel_->SetCaption("Cancel");
    cancel_->SetModalResult(mrCancel);
    cancel_->SetCancel(true);
  }
  ~ModalTest() override {
    Componentsbase::SharedBalloonTip().HideTimer(nullptr);
    delete form_;
    platform::ResetWinVersion();
  }

  static std::string Balloon() {
    platform::TooltipState state;
    platform::GetTooltipState(Componentsbase::SharedBalloonTip().Window(), &state);
    return state.active ? state.text : "(none)";
  }

  static void Click(const TControl* control) { QTest::mouseClick(W(control), Qt::LeftButton); }

  TForm* form_ = new TForm(nullptr);
  TQVEdit* edit_ = new TQVEdit(form_);
  TButton* ok_ = new TButton(form_);
  TButton* cancel_ = new TButton(form_);
  std::string keys_;
  int changes_ = 0;
};

TEST_F(ModalTest, TypingIntoANumericEditLeavingItWithABadAmountAndClickingOk) {
  Later([this] {
    Click(edit_);
    EXPECT_TRUE(edit_->Focused());
    QTest::keyClicks(W(edit_), "12a");
    EXPECT_EQ(edit_->Text(), "12");
    EXPECT_EQ(changes_, 2);  // one per key typed; the refused 'a' changes nothing
    EXPECT_EQ(keys_, "12a");
    EXPECT_EQ(static_cast<QLineEdit*>(W(edit_))->text(), U("12"));
    EXPECT_EQ(static_cast<QLineEdit*>(W(edit_))->cursorPosition(), 2);

    QTest::keyClicks(W(edit_), ".345");
    Click(ok_);  // the amount's check refuses the exit: the balloon, and the focus stays
    EXPECT_EQ(Balloon(), Msgpool::GetUiText("ed12", ltAnsi));
    EXPECT_TRUE(edit_->Focused());
    EXPECT_EQ(form_->ModalResult(), mrNone);

    QTest::keyClick(W(edit_), Qt::Key_End);
    QTest::keyClick(W(edit_), Qt::Key_Backspace);
    QTest::keyClick(W(edit_), Qt::Key_Backspace);
    QTest::keyClick(W(edit_), Qt::Key_Backspace);
    Click(ok_);
  });
  EXPECT_EQ(form_->ModalResult(), mrNone);
  EXPECT_EQ(form_->ShowModal(), mrOk);
  EXPECT_EQ(edit_->Text(), "12.00");
  EXPECT_FALSE(W(form_)->isVisible());
}

TEST_F(ModalTest, ClosingTheWindowIsCancel) {
  Later([this] { W(form_)->windowHandle()->close(); });
  EXPECT_EQ(form_->ShowModal(), mrCancel);
  EXPECT_FALSE(W(form_)->isVisible());
}

TEST_F(ModalTest, EscapeAndEnterGoThroughTheModelsDialogKeys) {
  Later([this] { QTest::keyClick(W(form_), Qt::Key_Escape); });
  EXPECT_EQ(form_->ShowModal(), mrCancel);
  Later([this] {
    EXPECT_TRUE(edit_->Focused());
    QTest::keyClick(W(edit_), Qt::Key_Return);  // the default button
  });
  EXPECT_EQ(form_->ShowModal(), mrOk);
}

TEST_F(ModalTest, APersonsResizeReachesTheModel) {
  form_->SetBorderStyle(bsSizeable);
  form_->Show();
  W(form_)->windowHandle()->resize(400, 300);  // as the window manager resizes it for a person
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->ClientWidth(), 400);
  EXPECT_EQ(form_->ClientHeight(), 300);
  EXPECT_EQ(form_->Left(), 100);
  form_->Hide();
}

TEST_F(ModalTest, TheModelsTimersRunWhileAFormShows) {
  TTimer timer(form_);
  timer.SetInterval(20);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 2) form_->SetModalResult(mrRetry);
  };
  EXPECT_EQ(form_->ShowModal(), mrRetry);
  EXPECT_EQ(ticks, 2);
}

TEST_F(ModalTest, AMessageBoxAnswersWithTheButtonClicked) {
  const std::string text = platform::CodePageText(936, "保存修改吗?");
  WhenModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->text(), U("保存修改吗?"));
    EXPECT_EQ(box->windowTitle(), U("Quorvane"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));  // MB_DEFBUTTON2
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
  });
  EXPECT_EQ(platform::MessageBox(nullptr, text.c_str(), "Quorvane",
                                 platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2),
            platform::IDYES);
  WhenModal<QMessageBox>([](QMessageBox* box) { box->close(); });
  EXPECT_EQ(platform::MessageBox(nullptr, "closed", "Quorvane", platform::MB_OKCANCEL), platform::IDCANCEL);
}

TEST_F(ModalTest, AnotherThreadGetsTheHeadlessAnswerAndNoWidget) {
  int answer = 0;
  int modalForm = 0;
  std::thread other([&] {
    answer = platform::MessageBox(nullptr, "from another thread", "Quorvane", platform::MB_OKCANCEL);
    auto* form = new TForm(nullptr);
    modalForm = form->ShowModal();
    delete form;
  });
  other.join();
  EXPECT_EQ(answer, platform::IDCANCEL);
  EXPECT_EQ(modalForm, mrCancel);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace viewtest
