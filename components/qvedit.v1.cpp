// What only the earlier edition holds of the text input: its check without argument, its text
// operations on plain strings, and TQVEdit's EditName.
#include <utility>

#include "components/qvedit.h"

namespace qvedit {

bool TextInput::Check() { return CheckControl(true); }

std::string TextInput::GetStr() { return control_->Text(); }

void TextInput::Set(const std::string& text) { control_->SetText(text); }

}  // namespace qvedit

void TQVEdit::SetEditName(vcl::AnsiString editName) { name_ = std::move(editName); }
