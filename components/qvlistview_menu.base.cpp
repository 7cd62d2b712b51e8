// TQVListView's default popup menu and its Ctrl shortcuts (QVBase).
#include <string>
#include <string_view>
#include <vector>

#include "components/msgpool.h"
#include "components/qvlistview.h"
#include "text/mbcs.h"
#include "vcl/menus.h"

namespace {

// The popup menu's items in order: the message key of each caption, "-" for a separator.
constexpr std::string_view kItemCaptions[] = {"lv06", "-", "lv08", "lv09", "lv10", "-", "lv04", "lv05", "lv07"};

// What a menu item or a shortcut does.
enum class MenuAction {
  // The actions come in All/Selected pairs, and Run gives each pair one call whose selectedOnly
  // argument is true only for the Selected action.
  kSaveAll,
  kSaveSelected,
  kCopyAll,
  kCopySelected,
  kPrintAll,
  kPrintSelected,
  kSelectAll
};

// A menu item's action by the first of these texts its caption holds: every caption, in every
// language, ends in its shortcut's text.
constexpr struct {
  std::string_view text;
  MenuAction action;
} kCaptionActions[] = {
    {"Ctrl-S", MenuAction::kSaveAll},   {"Ctrl-1", MenuAction::kSaveSelected},
    {"Ctrl-2", MenuAction::kCopyAll},   {"Ctrl-C", MenuAction::kCopySelected},
    {"Ctrl-P", MenuAction::kPrintAll},  {"Ctrl-3", MenuAction::kPrintSelected},
    {"Ctrl-A", MenuAction::kSelectAll},
};

// The shortcuts' virtual keys (Ctrl held).
constexpr struct {
  vcl::WORD key;
  MenuAction action;
} kKeyActions[] = {
    {'A', MenuAction::kSelectAll},     {'S', MenuAction::kSaveAll}, {'1', MenuAction::kSaveSelected},
    {'C', MenuAction::kCopySelected},  {'2', MenuAction::kCopyAll}, {'P', MenuAction::kPrintAll},
    {'3', MenuAction::kPrintSelected},
};

// Printing from the menu or a shortcut sends an empty title. Save, copy and print take their rows
// from the list as it stands when the action runs.
void Run(TQVListView& list, MenuAction action) {
  switch (action) {
    case MenuAction::kSaveAll:
    case MenuAction::kSaveSelected:
      list.SaveToFile(action == MenuAction::kSaveSelected);
      return;
    case MenuAction::kCopyAll:
    case MenuAction::kCopySelected:
      list.ExportToClipboard(action == MenuAction::kCopySelected);
      return;
    case MenuAction::kPrintAll:
    case MenuAction::kPrintSelected:
      list.PrintList(action == MenuAction::kPrintSelected, QVString());
      return;
    case MenuAction::kSelectAll:
      list.SelectAll();
      return;
  }
}

}  // namespace

void TQVListView::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  // Building the menu here, before the base handling, means the first press of any button creates
  // it before a right click pops it up. Later presses return at once because PopupMenu is then
  // set.
  InitPopupMenu();
  Qvlistview::Base::MouseDown(button, shift, x, y);
}

void TQVListView::InitPopupMenu() {
  // A popup menu assigned by the form, or one built earlier here, is kept as it is.
  if (!enableDefaultPopup_ || PopupMenu() != nullptr) return;
  std::vector<vcl::TMenuItem*> items;
  for (const std::string_view key : kItemCaptions) {
    auto* item = new vcl::TMenuItem(this);
    // Every item shares this handler, which picks the action from the item's caption text, so the
    // items carry no tag.
    item->OnClick = [this](vcl::TObject* sender) { PopupMenuOnClick(sender); };
    item->SetCaption(key == "-" ? std::string(key) : Msgpool::GetUiText(std::string(key), language_));
    items.push_back(item);
  }
  // The first item (lv06) is shown only with MultiSelect, just as KeyUp allows Ctrl-A only with
  // MultiSelect.
  items.front()->SetVisible(MultiSelect());
  auto* menu = new vcl::TPopupMenu(this);
  menu->SetName("MyPopup");
  menu->SetAlignment(vcl::paLeft);
  menu->SetAutoPopup(true);
  for (vcl::TMenuItem* item : items) menu->Items()->Add(item);
  SetPopupMenu(menu);
}

void TQVListView::PopupMenuOnClick(vcl::TObject* sender) {
  const auto* item = dynamic_cast<const vcl::TMenuItem*>(sender);
  if (item == nullptr) return;
  for (const auto& entry : kCaptionActions) {
    // The first kCaptionActions entry found in the caption wins. A caption that holds none of the
    // texts, such as a separator's "-", does nothing.
    if (mbcs::Find(item->Caption(), entry.text) == std::string_view::npos) continue;
    Run(*this, entry.action);
    return;
  }
}

void TQVListView::KeyUp(vcl::WORD& key, vcl::TShiftState shift) {
  if ((shift & vcl::ssCtrl) != 0) {
    for (const auto& entry : kKeyActions) {
      if (entry.key != key) continue;
      // With MultiSelect off, Ctrl-A still matches and stops the search but does nothing. The base
      // KeyUp runs in every case, after the action.
      if (entry.action != MenuAction::kSelectAll || MultiSelect()) Run(*this, entry.action);
      break;
    }
  }
  Qvlistview::Base::KeyUp(key, shift);
}
