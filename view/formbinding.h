// The binding of a form: a top-level window (a form placed on a parent shows as a plain child
// widget) with the form's caption, border style and icons at the form's position, its main menu
// (the first TMainMenu the form owns) as a menu bar, and under it the client area that holds the
// controls.
#pragma once

#include "view/binding.h"

class QMenuBar;

namespace vcl {
class TCustomForm;
}

namespace qvview {

class FormBinding : public Binding {
 public:
  FormBinding(View& view, vcl::TCustomForm* form, QWidget* parent);

  bool TopLevel() const { return topLevel_; }
  QWidget* Container() const override { return client_; }
  // The height the menu bar takes above the client area (0 without one).
  int MenuHeight() const;
  // The main menu's items again.
  void SyncMenu();

 protected:
  void SyncOwn(std::string_view property) override;
  void SyncBounds() override;
  void SyncVisible() override;
  bool FillsBackground() const override { return true; }

 private:
  vcl::TCustomForm* Form() const;
  // The window's flags from the border style and icons; Qt hides a window whose flags change, so
  // a showing window is shown again.
  void SyncFlags();
  bool Sizeable() const;

  bool topLevel_;
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
};

}  // namespace qvview
