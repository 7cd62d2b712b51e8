// The calling thread's object block in QVBaseV1's tests: a language object stored in slot 3 for
// the life of the object (and, on request, a system information in slot 4, which forms need),
// and the whole block released afterwards, so that no test leaves a filled block behind.
#pragma once

#include <memory>

#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"

namespace testsupport {

class ThreadBlock {
 public:
  ThreadBlock() { CurrentThreadObjects().translate.Reset(std::make_unique<TTranslate>()); }
  ~ThreadBlock() { CurrentThreadObjects().Release(); }
  ThreadBlock(const ThreadBlock&) = delete;
  ThreadBlock& operator=(const ThreadBlock&) = delete;

  TTranslate& Translate() const { return CurrentThreadObjects().translate.Required(); }
  // Stores a fresh system information in slot 4.
  SysInfo& AddSysInfo() const {
    CurrentThreadObjects().sysInfo.Reset(std::make_unique<SysInfo>());
    return CurrentThreadObjects().sysInfo.Required();
  }
};

}  // namespace testsupport
