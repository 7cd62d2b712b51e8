// The earlier edition's TQVListView::ExportToClipboard: every row.
#include "components/internal/listviewrows.h"
#include "components/qvlistview.h"
#include "components/qvutil.h"

void TQVListView::ExportToClipboard() {
  Qvutil::CopyTextToClipboard(listviewrows::ClipboardText(*this, false));
}
