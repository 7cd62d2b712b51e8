// The secure field's stand-in: its ProgID and its entry points by name (DllGetClassObject, which
// the platform's CoCreateInstance calls, and test control). The field's class, the numbers of its
// members and the interface that takes the characters typed into it are in secureinput.h.
//
// The class is registered under the ProgID "Qvsafelib.Shieldpad" with this library as its
// in-process server (platform/comserver.h, RegisterInprocServer, or the sample installation's
// registry file). README.md lists what a field answers.
#pragma once

#include <cstdint>

#include "outside/qvsafelib/secureinput.h"
#include "platform/oleauto.h"
#include "platform/ordinal.h"

namespace qvsafelib {

inline constexpr char kProgId[] = "Qvsafelib.Shieldpad";

}  // namespace qvsafelib

// The factory of the field class.
QV_EXPORT_NAMED platform::HRESULT DllGetClassObject(const platform::CLSID& clsid, const platform::IID& iid,
                                                    void** object);

/* Test control: the fields made and not yet released. */
QV_EXPORT_NAMED int64_t QvsafelibTestLiveFields(void);
