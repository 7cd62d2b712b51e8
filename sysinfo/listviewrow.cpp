#include "sysinfo/listviewrow.h"

#include "sysinfo/messagetext.h"

void AddListViewRow(const std::vector<std::string>& row, vcl::TCustomListView* listView, bool translate) {
  if (row.empty()) return;
  // Every text is ready before the item exists, so a failed mapping adds nothing.
  std::vector<std::string> shown = row;
  if (translate) {
    for (size_t i = 0; i < shown.size(); i += 2) shown[i] = GetMappedText(shown[i]);
  }
  vcl::TListItem* item = listView->Items()->Add();
  item->SetCaption(shown[0]);
  for (size_t i = 1; i < shown.size(); ++i) item->SubItems()->Add(shown[i]);
}
