// What the message boxes and the file dialogs say of their own, drawn by the view in the language
// of the code page, as the system of that language says it: Simplified Chinese under 936,
// Traditional Chinese under 950, English under 437. A box given no caption has the system's title
// for an error; the buttons, the save dialog's title, labels and buttons are the language's; the
// file types show the caller's descriptions. A screenshot of each in each language is written to
// the test's output folder.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QtTest/QTest>

#include <filesystem>
#include <string>

#include "platform/codepage.h"
#include "platform/ui.h"
#include "tests/support/codepagescope.h"
#include "tests/view/viewfixture.h"

namespace viewtest {
namespace {

// The words of one language (UTF-8).
struct Language {
  unsigned codePage;
  const char* question;  // a text of the caller's, in the language
  const char* error;     // the title of a box given no caption
  const char* ok;
  const char* cancel;
  const char* yes;
  const char* no;
  const char* saveAs;  // the save dialog's title, labels, buttons and first column
  const char* saveIn;
  const char* fileName;
  const char* saveType;
  const char* save;
  const char* name;
  const char* open;  // the open dialog's title and its folder label
  const char* lookIn;
};

constexpr Language kLanguages[] = {
    {936, "保存修改吗？", "错误", "确定", "取消", "是(&Y)", "否(&N)", "另存为",
     "保存在:", "文件名(&N):", "保存类型:", "保存(&S)", "名称", "打开", "查找范围:"},
    {950, "儲存修改嗎？", "錯誤", "確定", "取消", "是(&Y)", "否(&N)", "另存新檔",
     "儲存於:", "檔案名稱(&N):", "存檔類型:", "儲存(&S)", "名稱", "開啟", "查詢:"},
    {437, "Save the changes?", "Error", "OK", "Cancel", "&Yes", "&No", "Save As",
     "Save in:", "File &name:", "Save as type:", "&Save", "Name", "Open", "Look in:"},
};

class SystemWordsTest : public ViewFixture {};

TEST_F(SystemWordsTest, MessageBoxesSayTheirTitleAndButtonsInTheCodePagesLanguage) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.codePage);
    const testsupport::CodePageScope page(l.codePage);
    const std::string question = platform::CodePageText(l.codePage, l.question);
    // An error box that the library gives no caption.
    WhenModal<QMessageBox>([&l](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle(), U(l.error));
      EXPECT_EQ(box->text(), U(l.question));
      ASSERT_EQ(box->buttons().size(), 1);
      EXPECT_EQ(box->button(QMessageBox::Ok)->text(), U(l.ok));
      EXPECT_TRUE(Screenshot(box, ShotName("messagebox.png", l.codePage).c_str()));
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(platform::MessageBox(nullptr, question.c_str(), "", platform::MB_OK | platform::MB_ICONERROR),
              platform::IDOK);
    // The question boxes' buttons; a caption given is the caller's.
    WhenModal<QMessageBox>([&l](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle(), U("Quorvane"));
      EXPECT_EQ(box->button(QMessageBox::Yes)->text(), U(l.yes));
      EXPECT_EQ(box->button(QMessageBox::No)->text(), U(l.no));
      EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), U(l.cancel));
      EXPECT_TRUE(Screenshot(box, ShotName("messagebox_question.png", l.codePage).c_str()));
      QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    EXPECT_EQ(platform::MessageBox(nullptr, question.c_str(), "Quorvane",
                                   platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION),
              platform::IDNO);
    WhenModal<QMessageBox>([&l](QMessageBox* box) {
      EXPECT_EQ(box->button(QMessageBox::Ok)->text(), U(l.ok));
      EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), U(l.cancel));
      QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    EXPECT_EQ(platform::MessageBox(nullptr, question.c_str(), "", platform::MB_OKCANCEL), platform::IDCANCEL);
  }
}

// The save dialog of the list view's export (its filter "*.xls|*.xls|*.txt|*.txt") and an open
// dialog, neither given a title.
TEST_F(SystemWordsTest, TheFileDialogsSayTheirWordsInTheCodePagesLanguageAndShowTheCallersTypes) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qvview_words";
  std::filesystem::create_directories(folder);
  std::filesystem::remove(folder / "rows.txt");
  const std::string initial = folder.string();
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.codePage);
    const testsupport::CodePageScope page(l.codePage);
    char file[260] = "";
    platform::OPENFILENAME dialog;
    dialog.lStructSize = 76;
    dialog.lpstrFilter = "*.xls\0*.xls\0*.txt\0*.txt\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file;
    dialog.lpstrInitialDir = initial.c_str();
    WhenModal<QFileDialog>([&l](QFileDialog* shown) {
      EXPECT_EQ(shown->windowTitle(), U(l.saveAs));
      EXPECT_EQ(shown->labelText(QFileDialog::LookIn), U(l.saveIn));
      EXPECT_EQ(shown->labelText(QFileDialog::FileName), U(l.fileName));
      EXPECT_EQ(shown->labelText(QFileDialog::FileType), U(l.saveType));
      EXPECT_EQ(shown->labelText(QFileDialog::Accept), U(l.save));
      EXPECT_EQ(shown->labelText(QFileDialog::Reject), U(l.cancel));
      auto* files = shown->findChild<QTreeView*>(QStringLiteral("treeView"));
      ASSERT_NE(files, nullptr);
      EXPECT_EQ(files->model()->headerData(0, Qt::Horizontal).toString(), U(l.name));
      auto* types = shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(types, nullptr);
      ASSERT_EQ(types->count(), 2);
      EXPECT_EQ(types->itemText(0), U("*.xls"));
      EXPECT_EQ(types->itemText(1), U("*.txt"));
      EXPECT_TRUE(Screenshot(shown, ShotName("savedialog.png", l.codePage).c_str()));
      // The text type chosen, a name typed.
      types->setCurrentIndex(1);
      emit types->activated(1);
      shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(U("rows.txt"));
      static_cast<QDialog*>(shown)->accept();
    });
    ASSERT_EQ(platform::GetSaveFileName(&dialog), platform::TRUE);
    EXPECT_EQ(std::string(file), (folder / "rows.txt").string());
    EXPECT_EQ(dialog.nFilterIndex, 2u);

    WhenModal<QFileDialog>([&l](QFileDialog* shown) {
      EXPECT_EQ(shown->windowTitle(), U(l.open));
      EXPECT_EQ(shown->labelText(QFileDialog::LookIn), U(l.lookIn));
      shown->reject();
    });
    dialog.Flags = platform::OFN_FILEMUSTEXIST;
    EXPECT_EQ(platform::GetOpenFileName(&dialog), platform::FALSE);
  }
}

}  // namespace
}  // namespace viewtest
