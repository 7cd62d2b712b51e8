// The text of the TException a call throws, for tests that compare failure texts.
#pragma once

#include <functional>
#include <string>

#include "edition/exception.h"

namespace testsupport {

// The exception's text, or "(nothing thrown)".
inline std::string Thrown(const std::function<void()>& call) {
  try {
    call();
  } catch (const TException& e) {
    return e.message;
  }
  return "(nothing thrown)";
}

}  // namespace testsupport
