// The secure field's stand-in: its class, the numbers of its members, the interface that takes
// the characters typed into the field, and its entry points by name (DllGetClassObject, which the
// platform's CoCreateInstance calls, and test control).
//
// The class is registered under the ProgID "Qvsafelib.Shieldpad" with this library as its
// in-process server (platform/comserver.h, RegisterInprocServer, or the sample installation's
// registry file). README.md lists what a field answers.
#pragma once

#include <cstdint>

#include "platform/oleauto.h"
#include "platform/ordinal.h"

namespace qvsafelib {

inline constexpr char kProgId[] = "Qvsafelib.Shieldpad";
// {6B1D4E27-93A0-4C58-B7E2-0F5A3C9D8E14}
inline constexpr platform::CLSID kFieldClass{
    0x6B1D4E27, 0x93A0, 0x4C58, {0xB7, 0xE2, 0x0F, 0x5A, 0x3C, 0x9D, 0x8E, 0x14}};

inline constexpr platform::DISPID kMaxLength = 1;
inline constexpr platform::DISPID kValue = 2;
inline constexpr platform::DISPID kPasswdCtrl = 3;

// {C2A7F318-5E64-4B0D-9A1F-7D83E26B4C05}
inline constexpr platform::IID IID_ISecureInput{
    0xC2A7F318, 0x5E64, 0x4B0D, {0x9A, 0x1F, 0x7D, 0x83, 0xE2, 0x6B, 0x4C, 0x05}};

// The keyboard side of a field, as its window would receive it: a character typed (UTF-16).
// The field applies its own rule; the caller keeps nothing.
struct ISecureInput : platform::IUnknown {
  virtual platform::HRESULT TypeChar(char16_t character) = 0;

 protected:
  ~ISecureInput() = default;
};

}  // namespace qvsafelib

// The factory of the field class.
QV_EXPORT_NAMED platform::HRESULT DllGetClassObject(const platform::CLSID& clsid, const platform::IID& iid,
                                                    void** object);

/* Test control: the fields made and not yet released. */
QV_EXPORT_NAMED int64_t QvsafelibTestLiveFields(void);
