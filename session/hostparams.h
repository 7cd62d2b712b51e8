// The parameter and result lists of the C calls: items KEY=VALUE separated by " ;", read and
// written by the utility library's list form (STLUtil::ParseString, STLUtil::ToString), and the
// values of InitModule's list that the editions read alike. Both editions.
#pragma once

#include <string>

#include <string_view>

#include "edition/export.h"
#include "platform/wintypes.h"
#include "util/stlutil.h"

namespace hostparams {

// The items of a parameter list; null reads as the empty list.
STLUtil::StringMap Parse(const char* params);
// The value of a key; empty when absent.
std::string Value(const STLUtil::StringMap& params, const std::string& key);
// The result list: keys in byte order, no separator after the last item.
std::string ResultList(const STLUtil::StringMap& items);

// InitModule's list: the application name (a plain name, else TException "BAS0002 Invalid
// application name."), the connection type (not empty, else TException "BAS0003 Invalid
// connection method.") and the host's window (PARENT).
struct InitParams {
  std::string appName;
  std::string connType;
  platform::HWND parent = nullptr;
};
InitParams ReadInitParams(const char* params);

// Whether an application name is one plain name: not empty, without '\', '/', ".." or control
// characters (a double-byte character is taken whole, so a GBK or Big5 trail byte 0x5C is not a
// '\'). The name names a registry key and, through it, folders.
bool IsPlainName(std::string_view name);
// A module handle as a signed decimal number of its full width.
std::string HandleText(const void* handle);
// The host's window of a PARENT value (StrUtil::ToInt: decimal or 0x hexadecimal).
platform::HWND WindowOf(const std::string& text);

}  // namespace hostparams
