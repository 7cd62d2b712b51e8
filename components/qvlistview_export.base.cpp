// QVBase's TQVListView::ExportToClipboard: every row or the selected ones.
#include "components/internal/listviewrows.h"
#include "components/qvlistview.h"
#include "components/qvutil.h"

void TQVListView::ExportToClipboard(bool selectedOnly) {
  Qvutil::CopyTextToClipboard(listviewrows::ClipboardText(*this, selectedOnly));
}
