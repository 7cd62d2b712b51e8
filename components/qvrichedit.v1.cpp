// What only the earlier edition holds of TQVRichEdit: its constructor, which keeps its base's
// height and sets nothing beyond the stored properties' first values.
#include "components/qvrichedit.h"

TQVRichEdit::TQVRichEdit(vcl::TComponent* owner) : Qvrichedit::Base(owner) {}
