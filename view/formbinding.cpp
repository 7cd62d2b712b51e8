/*
 * Builds and updates a form's window: a top-level Qt window for a form without a parent, otherwise
 * a child widget of parent. The window holds an optional menu bar at the top and, below it, the
 * client widget where the children's widgets go. SyncOwn dispatches caption, menu and border
 * changes; SyncFlags turns BorderStyle and BorderIcons into window flags; SyncBounds lays out the
 * menu bar and client from the form's client size and, for a top-level form, sizes and moves the
 * window. MenuHeight, also read by the input router, ties the window's height to the client height
 * plus the menu bar.
 */
#include "view/formbinding.h"

#include <QMenuBar>

#include "vcl/forms.h"
#include "vcl/menus.h"
#include "view/menus.h"
#include "view/view.h"

namespace qvview {

// topLevel_ is fixed from the parent at construction. client_ is made as a child of the window.
FormBinding::FormBinding(View& view, vcl::TCustomForm* form, QWidget* parent)
    : Binding(view, form, form->Parent() == nullptr ? new QWidget(nullptr, Qt::Window) : new QWidget(parent)),
      topLevel_(form->Parent() == nullptr),
      client_(new QWidget(Widget())) {}

int FormBinding::MenuHeight() const {
  // isHidden rather than isVisible, so that a bar on a window not yet shown still counts toward
  // the layout.
  return menuBar_ != nullptr && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
}

void FormBinding::SyncMenu() {
  vcl::TMainMenu* menu = nullptr;
  const vcl::TCustomForm* form = Form();
  // The first TMainMenu among the form's components is taken; the loop stops once one is found.
  for (int i = 0; i < form->ComponentCount() && menu == nullptr; ++i)
    menu = dynamic_cast<vcl::TMainMenu*>(form->Components(i));
  // With no menu and no bar there is nothing to create or clear.
  if (menu == nullptr && menuBar_ == nullptr) return;
  if (menuBar_ == nullptr) {
    // The bar is made once and kept; if the menu is removed later, the bar is cleared rather than
    // deleted.
    menuBar_ = new QMenuBar(Widget());
    TakeNoFocus(menuBar_);
  }
  if (menu == nullptr) {
    menuBar_->clear();
  } else {
    FillMenuBar(TheView(), menuBar_, menu, CodePage());
  }
  // An empty bar is hidden, so MenuHeight gives 0 and SyncBounds moves the client area up to the
  // top.
  menuBar_->setVisible(!menuBar_->actions().isEmpty());
  SyncBounds();
}

vcl::TCustomForm* FormBinding::Form() const { return static_cast<vcl::TCustomForm*>(Control()); }

bool FormBinding::Sizeable() const {
  const vcl::TFormBorderStyle style = Form()->BorderStyle();
  return style == vcl::bsSizeable || style == vcl::bsSizeToolWin;
}

void FormBinding::SyncOwn(std::string_view property) {
  if (Is(property, "Text")) Widget()->setWindowTitle(Text(Form()->Caption()));
  // The menu is filled again only on a full sync.
  if (property.empty()) SyncMenu();
  // A form placed on a parent has no window flags or window size of its own.
  if (!topLevel_) return;
  if (Is(property, "BorderStyle") || Is(property, "BorderIcons")) {
    SyncFlags();
    // Only a BorderStyle change can switch between a fixed and a resizable window, so only that
    // change re-places it here.
    if (property == "BorderStyle") SyncBounds();
  }
}

void FormBinding::SyncFlags() {
  const vcl::TCustomForm* form = Form();
  // bsSingle and bsSizeable keep a plain Qt::Window; bsDialog and the tool styles replace the
  // flags.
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
    // CustomizeWindowHint makes only the buttons added below show. Example: bsDialog with
    // biSystemMenu and biMinimize gets a close button but no minimize button, because framed is
    // false.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const vcl::TBorderIcons icons = form->BorderIcons();
    if (icons & vcl::biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool framed = form->BorderStyle() == vcl::bsSingle || form->BorderStyle() == vcl::bsSizeable;
    if ((icons & vcl::biMinimize) && framed) flags |= Qt::WindowMinimizeButtonHint;
    if ((icons & vcl::biMaximize) && framed) flags |= Qt::WindowMaximizeButtonHint;
    if (icons & vcl::biHelp) flags |= Qt::WindowContextHelpButtonHint;
  }
  QWidget* window = Widget();
  // An unchanged set of flags is skipped, because setWindowFlags would hide the window.
  if (window->windowFlags() == flags) return;
  const bool shown = window->isVisible();
  window->setWindowFlags(flags);
  if (shown) window->show();
}

void FormBinding::SyncBounds() {
  const vcl::TCustomForm* form = Form();
  const int menu = MenuHeight();
  // The width is at least 1; the height is the menu's, which is 0 when the bar is hidden.
  if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, std::max(1, form->ClientWidth()), menu);
  client_->setGeometry(0, menu, std::max(0, form->ClientWidth()), std::max(0, form->ClientHeight()));
  if (!topLevel_) {
    Binding::SyncBounds();
    return;
  }
  QWidget* window = Widget();
  // The window holds the menu above the client area. Example: ClientWidth 300, ClientHeight 200
  // and a menu 22 high give a window of 300 by 222.
  const QSize client(std::max(1, form->ClientWidth()), std::max(1, form->ClientHeight() + menu));
  if (Sizeable()) {
    // An earlier fixed size's limits are cleared before a resizable window is resized.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(client);
  } else {
    window->setFixedSize(client);
  }
  // The view is told that it placed the window before the window is moved to the form's Left and
  // Top.
  TheView().WindowPlaced();
  window->move(form->Left(), form->Top());
}

void FormBinding::SyncVisible() {
  // A window shows and hides with the form (FormShown, FormHidden); a placed form as a control.
  if (!topLevel_) Binding::SyncVisible();
}

}  // namespace qvview
