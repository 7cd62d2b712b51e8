// What a host of the secure field relies on: the field's class id, the dispatch ids of its
// members, and the interface through which its window takes the characters typed into it and
// learns how many mask characters to draw. The stand-in implements it; TQVShieldpad
// (components/qvshieldpad.h) creates and drives the field through it.
#pragma once

#include "platform/oleauto.h"

namespace qvsafelib {

// {6B1D4E27-93A0-4C58-B7E2-0F5A3C9D8E14}
inline constexpr platform::CLSID kFieldClass{
    0x6B1D4E27, 0x93A0, 0x4C58, {0xB7, 0xE2, 0x0F, 0x5A, 0x3C, 0x9D, 0x8E, 0x14}};

inline constexpr platform::DISPID kMaxLength = 1;
inline constexpr platform::DISPID kValue = 2;
inline constexpr platform::DISPID kPasswdCtrl = 3;

// {C2A7F318-5E64-4B0D-9A1F-7D83E26B4C05}
inline constexpr platform::IID IID_ISecureInput{
    0xC2A7F318, 0x5E64, 0x4B0D, {0x9A, 0x1F, 0x7D, 0x83, 0xE2, 0x6B, 0x4C, 0x05}};

// The window side of a field: a character typed (UTF-16), to which the field applies its own
// rule, the caller keeping nothing; and the count of characters the field holds, which is all a
// window draws of them (one mask character each).
struct ISecureInput : platform::IUnknown {
  virtual platform::HRESULT TypeChar(char16_t character) = 0;
  virtual platform::HRESULT GetLength(platform::LONG* length) = 0;

 protected:
  ~ISecureInput() = default;
};

}  // namespace qvsafelib
