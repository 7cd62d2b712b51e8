#include "components/qvmemo.h"

#include <utility>

#include "components/internal/family.h"

TQVMemo::TQVMemo(vcl::TComponent* owner) : vcl::TMemo(owner) {}

void TQVMemo::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void Qvmemo::Register() { family::RegisterOn<TQVMemo>(family::kPageStand); }
