/*
 * Passes the owner to TTreeView and registers the class on kPageWin32.
 */
#include "components/qvtreeview.h"

#include "components/internal/family.h"

TQVTreeView::TQVTreeView(vcl::TComponent* owner) : vcl::TTreeView(owner) {}

void Qvtreeview::Register() { family::RegisterOn<TQVTreeView>(family::kPageWin32); }
