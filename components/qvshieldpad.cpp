/*
 * Holds one dispatch reference to an in-process COM password field, taken in the constructor and
 * released in the destructor. Properties are read and written through IDispatch::Invoke by
 * dispatch id, and a variant of an unexpected type is raised as a type-mismatch OLE error. Typed
 * characters are widened to UTF-16 and passed to the field's ISecureInput interface, which is
 * queried for each use and released after it.
 */
#include "components/qvshieldpad.h"

#include <cstdio>
#include <string>

#include "edition/exception.h"
#include "outside/qvsafelib/secureinput.h"
#include "platform/com.h"
#include "platform/oleauto.h"

namespace {

using qvsafelib::kFieldClass;
using qvsafelib::kMaxLength;
using qvsafelib::kValue;

platform::IDispatch* CreateField() {
  platform::IDispatch* field = nullptr;
  const platform::HRESULT result = platform::CoCreateInstance(
      kFieldClass, nullptr, platform::CLSCTX_INPROC_SERVER, platform::IID_IDispatch, reinterpret_cast<void**>(&field));
  // An unregistered class gets its own message; any other failure, or S_OK without a pointer,
  // shows the result as eight hex digits, e.g. -1 as FFFFFFFF.
  if (result == platform::REGDB_E_CLASSNOTREG) {
    throw TException("The secure password field (Qvsafelib) is not registered");
  }
  if (result != platform::S_OK || field == nullptr) {
    char code[16];
    std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(result));
    throw TException(std::string("The secure password field (Qvsafelib) cannot be created: 0x") + code);
  }
  return field;
}

platform::ComVariant GetProperty(platform::IDispatch* field, platform::DISPID member) {
  // A property get passes no arguments, so the parameter block is empty.
  platform::DISPPARAMS params{nullptr, nullptr, 0, 0};
  platform::ComVariant result;
  vcl::OleCheck(field->Invoke(member, platform::IID_NULL, platform::LOCALE_USER_DEFAULT, platform::DISPATCH_PROPERTYGET,
                              &params, result.Put(), nullptr, nullptr));
  return result;
}

void PutProperty(platform::IDispatch* field, platform::DISPID member, platform::ComVariant value) {
  // Automation requires the single argument of a property put to be named DISPID_PROPERTYPUT.
  platform::DISPID named = platform::DISPID_PROPERTYPUT;
  platform::DISPPARAMS params{&value, &named, 1, 1};
  vcl::OleCheck(field->Invoke(member, platform::IID_NULL, platform::LOCALE_USER_DEFAULT, platform::DISPATCH_PROPERTYPUT,
                              &params, nullptr, nullptr, nullptr));
}

}  // namespace

TQVShieldpad::TQVShieldpad(vcl::TComponent* owner) : TSecretField(owner), field_(CreateField()) {
  // Keeps the current position; only the size changes, to 121 by 21.
  SetBounds(Left(), Top(), 121, 21);
}

TQVShieldpad::~TQVShieldpad() { field_->Release(); }

int TQVShieldpad::MaxLength() const {
  const platform::ComVariant value = GetProperty(field_, kMaxLength);
  if (value.vt != platform::VT_I4) vcl::OleCheck(platform::DISP_E_TYPEMISMATCH);
  return value.lVal;
}

void TQVShieldpad::SetMaxLength(int length) {
  PutProperty(field_, kMaxLength, platform::ComVariant(platform::LONG{length}));
  Changed("SecretLength");  // a lower limit cuts the value
}

vcl::AnsiString TQVShieldpad::Value() const {
  const platform::ComVariant value = GetProperty(field_, kValue);
  if (value.vt != platform::VT_BSTR) vcl::OleCheck(platform::DISP_E_TYPEMISMATCH);
  return vcl::WideToAnsi(platform::BStrView(value.bstrVal));
}

int TQVShieldpad::SecretLength() const {
  qvsafelib::ISecureInput* input = Input();
  if (input == nullptr) return 0;
  platform::LONG length = 0;
  if (input->GetLength(&length) != platform::S_OK) length = 0;
  // Input hands over an owned reference, so it is released here once the length has been read.
  input->Release();
  return static_cast<int>(length);
}

void TQVShieldpad::DefaultKeyPress(char key) {
  // A byte of a double-byte character comes whole through DefaultImeChar.
  if (static_cast<unsigned char>(key) >= 0x80) return;
  // Going through unsigned char keeps the byte's value, so 'A' (0x41) becomes the UTF-16 unit
  // 0x0041.
  const char16_t character = static_cast<unsigned char>(key);
  Type(std::u16string_view(&character, 1));
}

void TQVShieldpad::DefaultImeChar(std::string_view character) { Type(vcl::AnsiToWide(character)); }

void TQVShieldpad::Type(std::u16string_view characters) {
  qvsafelib::ISecureInput* input = Input();
  if (input == nullptr) return;
  for (const char16_t c : characters) input->TypeChar(c);
  input->Release();
  // One notice per batch, sent after every character has reached the field.
  Changed("SecretLength");
}

qvsafelib::ISecureInput* TQVShieldpad::Input() const {
  qvsafelib::ISecureInput* input = nullptr;
  // Any result but S_OK yields null; on success the caller must Release the interface.
  if (field_->QueryInterface(qvsafelib::IID_ISecureInput, reinterpret_cast<void**>(&input)) != platform::S_OK) {
    return nullptr;
  }
  return input;
}
