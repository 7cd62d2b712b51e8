// What only QVBase holds of TQVEdit: its CtrlName and its registration.
#include <utility>

#include "components/internal/family.h"
#include "components/qvedit.h"

void TQVEdit::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void Qvedit::Register() { family::RegisterOn<TQVEdit>(family::kPageStand); }
