/*
 * Saves the variable's earlier value, if any, then sets or removes it; the destructor restores
 * that value or removes the variable.
 */
#include "tests/support/envscope.h"

#include <cstdlib>

namespace testsupport {

EnvScope::EnvScope(std::string name, const char* value) : name_(std::move(name)) {
  // getenv's text is copied at once, because setenv may invalidate the pointer.
  if (const char* saved = std::getenv(name_.c_str())) saved_ = saved;
  if (value != nullptr) {
    setenv(name_.c_str(), value, 1);
  } else {
    unsetenv(name_.c_str());
  }
}

EnvScope::~EnvScope() {
  if (saved_) {
    setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

}  // namespace testsupport
