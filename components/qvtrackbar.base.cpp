/*
 * Passes the owner to TTrackBar and registers the class on kPageWin32.
 */
#include "components/qvtrackbar.h"

#include "components/internal/family.h"

TQVTrackBar::TQVTrackBar(vcl::TComponent* owner) : vcl::TTrackBar(owner) {}

void Qvtrackbar::Register() { family::RegisterOn<TQVTrackBar>(family::kPageWin32); }
