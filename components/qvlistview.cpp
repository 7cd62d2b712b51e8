#include "components/qvlistview.h"

TQVListView::TQVListView(vcl::TComponent* owner) : qvlistview::Base(owner) {}
