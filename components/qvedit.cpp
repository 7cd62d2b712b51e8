#include "components/qvedit.h"

TQVEdit::TQVEdit(vcl::TComponent* owner) : qvedit::Base(owner) {}
