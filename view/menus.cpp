/*
 * Builds Qt menus from the model's menu items each time they are needed, recursing into sub-menus.
 * Each leaf action is tied to a ClickMenuItem run through View::Act. The menu bar is cleared and
 * refilled, while a popup is built on the stack and run modally at the cursor, so its actions are
 * gone once it closes.
 */
#include "view/menus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include "vcl/input.h"
#include "vcl/menus.h"
#include "view/view.h"
#include "view/viewtext.h"

namespace qvview {

namespace {

// Searches the whole subtree depth first, so an item nested in any sub-menu counts as held.
bool Holds(const vcl::TMenuItem* parent, const vcl::TMenuItem* item) {
  for (int i = 0; i < parent->Count(); ++i) {
    if (parent->Items(i) == item || Holds(parent->Items(i), item)) return true;
  }
  return false;
}

// Adds the items under parent to target (a QMenu or a QMenuBar).
template <class Target>
void AddItems(View& view, Target* target, vcl::TMenu* menu, const vcl::TMenuItem* parent, unsigned codePage) {
  for (int i = 0; i < parent->Count(); ++i) {
    vcl::TMenuItem* item = parent->Items(i);
    // Hidden items get no entry at all, so they cannot be chosen.
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      target->addSeparator();
      continue;
    }
    const QString caption = viewtext::ToUnicode(item->Caption(), codePage);
    if (item->Count() > 0) {
      QMenu* sub = target->addMenu(caption);
      sub->setEnabled(item->Enabled());
      AddItems(view, sub, menu, item, codePage);
      continue;
    }
    QAction* action = target->addAction(caption);
    action->setEnabled(item->Enabled());
    // Only a checked item is made checkable, so an unchecked item shows as a plain action.
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    QObject::connect(action, &QAction::triggered, action, [&view, menu, item] {
      // The item may have gone while the menu showed (a timer's handler): then nothing is chosen.
      if (!Holds(menu->Items(), item)) return;
      view.Act([item] { vcl::user::ClickMenuItem(item); });
    });
  }
}

}  // namespace

void FillMenuBar(View& view, QMenuBar* bar, vcl::TMenu* menu, unsigned codePage) {
  bar->clear();
  AddItems(view, bar, menu, menu->Items(), codePage);
}

void RunPopupMenu(View& view, vcl::TMenu* menu, QWidget* parent, unsigned codePage) {
  QMenu popup(parent);
  AddItems(view, &popup, menu, menu->Items(), codePage);
  // When nothing was added, no popup is shown.
  if (popup.isEmpty()) return;
  popup.exec(QCursor::pos());
}

}  // namespace qvview
