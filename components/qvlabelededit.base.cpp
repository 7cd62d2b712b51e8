/*
 * Builds the labeled edit 22 pixels high. Its enter and exit go through the typed-edit hooks
 * before the class library raises OnEnter or OnExit, and a change event goes on only when the text
 * is marked Modified.
 */
#include "components/qvlabelededit.h"

#include <utility>

#include "components/internal/family.h"

TQVLabeledEdit::TQVLabeledEdit(vcl::TComponent* owner) : vcl::TLabeledEdit(owner), qvedit::TypedEdit(this) {
  SetHeight(22);
}

void TQVLabeledEdit::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void TQVLabeledEdit::Change() {
  if (Modified()) vcl::TLabeledEdit::Change();
}

void TQVLabeledEdit::DoEnter() {
  DoEnterEx();
  vcl::TLabeledEdit::DoEnter();
}

void TQVLabeledEdit::DoExit() {
  DoExitEx();
  vcl::TLabeledEdit::DoExit();
}

void Qvlabelededit::Register() { family::RegisterOn<TQVLabeledEdit>(family::kPageAdditional); }
