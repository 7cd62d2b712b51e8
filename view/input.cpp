#include "view/input.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cstring>
#include <string>

#include "platform/memory.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "view/binding.h"
#include "view/formbinding.h"
#include "view/keys.h"
#include "view/view.h"
#include "view/viewfont.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

// How long after the view placed a window its reported geometry counts as the echo (ms).
constexpr qint64 kPlacingEcho = 250;

bool OnActiveForm(const Binding* binding) {
  const vcl::TCustomForm* form = vcl::GetParentForm(binding->Control());
  return form != nullptr && vcl::Screen->ActiveForm() == form;
}

}  // namespace

InputRouter::InputRouter(View& view, QObject* parent) : QObject(parent), view_(view) {}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::Move:
    case QEvent::Resize:
      break;
    default:
      return false;
  }
  if (!watched->isWidgetType()) return false;
  Binding* binding = view_.FindByWidget(watched);
  if (binding == nullptr) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Every key is the model's: no widget's shortcut (a button's accelerator) takes it first.
      event->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return Key(binding, event);
    case QEvent::InputMethod:
      return InputMethod(binding, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return binding->Mouse(static_cast<QMouseEvent*>(event), static_cast<QWidget*>(watched));
    case QEvent::ContextMenu:
      return true;
    default:
      return Window(binding, watched, event);
  }
}

bool InputRouter::Key(Binding* binding, QEvent* event) {
  if (event->type() == QEvent::KeyRelease || !OnActiveForm(binding)) return true;
  const auto* key = static_cast<QKeyEvent*>(event);
  const viewkeys::KeyStroke stroke = viewkeys::Translate(key->key(), key->modifiers(), key->text());
  switch (stroke.kind) {
    case viewkeys::KeyStroke::kKey:
      view_.Act([&stroke] { vcl::user::Press(stroke.key, stroke.shift); });
      break;
    case viewkeys::KeyStroke::kText:
      Type(stroke.text);
      break;
    case viewkeys::KeyStroke::kNone:
      break;
  }
  return true;
}

bool InputRouter::InputMethod(Binding* binding, QEvent* event) {
  const auto* input = static_cast<QInputMethodEvent*>(event);
  if (OnActiveForm(binding) && !input->commitString().isEmpty()) Type(input->commitString());
  return true;
}

void InputRouter::Type(const QString& text) {
  // The focused control takes the text in its texts' code page.
  const vcl::TWinControl* focused = vcl::Screen->ActiveControl();
  const unsigned codePage =
      focused != nullptr ? viewfont::CodePageOf(focused->Font()) : viewtext::kAnsiCodePage;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    std::string bytes;
    if (viewtext::FromUnicode(text.mid(i, length), bytes, codePage) && !bytes.empty()) {
      view_.Act([&bytes] { vcl::user::Type(bytes); });
    } else {
      QApplication::beep();
    }
    // What was typed may be a secret's character (vcl/secretfield.h): the router keeps no copy.
    platform::SecureZeroMemory(bytes.data(), bytes.size());
    i += length;
  }
}

bool InputRouter::Window(Binding* binding, QObject* watched, QEvent* event) {
  auto* form = dynamic_cast<vcl::TCustomForm*>(binding->Control());
  if (form == nullptr || watched != binding->Widget() || form->Parent() != nullptr) return false;
  QWidget* window = binding->Widget();
  if (event->type() == QEvent::Close) {
    // The window stays: the model decides (a modal form gets mrCancel and then hides).
    event->ignore();
    if (form->Visible()) view_.Act([form] { vcl::user::CloseBox(form); });
    return true;
  }
  if (!window->isVisible() || !event->spontaneous()) return false;
  // A window manager may place a window a little apart from where it was asked to: a move
  // reported right after the view placed the window is that, not the person.
  if (event->type() == QEvent::Move && placed_.isValid() && placed_.elapsed() < kPlacingEcho) return false;
  const QPoint at = window->pos();
  const QSize size = window->size() - QSize(0, static_cast<FormBinding*>(binding)->MenuHeight());
  if (at.x() == form->Left() && at.y() == form->Top() && size.width() == form->ClientWidth() &&
      size.height() == form->ClientHeight())
    return false;
  const int width = size.width() + form->Width() - form->ClientWidth();
  const int height = size.height() + form->Height() - form->ClientHeight();
  view_.Act([=] { vcl::user::MoveForm(form, at.x(), at.y(), width, height); });
  return false;
}

}  // namespace qvview
