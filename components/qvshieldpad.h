// TQVShieldpad (unit Qvshieldpad): the windowed control that hosts the Qvsafelib secure password
// field, an outside COM control created by its class id. The field keeps the typed secret; this
// control only passes the characters typed into it on to the field and reads the field's
// properties by dispatch id: MaxLength (1) and Value (2, UTF-16, read in the ANSI code page).
// It keeps no copy of the secret. Both editions.
#pragma once

#include <string_view>

#include "edition/export.h"
#include "platform/oleauto.h"
#include "vcl/controls.h"
#include "vcl/sysutils.h"

class QV_API TQVShieldpad : public vcl::TWinControl {
  VCL_CLASS(TQVShieldpad, vcl::TWinControl)
  // Creates the field on the calling thread's COM; TException naming the secure field when the
  // field is not registered or cannot be created.
  explicit TQVShieldpad(vcl::TComponent* owner);
  ~TQVShieldpad() override;

  // The field's properties; a refusal of the field raises the class library's OLE errors.
  int MaxLength() const;
  void SetMaxLength(int length);
  vcl::AnsiString Value() const;

 protected:
  bool TakesFocusOnClick() const override { return true; }
  // A typed character goes to the field, which applies its own rule (limit, backspace).
  void DefaultKeyPress(char key) override;
  void DefaultImeChar(std::string_view character) override;

 private:
  void Type(std::u16string_view characters);

  platform::IDispatch* field_ = nullptr;
};
