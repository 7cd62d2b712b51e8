#include "components/qvlistedit.h"

#include "components/internal/family.h"

TQVListEdit::TQVListEdit(vcl::TComponent* owner) : TQVEdit(owner) {}

void Qvlistedit::Register() { family::RegisterOn<TQVListEdit>(family::kPageExtra); }
