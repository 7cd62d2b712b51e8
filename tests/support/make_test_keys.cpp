// Writes the tests' keys: <count> new 2048-bit RSA private keys, PEM, one after another, so that
// the tests' certification authority and card holders are made over them instead of over keys
// made at every run.
// Usage: qv_make_test_keys <file> <count>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "outside/qvcrypt/softcardmaker.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: qv_make_test_keys <file> <count>\n");
    return 2;
  }
  try {
    std::string keys;
    for (int i = std::atoi(argv[2]); i > 0; --i) keys += qvcrypt::softcard::NewKeyPem(2048);
    if (!platform::ReplaceWholeFile(argv[1], keys)) {
      std::fprintf(stderr, "qv_make_test_keys: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qv_make_test_keys: %s\n", error.what());
    return 1;
  }
  return 0;
}
