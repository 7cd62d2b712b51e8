// Writes a test's file: the bytes as they stand, the folders above it made first.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testsupport
