// What only QVBase holds of TQVRichEdit: Add over a record, its CtrlName and its registration.
#include <utility>

#include "components/internal/family.h"
#include "components/qvrichedit.h"

int TQVRichEdit::Add(const QVString& text, QVProperty& attributes) {
  return AddMarkup(text,
                   [&attributes](const std::string& key) { return !attributes[QVString(key)].empty(); });
}

void TQVRichEdit::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void Qvrichedit::Register() { family::RegisterOn<TQVRichEdit>(family::kPageWin32); }
