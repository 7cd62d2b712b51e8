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
enum class Action { kSaveAll, kSaveSelected, kCopyAll, kCopySelected, kPrintAll, kPrintSelected, kSelectAll };

// A menu item's action by the first of these texts its caption holds: every caption, in every
// language, ends in its shortcut's text.
constexpr struct {
  std::string_view text;
  Action action;
} kCaptionActions[] = {
    {"Ctrl-S", Action::kSaveAll},  {"Ctrl-1", Action::kSaveSelected},  {"Ctrl-2", Action::kCopyAll},
    {"Ctrl-C", Action::kCopySelected}, {"Ctrl-P", Action::kPrintAll}, {"Ctrl-3", Action::kPrintSelected},
    {"Ctrl-A", Action::kSelectAll},
};

// The shortcuts' virtual keys (Ctrl held).
constexpr struct {
  vcl::WORD key;
  Action action;
} kKeyActions[] = {
    {'A', Action::kSelectAll}, {'S', Action::kSaveAll},      {'1', Action::kSaveSelected},
    {'C', Action::kCopySelected}, {'2', Action::kCopyAll},   {'P', Action::kPrintAll},
    {'3', Action::kPrintSelected},
};

void Run(TQVListView& list, Action action) {
  switch (action) {
    case Action::kSaveAll:
    case Action::kSaveSelected:
      list.SaveToFile(action == Action::kSaveSelected);
      return;
    case Action::kCopyAll:
    case Action::kCopySelected:
      list.ExportToClipboard(action == Action::kCopySelected);
      return;
    case Action::kPrintAll:
    case Action::kPrintSelected:
      list.PrintList(action == Action::kPrintSelected, QVString());
      return;
    case Action::kSelectAll:
      list.SelectAll();
      return;
  }
}

}  // namespace

void TQVListView::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  InitPopupMenu();
  Qvlistview::Base::MouseDown(button, shift, x, y);
}

void TQVListView::InitPopupMenu() {
  if (!enableDefaultPopup_ || PopupMenu() != nullptr) return;
  std::vector<vcl::TMenuItem*> items;
  for (const std::string_view key : kItemCaptions) {
    auto* item = new vcl::TMenuItem(this);
    item->OnClick = [this](vcl::TObject* sender) { PopupMenuOnClick(sender); };
    item->SetCaption(key == "-" ? std::string(key) : Msgpool::GetUiText(std::string(key), language_));
    items.push_back(item);
  }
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
    if (mbcs::Find(item->Caption(), entry.text) == std::string_view::npos) continue;
    Run(*this, entry.action);
    return;
  }
}

void TQVListView::KeyUp(vcl::WORD& key, vcl::TShiftState shift) {
  if ((shift & vcl::ssCtrl) != 0) {
    for (const auto& entry : kKeyActions) {
      if (entry.key != key) continue;
      if (entry.action != Action::kSelectAll || MultiSelect()) Run(*this, entry.action);
      break;
    }
  }
  Qvlistview::Base::KeyUp(key, shift);
}
