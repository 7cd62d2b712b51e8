// Sets the process's ANSI code page for as long as the object lives.
#pragma once

#include "platform/codepage.h"

namespace testsupport {

class CodePageScope {
 public:
  explicit CodePageScope(unsigned codePage) : saved_(platform::GetACP()) { platform::SetACP(codePage); }
  ~CodePageScope() { platform::SetACP(saved_); }
  CodePageScope(const CodePageScope&) = delete;
  CodePageScope& operator=(const CodePageScope&) = delete;

 private:
  unsigned saved_;
};

}  // namespace testsupport
