// The native path of a path text that names an existing file, as every file function makes it:
// its separators mapped, its name converted from the code page to the file system's UTF-8, one
// look-up. Cases: a name of ASCII bytes alone (the installation's own files, which the library
// names most), and one of GBK characters (a folder chosen by the user).
//
// The peer is the one look-up itself (lstat of the native path the call gives), the least any
// mapping onto the file system costs: the ratio shows what the mapping adds to it, which for
// ASCII names is a walk of the text (no conversion), and for others one conversion through
// Unicode.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ratio_main.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

namespace {

// The run's folder with one file under each name, removed at the end.
class Files {
 public:
  Files() {
    for (const char* name : {"Data/000000000000", "导出 目录/报表 清单"}) {
      std::filesystem::create_directories(dir_.path() / name);
      std::ofstream(dir_.path() / name / "list.txt") << "x";
    }
  }
  // The path text of the file in the folder (UTF-8 in the source), in the library's form.
  std::string Text(const std::string& utf8) const {
    return platform::GbkText(dir_.path().string() + "\\" + utf8 + "\\list.txt");
  }

 private:
  testsupport::TempDir dir_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void NativePathOf(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::NativePath(text));
}

void LookUp(benchmark::State& state, const std::string& text) {
  const std::string native = platform::NativePath(text);
  struct stat st;
  for (auto _ : state) benchmark::DoNotOptimize(lstat(native.c_str(), &st));
}

void Register() {
  platform::SetACP(platform::kCodePageGbk);
  for (const auto& [name, folder] :
       {std::pair<const char*, const char*>{"ascii", "Data\\000000000000"}, {"gbk", "导出 目录\\报表 清单"}}) {
    const std::string text = TheFiles().Text(folder);
    benchmark::RegisterBenchmark((std::string(name) + "/qv").c_str(), NativePathOf, text);
    benchmark::RegisterBenchmark((std::string(name) + "/peer").c_str(), LookUp, text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return qvbench::RunBenchmarks(argc, argv);
}
