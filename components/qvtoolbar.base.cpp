/*
 * Passes the owner to TToolBar and registers the class on kPageWin32.
 */
#include "components/qvtoolbar.h"

#include "components/internal/family.h"

TQVToolBar::TQVToolBar(vcl::TComponent* owner) : vcl::TToolBar(owner) {}

void Qvtoolbar::Register() { family::RegisterOn<TQVToolBar>(family::kPageWin32); }
