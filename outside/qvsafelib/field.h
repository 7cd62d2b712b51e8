// The secure field's Automation object (README.md): MaxLength, Value, PasswdCtrl and the typed
// characters, the secret wiped when the field goes.
#pragma once

#include <cstdint>

#include "platform/comtypes.h"

namespace qvsafelib {

// Makes a new, empty field (the class factory's create).
platform::HRESULT CreateField(const platform::IID& iid, void** object);

// Fields made and not yet released.
int64_t LiveFields();

}  // namespace qvsafelib
