// What only the earlier edition holds of the typed edit: its check without argument, its text
// operations on plain strings, and TQVEdit's EditName.
#include <utility>

#include "components/qvedit.h"

namespace qvedit {

bool TypedEdit::Check() { return CheckEdit(true); }

std::string TypedEdit::GetStr() { return edit_->Text(); }

void TypedEdit::Set(const std::string& text) { edit_->SetText(text); }

}  // namespace qvedit

void TQVEdit::SetEditName(vcl::AnsiString editName) { editName_ = std::move(editName); }
