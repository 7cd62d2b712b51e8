// The library's failures whose texts the source writes as UTF-8 and the library throws as GBK
// bytes (platform::GbkText): its Chinese refusals.
#pragma once

#include <string_view>

#include "edition/exception.h"
#include "platform/codepage.h"

namespace failure {

// TException with the GBK bytes of the text.
inline TException Gbk(std::string_view utf8) { return TException(platform::GbkText(utf8)); }

}  // namespace failure
