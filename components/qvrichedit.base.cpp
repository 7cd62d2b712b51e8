// What only QVBase holds of TQVRichEdit: its text input (made 50 high, checked on every exit), Add
// over a record, its CtrlName and its registration.
#include <utility>

#include "components/internal/family.h"
#include "components/qvrichedit.h"

TQVRichEdit::TQVRichEdit(vcl::TComponent* owner) : Qvrichedit::Base(owner), qvedit::TextInput(this) {
  SetHeight(50);
  SetCheckWhenExit(false);
}

void TQVRichEdit::DoExit() {
  Check(false);  // a failure has shown its balloon; the exit goes on
  Qvrichedit::Base::DoExit();
}

int TQVRichEdit::Add(const QVString& text, QVProperty& attributes) {
  return AddMarkup(text,
                   [&attributes](const std::string& key) { return !attributes[QVString(key)].empty(); });
}

void TQVRichEdit::SetCtrlName(vcl::AnsiString ctrlName) { name_ = std::move(ctrlName); }

void Qvrichedit::Register() { family::RegisterOn<TQVRichEdit>(family::kPageWin32); }
