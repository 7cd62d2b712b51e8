#include "view/dialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

#include "view/viewtext.h"

namespace qvview {

namespace {

using platform::UINT;

struct BoxButton {
  QMessageBox::StandardButton qt;
  int id;
};

// The buttons of a style, in the system's order.
std::vector<BoxButton> ButtonsOf(UINT style) {
  using B = QMessageBox;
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

}  // namespace

platform::UiAnswer AskMessageBox(const platform::MessageBoxCall& call, QWidget* parent) {
  QMessageBox box(parent);
  box.setWindowTitle(viewtext::ToUnicode(call.caption));
  box.setText(viewtext::ToUnicode(call.text));
  box.setTextFormat(Qt::PlainText);
  box.setIcon(IconOf(call.style));
  const std::vector<BoxButton> buttons = ButtonsOf(call.style);
  std::vector<std::pair<QAbstractButton*, int>> made;
  for (const BoxButton& button : buttons) made.emplace_back(box.addButton(button.qt), button.id);
  const size_t defaultIndex = (call.style & 0xF00) >> 8;
  if (defaultIndex < made.size()) box.setDefaultButton(static_cast<QPushButton*>(made[defaultIndex].first));
  box.exec();
  platform::UiAnswer answer;
  for (const auto& [button, id] : made) {
    if (box.clickedButton() == button) answer.button = id;
  }
  if (answer.button == 0) answer = platform::HeadlessAnswer(call);
  return answer;
}

}  // namespace qvview
