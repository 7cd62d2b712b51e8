// qvcrypt-seal: writes readable text files as the stand-in's encrypted files under its stream key,
// the files that entry point 29 reads (what entry point 30 writes): how the bank's reference
// files are made from their readable sources.
//
//   qvcrypt-seal [--codepage N] FOLDER FILE...
//
// Each FILE, a UTF-8 text, is written to FOLDER under its own name: its line ends made CR LF,
// converted to code page N (936, 950 or 437; without the option its bytes as they are), sealed
// under the stream key in force (QVCRYPT_STREAM_KEY, as the library reads it).
#include <cstdio>
#include <filesystem>
#include <string>

#include "outside/qvcrypt/control.h"
#include "outside/qvcrypt/streamfile.h"
#include "platform/codepage.h"
#include "platform/paths.h"

namespace {

int Usage() {
  std::fputs("usage: qvcrypt-seal [--codepage N] FOLDER FILE...\n", stderr);
  return 2;
}

// The text with every line end, LF or CR LF, made CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) out += '\r';
    out += text[k];
  }
  return out;
}

bool Seal(const std::string& source, const std::string& folder, unsigned codePage) {
  std::string text;
  if (!platform::ReadNativeFile(source, text)) {
    std::fprintf(stderr, "qvcrypt-seal: cannot read %s\n", source.c_str());
    return false;
  }
  text = WithCrLf(text);
  if (codePage != 0) {
    std::string converted;
    if (!platform::ConvertCodePage(text, platform::kCodePageUtf8, codePage, converted)) {
      std::fprintf(stderr, "qvcrypt-seal: %s does not convert to code page %u\n", source.c_str(), codePage);
      return false;
    }
    text = std::move(converted);
  }
  std::string file;
  const std::string target =
      (std::filesystem::path(folder) / std::filesystem::path(source).filename()).string();
  if (!qvcrypt::SealFile(text, qvcrypt::StreamKey(), qvcrypt::KeyKind::kStream, file) ||
      !platform::ReplaceNativeFile(target, file)) {
    std::fprintf(stderr, "qvcrypt-seal: cannot write %s\n", target.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int k = 1;
  unsigned codePage = 0;
  if (k + 1 < argc && std::string(argv[k]) == "--codepage") {
    const std::string page = argv[k + 1];
    if (page != "936" && page != "950" && page != "437") return Usage();
    codePage = static_cast<unsigned>(std::stoul(page));
    k += 2;
  }
  if (argc - k < 2) return Usage();
  const std::string folder = argv[k++];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (; k < argc; ++k) {
    if (!Seal(argv[k], folder, codePage)) return 1;
  }
  return 0;
}
