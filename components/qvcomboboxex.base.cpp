#include "components/qvcomboboxex.h"

#include <utility>

#include "components/internal/family.h"

TQVComboBoxEx::TQVComboBoxEx(vcl::TComponent* owner) : vcl::TComboBoxEx(owner) {}

void TQVComboBoxEx::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void Qvcomboboxex::Register() { family::RegisterOn<TQVComboBoxEx>(family::kPageWin32); }
