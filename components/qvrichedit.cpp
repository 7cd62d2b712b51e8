#include "components/qvrichedit.h"

TQVRichEdit::TQVRichEdit(vcl::TComponent* owner) : qvrichedit::Base(owner) {}
