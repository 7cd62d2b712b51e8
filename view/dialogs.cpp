/*
 * Turns the platform's dialog calls into Qt dialogs run with exec and returns their outcome as a
 * UiAnswer. Message boxes map the style's button group, icon and default-button fields to
 * QMessageBox buttons and report the platform id of the one clicked. File and folder dialogs use
 * Qt's own, non-native dialog, convert between the code page's bytes and Unicode through viewtext,
 * and ask again until every chosen path fits the code page. Help opens the file part of a topic
 * with the desktop's handler.
 */
#include "view/dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <utility>
#include <vector>

#include "platform/paths.h"
#include "view/systemwords.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

using platform::UINT;

// Pairs a Qt standard button with the platform id reported when that button is clicked.
struct BoxButton {
  QMessageBox::StandardButton qt;
  int id;
};

// The buttons of a style, in the system's order.
std::vector<BoxButton> ButtonsOf(UINT style) {
  using B = QMessageBox;
  // The masked group is compared with the MB_ constants; any value not listed gets a single OK
  // button.
  switch (style & 0xF) {
    case platform::MB_OKCANCEL:
      return {{B::Ok, platform::IDOK}, {B::Cancel, platform::IDCANCEL}};
    case platform::MB_ABORTRETRYIGNORE:
      return {{B::Abort, platform::IDABORT}, {B::Retry, platform::IDRETRY}, {B::Ignore, platform::IDIGNORE}};
    case platform::MB_YESNOCANCEL:
      return {{B::Yes, platform::IDYES}, {B::No, platform::IDNO}, {B::Cancel, platform::IDCANCEL}};
    case platform::MB_YESNO:
      return {{B::Yes, platform::IDYES}, {B::No, platform::IDNO}};
    case platform::MB_RETRYCANCEL:
      return {{B::Retry, platform::IDRETRY}, {B::Cancel, platform::IDCANCEL}};
    default:
      return {{B::Ok, platform::IDOK}};
  }
}

QMessageBox::Icon IconOf(UINT style) {
  // A masked value not listed shows no icon.
  switch (style & 0xF0) {
    case platform::MB_ICONHAND:
      return QMessageBox::Critical;
    case platform::MB_ICONQUESTION:
      return QMessageBox::Question;
    case platform::MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case platform::MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// A path of the library (backslashes, the code page) as the file system's name (UTF-8).
QString NativeOf(const std::string& path) {
  // NativePath's result is read as UTF-8, with its length passed so that the whole string is
  // converted.
  const std::string native = platform::NativePath(path);
  return QString::fromUtf8(native.data(), static_cast<qsizetype>(native.size()));
}

// The dialog's filter texts: the description with the patterns ("*.txt;*.csv" as "*.txt *.csv"),
// which the dialog shows as the description alone (HideNameFilterDetails), as the system does.
QStringList FiltersOf(const platform::FileDialogCall& call) {
  QStringList filters;
  // Example: description "Text" with pattern "*.txt;*.csv" gives the entry "Text (*.txt *.csv)".
  for (const auto& [description, pattern] : call.filters) {
    QString patterns = viewtext::ToUnicode(pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << viewtext::ToUnicode(description) + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

// The filter entry left selected, from 0: the index in the dialog's list of file types (whose
// descriptions may repeat); -1 without that list.
int ChosenFilter(const QFileDialog& dialog) {
  // Looks up the type combo box inside Qt's own dialog by its object name; if it is not found, the
  // result is -1 and the caller leaves the index as it was.
  const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  return types != nullptr ? types->currentIndex() : -1;
}

// Runs the dialog until it is cancelled or gives paths the code page holds.
bool RunForPaths(QFileDialog& dialog, std::vector<std::string>& paths) {
  // Each accepted run starts from an empty list. Once one path fails to convert, held stays false
  // and the later paths are pushed empty, because the && skips their conversion.
  while (dialog.exec() == QDialog::Accepted) {
    paths.clear();
    bool held = true;
    for (const QString& file : dialog.selectedFiles()) {
      std::string bytes;
      held = held && viewtext::FromUnicode(file, bytes);
      paths.push_back(bytes);
    }
    if (held) return true;
    // The warning is shown and the dialog runs again with the person's choices still in it.
    QMessageBox::warning(
        &dialog, dialog.windowTitle(),
        systemwords::Word("The name holds characters that the system's code page cannot hold."));
  }
  // After a cancel the list is emptied, so the caller sees no files.
  paths.clear();
  return false;
}

}  // namespace

platform::UiAnswer AskFileDialog(const platform::FileDialogCall& call, QWidget* parent) {
  QFileDialog dialog(parent, viewtext::ToUnicode(call.title));
  // The non-native dialog is needed for the label texts set below and for ChosenFilter's lookup of
  // a child widget.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save dialog ignores the multiselect and must-exist flags.
  if (call.save) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::LookIn, systemwords::Word("Save in:"));
    dialog.setLabelText(QFileDialog::FileType, systemwords::Word("Save as type:"));
  } else if ((call.flags & platform::OFN_ALLOWMULTISELECT) != 0) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    // Without OFN_FILEMUSTEXIST, a name that does not exist yet can be accepted.
    dialog.setFileMode((call.flags & platform::OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                       : QFileDialog::AnyFile);
  }
  const QStringList filters = FiltersOf(call);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // filterIndex counts from 1. Example: 2 with three filters selects filters[1]; 0 or a value
    // past the end leaves Qt's first filter selected.
    if (call.filterIndex >= 1 && call.filterIndex <= static_cast<platform::DWORD>(filters.size()))
      dialog.selectNameFilter(filters[static_cast<qsizetype>(call.filterIndex - 1)]);
  }
  if (!call.folder.empty()) dialog.setDirectory(NativeOf(call.folder));
  if (!call.defaultExt.empty()) dialog.setDefaultSuffix(viewtext::ToUnicode(call.defaultExt));
  if (!call.name.empty()) dialog.selectFile(NativeOf(call.name));
  platform::UiAnswer answer;
  // A cancelled dialog returns no files and leaves filterIndex untouched.
  if (!RunForPaths(dialog, answer.files)) return answer;
  const int chosen = ChosenFilter(dialog);
  // The index is converted back so that it counts from 1.
  if (chosen >= 0) answer.filterIndex = static_cast<platform::DWORD>(chosen + 1);
  return answer;
}

platform::UiAnswer AskFolder(const platform::FolderCall& call, QWidget* parent) {
  QFileDialog dialog(parent, viewtext::ToUnicode(call.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  if (!call.folder.empty()) dialog.setDirectory(NativeOf(call.folder));
  platform::UiAnswer answer;
  // The return value is not needed: a cancel leaves the list empty, and only the first of several
  // paths is kept.
  RunForPaths(dialog, answer.files);
  if (answer.files.size() > 1) answer.files.resize(1);
  return answer;
}

platform::UiAnswer OpenHelp(const platform::HelpCall& call) {
  // Example: "help.chm::/topic.htm" gives "help.chm"; without "::", find returns npos and substr
  // keeps the whole topic.
  const size_t topic = call.topic.find("::");
  const std::string file = call.topic.substr(0, topic);
  platform::UiAnswer answer;
  // button is set to 1 only when the file is non-empty and the desktop reports that it opened it.
  if (!file.empty() && QDesktopServices::openUrl(QUrl::fromLocalFile(NativeOf(file)))) answer.button = 1;
  return answer;
}

platform::UiAnswer AskMessageBox(const platform::MessageBoxCall& call, QWidget* parent) {
  QMessageBox box(parent);
  // A box given no caption has the system's title.
  box.setWindowTitle(call.caption.empty() ? systemwords::Word("Error")
                                          : viewtext::ToUnicode(call.caption, call.codePage));
  box.setText(viewtext::ToUnicode(call.text, call.codePage));
  // Plain text, so that markup characters in the caller's text show as they are.
  box.setTextFormat(Qt::PlainText);
  box.setIcon(IconOf(call.style));
  const std::vector<BoxButton> buttons = ButtonsOf(call.style);
  std::vector<std::pair<QAbstractButton*, int>> made;
  // Buttons are added in ButtonsOf's order, so an index into made matches the style's
  // default-button field.
  for (const BoxButton& button : buttons) made.emplace_back(box.addButton(button.qt), button.id);
  // Example: a style whose masked bits are 0x100 gives index 1, the second button; an index past
  // the last button leaves Qt's own default.
  const size_t defaultIndex = (call.style & 0xF00) >> 8;
  if (defaultIndex < made.size()) box.setDefaultButton(static_cast<QPushButton*>(made[defaultIndex].first));
  box.exec();
  platform::UiAnswer answer;
  for (const auto& [button, id] : made) {
    if (box.clickedButton() == button) answer.button = id;
  }
  // A button still 0 after the loop means no made button was clicked, as when the box is closed,
  // and HeadlessAnswer supplies the answer for the call.
  if (answer.button == 0) answer = platform::HeadlessAnswer(call);
  return answer;
}

}  // namespace qvview
