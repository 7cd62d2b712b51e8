#include "components/qvmemo.h"

#include <utility>

#include "components/internal/family.h"

TQVMemo::TQVMemo(vcl::TComponent* owner) : vcl::TMemo(owner), qvedit::TextInput(this) {
  SetHeight(50);
  SetCheckWhenExit(false);
}

void TQVMemo::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void TQVMemo::DoExit() {
  Check(false);  // a failure has shown its balloon; the exit goes on
  vcl::TMemo::DoExit();
}

void Qvmemo::Register() { family::RegisterOn<TQVMemo>(family::kPageStand); }
