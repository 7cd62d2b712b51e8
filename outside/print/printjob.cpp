#include "outside/print/printjob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/qviniplus.h"

namespace print {

namespace {

// Files are tried from this number up; past the limit the folder counts as full.
constexpr int kMaxJobs = 1000000;

// Writes every byte to the descriptor; false on a failed write.
bool WriteAll(int descriptor, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(descriptor, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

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
    // The rows of a list: readable by the user alone.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) {
      pathOrReason = "cannot spool the print job: " + std::string(std::strerror(errno));
      return false;
    }
    const bool written = WriteAll(descriptor, text);
    const int writeError = errno;
    if (close(descriptor) != 0 || !written) {
      unlink(path.c_str());
      pathOrReason =
          "cannot spool the print job: " + std::string(std::strerror(written ? errno : writeError));
      return false;
    }
    pathOrReason = path;
    return true;
  }
  pathOrReason = "cannot spool the print job: the spool folder is full";
  return false;
}

}  // namespace print
