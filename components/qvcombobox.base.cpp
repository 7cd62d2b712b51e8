// What only QVBase holds of TQVComboBox: its CtrlName and its registration.
#include <utility>

#include "components/internal/family.h"
#include "components/qvcombobox.h"

void TQVComboBox::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void Qvcombobox::Register() { family::RegisterOn<TQVComboBox>(family::kPageStand); }
