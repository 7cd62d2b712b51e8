// The Big5 bytes of a text written in the source as UTF-8, as platform::GbkText gives the GBK ones.
#pragma once

#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace testsupport {

inline const std::string& Big5Text(std::string_view utf8) {
  return platform::CodePageText(platform::kCodePageBig5, utf8);
}

}  // namespace testsupport
