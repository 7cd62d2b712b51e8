// TProperties::Load of arbitrary file contents: a loaded container always saves, and what it
// saves loads back to the same entries.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/properties.h"

namespace {

// A scratch folder for the run, removed when the process ends.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvfuzz-properties-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

const Scratch& Folder() {
  static const Scratch scratch;
  return scratch;
}

bool Same(const TProperties& a, const TProperties& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int32_t i = 0; i < a.GetSize(); ++i) {
    if (a.GetKey(i) != b.GetKey(i) || a.GetProperty(i) != b.GetProperty(i)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = Folder().File("input");
  const std::string output = Folder().File("output");
  FILE* file = std::fopen(input.c_str(), "wb");
  if (file == nullptr) __builtin_trap();
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  TProperties loaded;
  loaded.AddProperty("before", "load");
  if (!loaded.Load(input, false)) {
    if (!loaded.IsEmpty()) __builtin_trap();  // a parse failure empties the container
    return 0;
  }
  TProperties fromText;
  if (!fromText.LoadFromStream(loaded.ToString().c_str(), -1) || !Same(loaded, fromText)) __builtin_trap();

  if (!loaded.Save(output, loaded.GetKey(0))) __builtin_trap();
  TProperties again;
  if (!again.Load(output, false) || !Same(loaded, again)) __builtin_trap();
  return 0;
}
