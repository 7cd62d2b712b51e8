#include "view/formbinding.h"

#include "vcl/forms.h"
#include "view/view.h"
#include "view/viewtext.h"

namespace qvview {

FormBinding::FormBinding(View& view, vcl::TCustomForm* form)
    : Binding(view, form, new QWidget(nullptr, form->Parent() == nullptr ? Qt::Window : Qt::Widget)),
      topLevel_(form->Parent() == nullptr) {}

vcl::TCustomForm* FormBinding::Form() const { return static_cast<vcl::TCustomForm*>(Control()); }

bool FormBinding::Sizeable() const {
  const vcl::TFormBorderStyle style = Form()->BorderStyle();
  return style == vcl::bsSizeable || style == vcl::bsSizeToolWin;
}

void FormBinding::SyncOwn(std::string_view property) {
  if (Is(property, "Text")) Widget()->setWindowTitle(viewtext::ToUnicode(Form()->Caption()));
  if (!topLevel_) return;
  if (Is(property, "BorderStyle") || Is(property, "BorderIcons")) {
    SyncFlags();
    if (property == "BorderStyle") SyncBounds();
  }
}

void FormBinding::SyncFlags() {
  const vcl::TCustomForm* form = Form();
  Qt::WindowFlags flags = Qt::Window;
  switch (form->BorderStyle()) {
    case vcl::bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case vcl::bsDialog:
      flags = Qt::Dialog;
      break;
    case vcl::bsToolWindow:
    case vcl::bsSizeToolWin:
      flags = Qt::Tool;
      break;
    default:
      break;
  }
  if (form->BorderStyle() != vcl::bsNone) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const vcl::TBorderIcons icons = form->BorderIcons();
    if (icons & vcl::biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool framed = form->BorderStyle() == vcl::bsSingle || form->BorderStyle() == vcl::bsSizeable;
    if ((icons & vcl::biMinimize) && framed) flags |= Qt::WindowMinimizeButtonHint;
    if ((icons & vcl::biMaximize) && framed) flags |= Qt::WindowMaximizeButtonHint;
    if (icons & vcl::biHelp) flags |= Qt::WindowContextHelpButtonHint;
  }
  QWidget* window = Widget();
  if (window->windowFlags() == flags) return;
  const bool shown = window->isVisible();
  window->setWindowFlags(flags);
  if (shown) window->show();
}

void FormBinding::SyncBounds() {
  if (!topLevel_) {
    Binding::SyncBounds();
    return;
  }
  const vcl::TCustomForm* form = Form();
  QWidget* window = Widget();
  const QSize client(std::max(1, form->ClientWidth()), std::max(1, form->ClientHeight()));
  if (Sizeable()) {
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(client);
  } else {
    window->setFixedSize(client);
  }
  TheView().WindowPlaced();
  window->move(form->Left(), form->Top());
}

void FormBinding::SyncVisible() {
  // A window shows and hides with the form (FormShown, FormHidden); a placed form as a control.
  if (!topLevel_) Binding::SyncVisible();
}

}  // namespace qvview
