/*
 * Passes the owner to TStatusBar and registers the class on kPageWin32.
 */
#include "components/qvstatusbar.h"

#include "components/internal/family.h"

TQVStatusBar::TQVStatusBar(vcl::TComponent* owner) : vcl::TStatusBar(owner) {}

void Qvstatusbar::Register() { family::RegisterOn<TQVStatusBar>(family::kPageWin32); }
