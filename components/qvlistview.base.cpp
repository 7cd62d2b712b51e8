// What only QVBase holds of TQVListView: its registration.
#include "components/qvlistview.h"
#include "components/internal/family.h"

void Qvlistview::Register() { family::RegisterOn<TQVListView>(family::kPageWin32); }
