/*
 * Runs the save once under each cut: four file-size limits and a full disk at three steps of the
 * file funnel. A snapshot of the folder's entries is taken before and after each run to find what
 * changed. A last run without a fault must succeed and change something. Each broken rule becomes
 * one line of the returned text.
 */
#include "tests/support/cutsaves.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/paths.h"
#include "tests/support/filefault.h"
#include "tests/support/filesizelimit.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// What tells a file changed: its identity (a file put in its place has another), its size and
// the time of its last change.
struct FileMark {
  // A file renamed over the old one has another inode even when its size and time match.
  ino_t inode;
  off_t size;
  // Nanoseconds from st_mtim, so two writes within one second still differ where the file system
  // keeps that precision.
  int64_t changed;
  bool operator==(const FileMark&) const = default;
};

// The folder's entries by name, each with its mark.
using FolderState = std::map<std::string, std::optional<FileMark>>;

// A folder that cannot be read gives an empty state, since the error is kept in error rather than
// thrown.
FolderState StateOf(const fs::path& folder) {
  FolderState state;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    struct stat st;
    std::optional<FileMark>& mark = state[entry.path().filename().string()];
    // lstat marks a symbolic link itself, not its target; an entry it cannot read keeps an empty
    // mark.
    if (lstat(entry.path().c_str(), &st) == 0) {
      mark = FileMark{st.st_ino, st.st_size, int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
    }
  }
  return state;
}

// How the folder changed: the names added, removed or changed.
std::string ChangeOf(const FolderState& before, const FolderState& after) {
  std::string change;
  const auto add = [&](const std::string& name, const char* how) {
    change += (change.empty() ? "" : ", ") + name + " " + how;
  };
  for (const auto& [name, mark] : before) {
    const auto found = after.find(name);
    if (found == after.end()) {
      add(name, "removed");
    } else if (found->second != mark) {
      add(name, "changed");
    }
  }
  for (const auto& [name, mark] : after) {
    if (before.count(name) == 0) add(name, "added");
  }
  return change;
}

// The save's answer; a throw is a reported failure.
bool Saved(const std::function<bool()>& save) {
  try {
    return save();
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string CutSaveBreaches(const fs::path& folder, const std::function<bool()>& save) {
  struct Cut {
    std::string what;
    std::function<bool()> run;
  };
  std::vector<Cut> cuts;
  // 0 cuts the very first byte; kLargestCut is 384 KiB, so 393216 bytes.
  for (const size_t limit : {size_t{0}, size_t{20} << 10, size_t{100} << 10, kLargestCut}) {
    cuts.push_back({"a size limit of " + std::to_string(limit) + " bytes", [limit, &save] {
                      const FileSizeLimit cut(limit);
                      return Saved(save);
                    }});
  }
  const std::pair<platform::FileStep, const char*> steps[] = {
      {platform::FileStep::kWrite, "write"}, {platform::FileStep::kSync, "flush"}, {platform::FileStep::kClose, "close"}};
  for (const auto& step : steps) {
    // Each FileFault fails its step once with ENOSPC and is taken back when the lambda returns.
    cuts.push_back({std::string("a full disk at the ") + step.second, [fault = step.first, &save] {
                      const FileFault full(fault, ENOSPC);
                      return Saved(save);
                    }});
  }

  std::string breaches;
  const auto breach = [&](const std::string& what, const std::string& how) { breaches += what + ": " + how + "\n"; };
  for (const Cut& cut : cuts) {
    const FolderState before = StateOf(folder);
    // A case may both report success and change the folder, giving two lines.
    const bool saved = cut.run();
    const std::string change = ChangeOf(before, StateOf(folder));
    if (saved) breach(cut.what, "reported success");
    if (!change.empty()) breach(cut.what, "changed the folder (" + change + ")");
  }
  // The fault-free save runs last because its success changes the folder, which would shift the
  // before-state of any later case.
  const FolderState before = StateOf(folder);
  if (!Saved(save)) breach("no fault", "reported failure");
  if (ChangeOf(before, StateOf(folder)).empty()) breach("no fault", "changed nothing");
  return breaches;
}

}  // namespace testsupport
