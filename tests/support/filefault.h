// Makes one step of the file-writing funnel (platform::ReplaceWholeFile, AppendToFile) fail once
// with an errno value, for the life of the object; a fault that has not fired when the scope ends
// is taken back.
//   testsupport::FileFault fault(platform::FileStep::kRename, EXDEV);
//   EXPECT_FALSE(platform::ReplaceWholeFile(path, "new"));
#pragma once

#include "platform/paths.h"

namespace testsupport {

class FileFault {
 public:
  FileFault(platform::FileStep step, int err) : step_(step) { platform::FailNextFileStep(step, err); }
  ~FileFault() { platform::FailNextFileStep(step_, 0); }
  FileFault(const FileFault&) = delete;
  FileFault& operator=(const FileFault&) = delete;

 private:
  platform::FileStep step_;
};

}  // namespace testsupport
