// What only QVBase holds of TQVRichEdit: its CtrlName and its registration.
#include <utility>

#include "components/internal/family.h"
#include "components/qvrichedit.h"

void TQVRichEdit::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void Qvrichedit::Register() { family::RegisterOn<TQVRichEdit>(family::kPageWin32); }
