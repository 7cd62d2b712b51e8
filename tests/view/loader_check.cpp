// Whether the class library's start loaded the view: prints what it found and exits 0 when that
// is what the first argument says ("active" or "headless").
#include <cstdio>
#include <cstring>

#include "vcl/viewloader.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const bool active = vcl::ViewActive();
  std::printf("view %s%s%s\n", active ? "active" : "headless", active ? "" : ": ",
              vcl::HeadlessReason().c_str());
  return active == (std::strcmp(argv[1], "active") == 0) ? 0 : 1;
}
