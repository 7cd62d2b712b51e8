// Saves of the user's files under what cuts a write short: a limit on the size of the files this
// process writes (SIGXFSZ ignored, so that a write fails part-way with EFBIG, as on a full disk)
// from nothing up to kLargestCut, and a full disk (ENOSPC) at the write, the flush and the close
// of the file-writing funnel (platform::FailNextFileStep). Under each the save must report
// failure and leave its folder as it was: the earlier file whole, no temporary file left. Without
// a fault it must then succeed.
//   EXPECT_EQ(testsupport::CutSaveBreaches(dir.path(), [&] { return Save(path); }), "");
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// The largest size limit tried: a save must write more than this for every limit to cut it.
inline constexpr size_t kLargestCut = size_t{384} << 10;

// What the save broke, one case a line ("a size limit of 20480 bytes: reported success", "a full
// disk at the flush: changed the folder (x.tmp-1 added)"); the empty text when it held in every
// case. save answers true for success; what it throws counts as a reported failure.
std::string CutSaveBreaches(const std::filesystem::path& folder, const std::function<bool()>& save);

}  // namespace testsupport
