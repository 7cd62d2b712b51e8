// TQVListView's clipboard text and its save to a file; each edition's ExportToClipboard
// (qvlistview_export.v1.cpp, qvlistview_export.base.cpp) copies the text.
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
constexpr int32_t kFirstExportBlock = 20480;
constexpr int32_t kFurtherBlocks = 10240;

// The indices of the visible columns, in order.
std::vector<int> VisibleColumns(const vcl::TCustomListView& list) {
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

std::string listviewrows::ClipboardText(vcl::TCustomListView& list, bool selectedOnly) {
  // The earlier edition ends every row with CR LF and writes no header line.
  constexpr bool kRowsEndLines = QV_EDITION_V1;
  TStringBuffer text(kFirstExportBlock, kFurtherBlocks);
  const std::vector<int> visible = VisibleColumns(list);
  UpdateLock lock(list.Items());
  if (!kRowsEndLines) {
    bool named = false;
    for (const int i : visible) named = named || !list.Columns()->Items(i)->Caption().empty();
    if (named && list.SelCount() == list.Items()->Count()) {
      ForEachCaption(list, false, TQVListView::IsHiddenColumn, [&text](const std::string& caption, bool last) {
        text << caption;
        if (!last) text << '\t';
      });
    }
  }
  std::string line;
  ForEachRow(list, selectedOnly, [&](const vcl::TListItem* row) {
    line.assign(!kRowsEndLines && text.GetLength() != 0 ? "\r\n" : "");
    RowText(line, row, visible);
    if (kRowsEndLines) line += "\r\n";
    text << line;
  });
  return text.ToString();
}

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
