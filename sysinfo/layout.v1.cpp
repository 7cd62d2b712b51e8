// The installation layout of QVBaseV1: the root and the language's name as it holds them (the
// layout itself is in layout.cpp), and the temporary folder tree deleted with the part.

#include <string>
#include <string_view>

#include "sysinfo/internal/layout.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#include "sysinfo/translate.h"
#include "text/textsplit.h"
#include "util/fileutil.h"
#include "util/internal/pathtext.h"

namespace layout {

void PutRoot(TLocalFile& files, const std::string& root) { files.SetRootDir(root); }

std::string LanguageName() { return CurrentThreadObjects().translate.Required().languageName; }

}  // namespace layout

namespace {

// True when path names a place inside the installation folder root: root is absolute and ends
// with its separator, path begins with it and goes on, and no component after it is "..".
bool IsInsideRoot(const std::string& path, const std::string& root) {
  if (!pathtext::IsAbsolute(root) || !pathtext::EndsWithSeparator(root)) return false;
  if (path.size() <= root.size() || !path.starts_with(root)) return false;
  bool climbs = false;
  const std::string_view rest = std::string_view(path).substr(root.size());
  // '.' lies below every trail byte, so a ".." piece is never part of a character.
  textsplit::ForEachSeparated(rest, "\\", [&](std::string_view piece) {
    textsplit::ForEachSeparated(piece, "/", [&](std::string_view name) { climbs = climbs || name == ".."; });
  });
  return !climbs;
}

}  // namespace

TLocalFile::~TLocalFile() {
  if (TempDir_.empty() || !IsInsideRoot(TempDir_, RootDir_)) return;
  try {
    DeleteDir(TempDir_, true);
  } catch (...) {
    // Memory ran out while the folder was removed: it stays, as one that cannot be removed does.
  }
}
