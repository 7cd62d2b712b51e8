// While it lives, GetProcAddress answers an entry point of a stand-in as missing
// (platform::HideEntryPoint), for the tests of what a caller does with a library that lacks it.
// Header only, so that benchmarks and fuzz targets may use it too.
#pragma once

#include <string>
#include <utility>

#include "platform/module.h"

namespace testsupport {

class HiddenEntryPoint {
 public:
  // The library's file name ("QVCom.so") and the entry point's name.
  HiddenEntryPoint(std::string fileName, std::string name) : fileName_(std::move(fileName)), name_(std::move(name)) {
    platform::HideEntryPoint(fileName_.c_str(), name_.c_str());
  }
  // The library's file name and the entry point's ordinal.
  HiddenEntryPoint(std::string fileName, int ordinal) : fileName_(std::move(fileName)), ordinal_(ordinal) {
    platform::HideEntryPoint(fileName_.c_str(), Name());
  }
  ~HiddenEntryPoint() { platform::ShowEntryPoint(fileName_.c_str(), Name()); }
  HiddenEntryPoint(const HiddenEntryPoint&) = delete;
  HiddenEntryPoint& operator=(const HiddenEntryPoint&) = delete;

 private:
  const char* Name() const {
    return ordinal_ != 0 ? platform::MAKEINTRESOURCE(static_cast<platform::WORD>(ordinal_)) : name_.c_str();
  }

  std::string fileName_;
  std::string name_;
  int ordinal_ = 0;
};

}  // namespace testsupport
