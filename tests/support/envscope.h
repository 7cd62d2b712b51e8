// Sets (or removes, with a null value) one environment variable for the life of the object and
// puts the old value back afterwards. For single-threaded test code only.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

class EnvScope {
 public:
  EnvScope(std::string name, const char* value);
  ~EnvScope();
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace testsupport
