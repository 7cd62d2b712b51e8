#include "view/systemwords.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>

#include "platform/codepage.h"

namespace systemwords {

namespace {

// A word: where Qt asks for it (its translation context; empty for the view's own words), its
// English text, and the text in Simplified and in Traditional Chinese (UTF-8).
struct Entry {
  const char* context;
  const char* english;
  const char* simplified;
  const char* traditional;
};

constexpr char kOwn[] = "";

constexpr Entry kWords[] = {
    // The view's own: the title of a box given no caption, the save dialog's labels, the name
    // that the code page cannot hold.
    {kOwn, "Error", "错误", "錯誤"},
    {kOwn, "Save in:", "保存在:", "儲存於:"},
    {kOwn, "Save as type:", "保存类型:", "存檔類型:"},
    {kOwn, "The name holds characters that the system's code page cannot hold.",
     "文件名中有系统代码页不能表示的字符。", "檔案名稱中有系統字碼頁無法表示的字元。"},
    // The buttons of message boxes and dialogs.
    {"QPlatformTheme", "OK", "确定", "確定"},
    {"QPlatformTheme", "Cancel", "取消", "取消"},
    {"QPlatformTheme", "&Yes", "是(&Y)", "是(&Y)"},
    {"QPlatformTheme", "&No", "否(&N)", "否(&N)"},
    {"QPlatformTheme", "Abort", "中止(&A)", "中止(&A)"},
    {"QPlatformTheme", "Retry", "重试(&R)", "重試(&R)"},
    {"QPlatformTheme", "Ignore", "忽略(&I)", "略過(&I)"},
    {"QPlatformTheme", "Save", "保存(&S)", "儲存(&S)"},
    {"QPlatformTheme", "Open", "打开(&O)", "開啟(&O)"},
    // The file and folder dialogs.
    {"QFileDialog", "Save As", "另存为", "另存新檔"},
    {"QFileDialog", "Open", "打开", "開啟"},
    {"QFileDialog", "Find Directory", "浏览文件夹", "瀏覽資料夾"},
    {"QFileDialog", "Look in:", "查找范围:", "查詢:"},
    {"QFileDialog", "File &name:", "文件名(&N):", "檔案名稱(&N):"},
    {"QFileDialog", "Files of type:", "文件类型:", "檔案類型:"},
    {"QFileDialog", "Directory:", "文件夹:", "資料夾:"},
    {"QFileDialog", "&Save", "保存(&S)", "儲存(&S)"},
    {"QFileDialog", "&Open", "打开(&O)", "開啟(&O)"},
    {"QFileDialog", "&Choose", "选择(&C)", "選擇(&C)"},
    {"QFileDialog", "All Files (*)", "所有文件 (*)", "所有檔案 (*)"},
    {"QFileDialog", "Files", "文件", "檔案"},
    {"QFileDialog", "Directories", "文件夹", "資料夾"},
    {"QFileDialog", "Back", "后退", "上一頁"},
    {"QFileDialog", "Forward", "前进", "下一頁"},
    {"QFileDialog", "Parent Directory", "向上一级", "上一層"},
    {"QFileDialog", "Create New Folder", "新建文件夹", "建立新資料夾"},
    {"QFileDialog", "List View", "列表", "清單"},
    {"QFileDialog", "Detail View", "详细信息", "詳細資料"},
    {"QFileDialog", "&New Folder", "新建文件夹(&N)", "新增資料夾(&N)"},
    {"QFileDialog", "&Rename", "重命名(&R)", "重新命名(&R)"},
    {"QFileDialog", "&Delete", "删除(&D)", "刪除(&D)"},
    {"QFileDialog", "Show &hidden files", "显示隐藏的文件(&H)", "顯示隱藏的檔案(&H)"},
    {"QFileDialog", "New Folder", "新建文件夹", "新資料夾"},
    {"QFileSystemModel", "Name", "名称", "名稱"},
    {"QFileSystemModel", "Size", "大小", "大小"},
    {"QFileSystemModel", "Type", "类型", "類型"},
    {"QFileSystemModel", "Date Modified", "修改日期", "修改日期"},
    {"QFileSystemModel", "Computer", "我的电脑", "我的電腦"},
    {"QAbstractFileIconProvider", "Folder", "文件夹", "資料夾"},
    {"QAbstractFileIconProvider", "Drive", "驱动器", "磁碟機"},
    {"QAbstractFileIconProvider", "File", "文件", "檔案"},
    {"QAbstractFileIconProvider", "%1 File", "%1 文件", "%1 檔案"},
};

// The word in the code page's language; null when it is English or the table has no such word.
const char* Translated(const char* context, const char* english) {
  const unsigned codePage = platform::GetACP();
  if (codePage != platform::kCodePageGbk && codePage != platform::kCodePageBig5) return nullptr;
  for (const Entry& entry : kWords) {
    if (std::strcmp(entry.context, context) != 0 || std::strcmp(entry.english, english) != 0) continue;
    return codePage == platform::kCodePageGbk ? entry.simplified : entry.traditional;
  }
  return nullptr;
}

// Qt's own words, asked each time a dialog is made.
class QtWords final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (context == nullptr || sourceText == nullptr || *context == '\0') return {};
    const char* word = Translated(context, sourceText);
    return word == nullptr ? QString() : QString::fromUtf8(word);
  }
};

}  // namespace

QString Word(const char* english) {
  const char* word = Translated(kOwn, english);
  return QString::fromUtf8(word != nullptr ? word : english);
}

void Install(QCoreApplication* application) { application->installTranslator(new QtWords(application)); }

}  // namespace systemwords
