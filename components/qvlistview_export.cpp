// TQVListView's copy to the clipboard and its save to a file.
#include <string>
#include <vector>

#include "components/internal/listviewrows.h"
#include "components/qvlistview.h"
#include "components/qvutil.h"
#include "util/dialogs.h"
#include "util/stringbuffer.h"

namespace {

// What the editions save: QVBase the container family's records, the earlier edition maps.
#if QV_EDITION_V1
using SavedRecords = STLUtil::RecordList;
#else
using SavedRecords = QVPropertyVector;
#endif

// The save dialog's filter: spreadsheet and text.
constexpr char kSaveFilter[] = "*.xls|*.xls|*.txt|*.txt";

// The clipboard text's first block and further blocks.
constexpr int32_t kFirstBlock = 20480;
constexpr int32_t kFurtherBlocks = 10240;

// The indices of the visible columns, in order.
std::vector<int> VisibleColumns(const TQVListView& list) {
  std::vector<int> visible;
  for (int i = 0; i < list.Columns()->Count(); ++i) {
    if (!TQVListView::IsHiddenColumn(list.Columns()->Items(i))) visible.push_back(i);
  }
  return visible;
}

// Appends the row's cells in the visible columns joined by TAB to line; the row stops at the first
// column it has no cell in. A row goes to the text buffer in one append.
void RowText(std::string& line, const vcl::TListItem* row, const std::vector<int>& visible) {
  const vcl::TStringList* subItems = row->SubItems();
  const int cells = subItems->Count();
  bool written = false;
  for (const int i : visible) {
    if (i == 0) {
      line += row->Caption();
      written = true;
      continue;
    }
    if (i - 1 >= cells) return;
    if (written) line += '\t';
    line += subItems->StringAt(i - 1);
    written = true;
  }
}

// The visible columns' captions ("col" + index for an empty one) joined by "; ".
std::string VisibleCaptions(const TQVListView& list) {
  std::string text;
  listviewrows::ForEachCaption(list, false, TQVListView::IsHiddenColumn, [&text](const std::string& caption, bool) {
    if (!text.empty()) text += "; ";
    text += caption;
  });
  return text;
}

}  // namespace

#if QV_EDITION_V1
void TQVListView::ExportToClipboard() {
  TStringBuffer text(kFirstBlock, kFurtherBlocks);
  const std::vector<int> visible = VisibleColumns(*this);
  {
    listviewrows::UpdateLock lock(Items());
    std::string line;
    listviewrows::ForEachRow(*this, false, [&](const vcl::TListItem* row) {
      line.clear();
      RowText(line, row, visible);
      line += "\r\n";
      text << line;
    });
  }
  Qvutil::CopyTextToClipboard(text.ToString());
}
#else
void TQVListView::ExportToClipboard(bool selectedOnly) {
  TStringBuffer text(kFirstBlock, kFurtherBlocks);
  const std::vector<int> visible = VisibleColumns(*this);
  {
    listviewrows::UpdateLock lock(Items());
    bool named = false;
    for (const int i : visible) named = named || !Columns()->Items(i)->Caption().empty();
    if (named && SelCount() == Items()->Count()) {
      listviewrows::ForEachCaption(*this, false, IsHiddenColumn, [&text](const std::string& caption, bool last) {
        text << caption;
        if (!last) text << '\t';
      });
    }
    std::string line;
    listviewrows::ForEachRow(*this, selectedOnly, [&](const vcl::TListItem* row) {
      line.assign(text.GetLength() != 0 ? "\r\n" : "");
      RowText(line, row, visible);
      text << line;
    });
  }
  Qvutil::CopyTextToClipboard(text.ToString());
}
#endif

int TQVListView::SaveToFile(bool selectedOnly) {
  if (Items()->Count() == 0) return 0;
  return SaveToFile(OpenFileDlg(Handle(), true, kSaveFilter, std::string(), false), selectedOnly);
}

int TQVListView::SaveToFile(const std::string& path, bool selectedOnly) {
  if (path.empty() || Items()->Count() == 0) return 0;
  SavedRecords records;
  GetWithCaption(records, selectedOnly);
  return Qvutil::SaveRowsToFile(path, records, VisibleCaptions(*this), "; ");
}
