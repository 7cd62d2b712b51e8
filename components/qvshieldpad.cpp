#include "components/qvshieldpad.h"

#include <cstdio>
#include <string>

#include "edition/exception.h"
#include "platform/com.h"
#include "platform/oleauto.h"

namespace {

// The Qvsafelib field's class and the interface through which its window takes typed characters.
// {6B1D4E27-93A0-4C58-B7E2-0F5A3C9D8E14}
constexpr platform::CLSID kFieldClass{0x6B1D4E27, 0x93A0, 0x4C58, {0xB7, 0xE2, 0x0F, 0x5A, 0x3C, 0x9D, 0x8E, 0x14}};
// {C2A7F318-5E64-4B0D-9A1F-7D83E26B4C05}
constexpr platform::IID kSecureInput{0xC2A7F318, 0x5E64, 0x4B0D, {0x9A, 0x1F, 0x7D, 0x83, 0xE2, 0x6B, 0x4C, 0x05}};

constexpr platform::DISPID kMaxLength = 1;
constexpr platform::DISPID kValue = 2;

platform::IDispatch* CreateField() {
  platform::IDispatch* field = nullptr;
  const platform::HRESULT result = platform::CoCreateInstance(
      kFieldClass, nullptr, platform::CLSCTX_INPROC_SERVER, platform::IID_IDispatch, reinterpret_cast<void**>(&field));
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

platform::ComVariant Get(platform::IDispatch* field, platform::DISPID member) {
  platform::DISPPARAMS params{nullptr, nullptr, 0, 0};
  platform::ComVariant result;
  vcl::OleCheck(field->Invoke(member, platform::IID_NULL, platform::LOCALE_USER_DEFAULT, platform::DISPATCH_PROPERTYGET,
                              &params, result.Put(), nullptr, nullptr));
  return result;
}

void Put(platform::IDispatch* field, platform::DISPID member, platform::ComVariant value) {
  platform::DISPID named = platform::DISPID_PROPERTYPUT;
  platform::DISPPARAMS params{&value, &named, 1, 1};
  vcl::OleCheck(field->Invoke(member, platform::IID_NULL, platform::LOCALE_USER_DEFAULT, platform::DISPATCH_PROPERTYPUT,
                              &params, nullptr, nullptr, nullptr));
}

}  // namespace

TQVShieldpad::TQVShieldpad(vcl::TComponent* owner) : TWinControl(owner), field_(CreateField()) {
  SetTabStop(true);
  SetBounds(Left(), Top(), 121, 21);
}

TQVShieldpad::~TQVShieldpad() { field_->Release(); }

int TQVShieldpad::MaxLength() const {
  const platform::ComVariant value = Get(field_, kMaxLength);
  if (value.vt != platform::VT_I4) vcl::OleCheck(platform::DISP_E_TYPEMISMATCH);
  return value.lVal;
}

void TQVShieldpad::SetMaxLength(int length) { Put(field_, kMaxLength, platform::ComVariant(platform::LONG{length})); }

vcl::AnsiString TQVShieldpad::Value() const {
  const platform::ComVariant value = Get(field_, kValue);
  if (value.vt != platform::VT_BSTR) vcl::OleCheck(platform::DISP_E_TYPEMISMATCH);
  return vcl::WideToAnsi(platform::BStrView(value.bstrVal));
}

void TQVShieldpad::DefaultKeyPress(char key) {
  // A byte of a double-byte character comes whole through DefaultImeChar.
  if (static_cast<unsigned char>(key) >= 0x80) return;
  const char16_t character = static_cast<unsigned char>(key);
  Type(std::u16string_view(&character, 1));
}

void TQVShieldpad::DefaultImeChar(std::string_view character) { Type(vcl::AnsiToWide(character)); }

void TQVShieldpad::Type(std::u16string_view characters) {
  qvshieldpad::ISecureInput* input = nullptr;
  if (field_->QueryInterface(kSecureInput, reinterpret_cast<void**>(&input)) != platform::S_OK) return;
  for (const char16_t c : characters) input->TypeChar(c);
  input->Release();
}
