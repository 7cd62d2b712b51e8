#include "outside/print/printjob.h"

#include <filesystem>

#include "core/qviniplus.h"
#include "platform/lasterror.h"
#include "platform/paths.h"

namespace print {

namespace {

// Files are tried from this number up; past the limit the folder counts as full.
constexpr int kMaxJobs = 1000000;

}  // namespace

std::string RefusalOf(const std::string& request) {
  QVIniPlus sections;
  sections.Parse(request);
  if (sections.find("CONFIG") == sections.end()) return "print request without section CONFIG";
  if (sections.find("RECORDS") == sections.end()) return "print request without section RECORDS";
  return std::string();
}

bool Spool(const std::string& folder, const std::string& text, std::string& pathOrReason) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    pathOrReason = "cannot make the spool folder: " + error.message();
    return false;
  }
  for (int n = 1; n <= kMaxJobs; ++n) {
    const std::string path =
        (std::filesystem::path(folder) / ("print" + std::to_string(n) + ".txt")).string();
    // The rows of a list: readable by the user alone. The file appears whole or not at all.
    if (platform::CreateNativeFile(path, text, 0600)) {
      pathOrReason = path;
      return true;
    }
    if (platform::GetLastError() == platform::ERROR_FILE_EXISTS) continue;
    pathOrReason = "cannot spool the print job: " + platform::GetLastErrorDetail();
    return false;
  }
  pathOrReason = "cannot spool the print job: the spool folder is full";
  return false;
}

}  // namespace print
