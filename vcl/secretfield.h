// A windowed control whose text is a secret kept outside the class library (a hosted password
// field): the model holds none of its characters, only how many there are. A view draws it as a
// password entry of SecretLength() mask characters, told of each change by Changed
// ("SecretLength"), and sends the keys typed into it through the model's key route
// (vcl/input.h), as for any control; the class that hosts the field passes them on to it.
#pragma once

#include "vcl/controls.h"
#include "vcl/export.h"

namespace vcl {

class VCL_API TSecretField : public TWinControl {
  VCL_CLASS(TSecretField, TWinControl)
  explicit TSecretField(TComponent* owner);
  ~TSecretField() override;

  // The count of characters the field holds (never the characters).
  virtual int SecretLength() const = 0;

 protected:
  bool TakesFocusOnClick() const override { return true; }
  bool WantsChars() const override { return true; }
};

}  // namespace vcl
