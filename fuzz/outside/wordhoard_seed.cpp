// Fuzz target: the language database's seed reader and the whole-seed check, over any bytes
// (read as one file after a valid languages section, and alone).
#include <cstddef>
#include <cstdint>
#include <string>

#include "outside/wordhoard/seedfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  wordhoard::SeedData seed;
  try {
    wordhoard::ParseSeedFile("@languages\n437 en CP437 English\n936 zh-Hans CP936 Simplified Chinese\n",
                             "l.txt", seed);
    wordhoard::ParseSeedFile(content, "f.txt", seed);
    wordhoard::CheckSeed(seed);
  } catch (const wordhoard::SeedError&) {
  }
  wordhoard::SeedData alone;
  try {
    wordhoard::ParseSeedFile(content, "f.txt", alone);
  } catch (const wordhoard::SeedError&) {
  }
  return 0;
}
