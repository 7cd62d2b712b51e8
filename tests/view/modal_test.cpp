// A person at the view: keys and clicks through the toolkit's test input reach the model's input
// routes; ShowModal runs until the model has a modal result; message boxes answer with the
// button clicked; the model's timers run on the view's clock; a call from another thread gets the
// headless answer and touches no widget.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

#include <cstring>
#include <filesystem>
#include <thread>

#include "components/componentsbase.h"
#include "components/msgpool.h"
#include "components/qvedit.h"
#include "platform/codepage.h"
#include "platform/tooltip.h"
#include "platform/ui.h"
#include "platform/version.h"
#include "platform/window.h"
#include "tests/support/codepagescope.h"
#include "tests/view/viewfixture.h"
#include "vcl/input.h"
#include "vcl/menus.h"
#include "vcl/stdctrls.h"
#include "vcl/timer.h"

namespace viewtest {
namespace {

using namespace vcl;

// What a person types into a file dialog's name field. (QFileDialog::selectFile fills the field
// only while it has no focus, which the window's activation gives it at a moment of its own.)
void TypeName(QFileDialog* dialog, const QString& name) {
  auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(field, nullptr);
  field->setText(name);
}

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
    {
      // A character the code page cannot hold is refused at the keystroke: no key, no '?'.
      testsupport::CodePageScope gbk(936);
      QTest::sendKeyEvent(QTest::Click, W(edit_), Qt::Key_unknown, U("\xED\x95\x9C"),
                          Qt::NoModifier);  // Hangul, not in GBK
      EXPECT_EQ(edit_->Text(), "12");
      EXPECT_EQ(keys_, "12a");
      EXPECT_EQ(changes_, 2);
    }

    QTest::keyClicks(W(edit_), ".345");
    Click(ok_);  // the amount's check refuses the exit: the balloon, and the focus stays
    EXPECT_EQ(Balloon(), Msgpool::GetUiText("ed12", ltAnsi));
    EXPECT_TRUE(edit_->Focused());
    EXPECT_EQ(form_->ModalResult(), mrNone);
    QWidget* balloon = Showing("qvBalloon");
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->findChild<QLabel*>("qvBalloonText")->text(),
              viewtext::ToUnicode(Msgpool::GetUiText("ed12", ltAnsi)));
    // Its stem points at the middle of the edit on the screen.
    const QPoint middle = W(edit_)->mapToGlobal(QPoint(edit_->Width() / 2, edit_->Height() / 2));
    EXPECT_EQ(balloon->pos(), middle - QPoint(16, 0));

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
  Componentsbase::SharedBalloonTip().HideTimer(nullptr);
  EXPECT_EQ(Showing("qvBalloon"), nullptr);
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
  const std::string text = platform::GbkText("保存修改吗?");
  WhenModal<QMessageBox>([](QMessageBox* box) {
    EXPECT_EQ(box->text(), U("保存修改吗?"));
    EXPECT_EQ(box->windowTitle(), U("Quorvane"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));  // MB_DEFBUTTON2
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
  });
  EXPECT_EQ(
      platform::MessageBox(nullptr, text.c_str(), "Quorvane",
                           platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2),
      platform::IDYES);
  WhenModal<QMessageBox>([](QMessageBox* box) { box->close(); });
  EXPECT_EQ(platform::MessageBox(nullptr, "closed", "Quorvane", platform::MB_OKCANCEL), platform::IDCANCEL);
}

TEST_F(ModalTest, ASaveDialogAnswersWithThePathTyped) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qvview_save";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder / "report.txt");
  char file[260] = "draft";
  platform::OPENFILENAME dialog;
  dialog.lStructSize = 76;
  dialog.lpstrFilter = "Text files\0*.txt\0All files\0*.*\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  const std::string initial = folder.string();
  dialog.lpstrInitialDir = initial.c_str();
  dialog.lpstrTitle = "Save the report";
  dialog.Flags = platform::OFN_OVERWRITEPROMPT;
  dialog.lpstrDefExt = "txt";
  WhenModal<QFileDialog>([](QFileDialog* shown) {
    EXPECT_EQ(shown->windowTitle(), U("Save the report"));
    EXPECT_EQ(shown->nameFilters(), QStringList({U("Text files (*.txt)"), U("All files (*.*)")}));
    // The list of file types shows the caller's descriptions, as the system's dialog does.
    auto* types = shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->currentText(), U("Text files"));
    EXPECT_EQ(types->itemText(1), U("All files"));
    EXPECT_TRUE(shown->testOption(QFileDialog::DontConfirmOverwrite));  // the library asks that itself
    TypeName(shown, U("report"));
    static_cast<QDialog*>(shown)->accept();  // its Save button
  });
  ASSERT_EQ(platform::GetSaveFileName(&dialog), platform::TRUE);
  EXPECT_EQ(std::string(file), (folder / "report.txt").string());  // with the default extension
  EXPECT_EQ(dialog.nFilterIndex, 1u);
  WhenModal<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
  EXPECT_EQ(platform::GetSaveFileName(&dialog), platform::FALSE);
  EXPECT_EQ(platform::CommDlgExtendedError(), 0u);
}

// The library's path texts are in the code page and the file system's names in UTF-8: a save
// dialog given a folder of Chinese characters and a space starts in it, and answers the name
// typed there in the code page, under both double-byte code pages.
TEST_F(ModalTest, ASaveDialogStartsInAFolderBeyondAscii) {
  struct Case {
    unsigned codePage;
    const char* folder;
    const char* typed;
  };
  for (const Case& c : {Case{936, "导出 目录", "报表"}, Case{950, "匯出 目錄", "報表"}}) {
    testsupport::CodePageScope codePage(c.codePage);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qvview_save" /
                                         std::filesystem::path(reinterpret_cast<const char8_t*>(c.folder));
    std::filesystem::create_directories(folder);
    const std::string initial = platform::CodePageText(c.codePage, folder.string());
    char file[260] = "";
    platform::OPENFILENAME dialog;
    dialog.lStructSize = 76;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrInitialDir = initial.c_str();
    WhenModal<QFileDialog>([&](QFileDialog* shown) {
      EXPECT_EQ(QDir(shown->directory()).canonicalPath(),
                QDir(QString::fromStdString(folder.string())).canonicalPath());
      TypeName(shown, QString::fromUtf8(c.typed));
      static_cast<QDialog*>(shown)->accept();
    });
    ASSERT_EQ(platform::GetSaveFileName(&dialog), platform::TRUE);
    EXPECT_EQ(std::string(file), platform::CodePageText(c.codePage, (folder / c.typed).string()));
  }
}

TEST_F(ModalTest, AFolderBrowserStartsAtTheCallersFolderAndAnswersTheFolderChosen) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qvview_folder";
  const std::filesystem::path chosen = folder / std::filesystem::path(u8"报表");
  std::filesystem::create_directories(chosen);
  testsupport::CodePageScope gbk(936);
  // The library's texts are in the code page: the start folder goes in as GBK, the chosen one
  // comes back so.
  const std::string start = platform::GbkText(folder.string().c_str());
  platform::BROWSEINFO browse;
  browse.lpszTitle = "Export to";
  browse.ulFlags = platform::BIF_RETURNONLYFSDIRS;
  browse.lParam = reinterpret_cast<platform::LPARAM>(start.c_str());
  browse.lpfn = [](platform::HWND window, platform::UINT message, platform::LPARAM, platform::LPARAM data) {
    if (message == platform::BFFM_INITIALIZED) platform::SendMessage(window, platform::BFFM_SETSELECTIONA, 1, data);
    return 0;
  };
  WhenModal<QFileDialog>([&](QFileDialog* shown) {
    EXPECT_EQ(shown->windowTitle(), U("Export to"));
    EXPECT_EQ(shown->fileMode(), QFileDialog::Directory);
    EXPECT_EQ(QDir(shown->directory()).canonicalPath(),
              QDir(QString::fromStdString(folder.string())).canonicalPath());
    TypeName(shown, U("报表"));
    static_cast<QDialog*>(shown)->accept();
  });
  platform::LPITEMIDLIST list = platform::SHBrowseForFolder(&browse);
  ASSERT_NE(list, nullptr);
  char path[platform::MAX_PATH];
  ASSERT_EQ(platform::SHGetPathFromIDList(list, path), platform::TRUE);
  EXPECT_EQ(std::string(path), platform::GbkText(chosen.string().c_str()));
  platform::CoTaskMemFree(list);
  WhenModal<QFileDialog>([](QFileDialog* shown) { shown->reject(); });
  EXPECT_EQ(platform::SHBrowseForFolder(&browse), nullptr);
}

TEST_F(ModalTest, MenuItemsAreChosenThroughTheModel) {
  auto* menu = new TMainMenu(form_);
  auto* file = new TMenuItem(form_);
  file->SetCaption(platform::GbkText("文件"));
  menu->Items()->Add(file);
  auto* open = new TMenuItem(form_);
  open->SetCaption("Open");
  file->Add(open);
  auto* popup = new TPopupMenu(form_);
  auto* copy = new TMenuItem(form_);
  copy->SetCaption("Copy");
  popup->Items()->Add(copy);
  edit_->SetPopupMenu(popup);
  std::vector<std::string> chosen;
  open->OnClick = [&](TObject*) { chosen.push_back("open"); };
  copy->OnClick = [&](TObject*) { chosen.push_back("copy"); };
  popup->OnPopup = [&](TObject*) { chosen.push_back("popup"); };
  Later([&] {
    auto* bar = W(form_)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), U("文件"));
    bar->actions()[0]->menu()->actions()[0]->trigger();
    WhenPopup([&](QWidget* shown) {
      auto* menuShown = qobject_cast<QMenu*>(shown);
      ASSERT_NE(menuShown, nullptr);
      menuShown->actions()[0]->trigger();
      menuShown->close();
      Later([this] { Click(cancel_); });
    });
    QTest::mouseClick(W(edit_), Qt::RightButton);
  });
  EXPECT_EQ(form_->ShowModal(), mrCancel);
  EXPECT_EQ(chosen, (std::vector<std::string>{"open", "popup", "copy"}));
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
