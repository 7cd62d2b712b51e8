// Menus: the model's main and popup menus as Qt menus, made anew from the model's items each time
// they show or change (captions, separators, sub-menus, visible, enabled, checked). Choosing an
// item is the model's user::ClickMenuItem, when the item is still in its menu.
#pragma once

class QMenu;
class QMenuBar;
class QWidget;

namespace vcl {
class TMenu;
class TMenuItem;
}  // namespace vcl

namespace qvview {

class View;

// Fills bar with the items of menu, their captions in the code page (the form's).
void FillMenuBar(View& view, QMenuBar* bar, vcl::TMenu* menu, unsigned codePage);
// Runs menu as a popup at the cursor (after the model's OnPopup has run), its captions in the code
// page (the control's that shows it).
void RunPopupMenu(View& view, vcl::TMenu* menu, QWidget* parent, unsigned codePage);

}  // namespace qvview
