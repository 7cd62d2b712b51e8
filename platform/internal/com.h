// Internal to the platform library: what COM's run time and the server side share, the
// registry's names of a class.
#pragma once

#include <string>
#include <string_view>

#include "platform/comtypes.h"

namespace platform::detail {

// A ProgID: 1 to 39 ASCII letters, digits, '.' and '_'.
bool IsProgId(std::string_view progId);
// "<ProgID>\CLSID": the key whose default value is the class's identifier.
std::string ProgIdClassKey(std::string_view progId);
// "CLSID\{...}": the class's key; the server's path is the default value of its InprocServer32.
std::string ClassKey(REFCLSID clsid);

}  // namespace platform::detail
