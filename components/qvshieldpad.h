// TQVShieldpad (unit Qvshieldpad): the windowed control that hosts the Qvsafelib secure password
// field, an outside COM control created by its class id. The field keeps the typed secret; this
// control only passes the characters typed into it on to the field and reads the field's
// properties by dispatch id: MaxLength (1) and Value (2, UTF-16, read in the ANSI code page).
// It keeps no copy of the secret: a view draws it from the count of characters the field holds
// (vcl/secretfield.h), which it reports after each character typed and each change of the limit.
// Both editions.
#pragma once

#include <string_view>

#include "edition/export.h"
#include "platform/oleauto.h"
#include "vcl/secretfield.h"
#include "vcl/sysutils.h"

namespace qvsafelib {
struct ISecureInput;
}  // namespace qvsafelib

class QV_API TQVShieldpad : public vcl::TSecretField {
  VCL_CLASS(TQVShieldpad, vcl::TSecretField)
  // Creates the field on the calling thread's COM; TException naming the secure field when the
  // field is not registered or cannot be created.
  explicit TQVShieldpad(vcl::TComponent* owner);
  ~TQVShieldpad() override;

  // The field's properties; a refusal of the field raises the class library's OLE errors.
  int MaxLength() const;
  void SetMaxLength(int length);
  vcl::AnsiString Value() const;
  // The field's count of characters; 0 when the field does not tell it.
  int SecretLength() const override;

 protected:
  // A typed character goes to the field, which applies its own rule (limit, backspace).
  void DefaultKeyPress(char key) override;
  void DefaultImeChar(std::string_view character) override;

 private:
  void Type(std::u16string_view characters);
  // The field's window side, held by the caller (Release), or null.
  qvsafelib::ISecureInput* Input() const;

  platform::IDispatch* field_ = nullptr;
};
