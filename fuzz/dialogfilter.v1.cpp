// The file-dialog filter helpers on arbitrary filters, file names and selections.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "util/dialogfilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const unsigned codePages[] = {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs};
  platform::SetACP(codePages[data[0] % 3]);
  const uint32_t n = data[1] % 8;
  const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);
  // filter NUL file name
  const size_t cut = input.find('\0');
  const std::string filter = input.substr(0, cut);
  const std::string name = cut == std::string::npos ? std::string() : input.substr(cut + 1);

  const std::string extension = GetFilterExtension(filter, n);
  if (!extension.empty() && filter.find(extension) == std::string::npos) __builtin_trap();

  const int32_t index = DefaultFilterIndex(filter, name);
  if (index < 1 || static_cast<size_t>(index) > filter.size() + 1) __builtin_trap();

  // Moving an entry to the front keeps every byte.
  std::string moved = DefaultFilter(filter, name);
  std::string original = filter;
  std::sort(moved.begin(), moved.end());
  std::sort(original.begin(), original.end());
  if (moved != original) __builtin_trap();

  const std::string saved = dialogfilter::SaveFileName(name, extension);
  // Either the typed name or its stem up to the last '.' followed by the extension.
  if (saved != name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || saved != name.substr(0, dot + 1) + extension) __builtin_trap();
  }

  std::vector<std::string> files;
  GetMultipleFiles(input, files);
  if (files.empty()) __builtin_trap();
  return 0;
}
