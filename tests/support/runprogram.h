// RunProgram: a program started directly (no shell between), with its arguments, its standard
// output (and, when asked, its standard error) read whole; the wait status, or -1 when it could
// not be started.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
  int status = -1;     // as waitpid gives it; -1 when the program could not be started
  std::string output;  // what it wrote to its standard output (and standard error, when merged)

  // True when the program ran and exited with that code.
  bool Exited(int code) const;
};

ProgramRun RunProgram(const std::vector<std::string>& arguments, bool withStandardError = false);

}  // namespace testsupport
