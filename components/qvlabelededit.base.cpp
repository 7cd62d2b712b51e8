#include "components/qvlabelededit.h"

#include <utility>

#include "components/internal/family.h"

TQVLabeledEdit::TQVLabeledEdit(vcl::TComponent* owner) : vcl::TLabeledEdit(owner) {
  SetCtrlName(vcl::AnsiString());
}

void TQVLabeledEdit::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void Qvlabelededit::Register() { family::RegisterOn<TQVLabeledEdit>(family::kPageAdditional); }
