// Menus: items in a tree, main menus and popup menus.
//
// A menu item belongs to its owner component (freed with it) and sits in its parent item's
// list; an item that goes leaves that list and frees its own sub-items. A caption "-" makes a
// separator. A popup menu is shown by its control's right click (vcl/input.h) when AutoPopup is
// on: OnPopup runs, and the item the user chooses runs its Click (OnClick).
#pragma once

#include <vector>

#include "vcl/component.h"
#include "vcl/controls.h"
#include "vcl/export.h"

namespace vcl {

class VCL_API TMenuItem : public TComponent {
  VCL_CLASS(TMenuItem, TComponent)
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& hint) { hint_ = hint; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool IsLine() const { return caption_ == "-"; }

  int Count() const { return static_cast<int>(items_.size()); }
  // The sub-item at index; EListError outside.
  TMenuItem* Items(int index) const;
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  // Frees the sub-item at index.
  void Delete(int index);
  void Clear();

  // OnClick.
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  void Changed(const char* property);

  AnsiString caption_;
  AnsiString hint_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

class VCL_API TMenu : public TComponent {
  VCL_CLASS(TMenu, TComponent)
  explicit TMenu(TComponent* owner);
  // The root item, whose sub-items are the menu's items.
  TMenuItem* Items() const { return items_; }

 private:
  TMenuItem* items_;
};

class VCL_API TMainMenu : public TMenu {
  VCL_CLASS(TMainMenu, TMenu)
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class VCL_API TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu, TMenu)
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

  TPopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(TPopupAlignment alignment) { alignment_ = alignment; }
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }
  // The control the menu was last shown for.
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component) { popupComponent_ = component; }
  // Shows the menu at a screen point: OnPopup (nothing else; the user's choice is an action).
  virtual void Popup(int x, int y);

  TNotifyEvent OnPopup;

 private:
  TPopupAlignment alignment_ = paLeft;
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
};

}  // namespace vcl
