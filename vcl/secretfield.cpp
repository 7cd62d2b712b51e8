#include "vcl/secretfield.h"

#include "vcl/graphics.h"

namespace vcl {

TSecretField::TSecretField(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);  // an entry, as an edit is
}

TSecretField::~TSecretField() = default;

}  // namespace vcl
