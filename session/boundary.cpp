#include "session/boundary.h"

#include <algorithm>

#include "session/qvbase_api.h"
#include "text/mbcs.h"

namespace boundary {

void WriteErrorText(char* err, std::string_view text) {
  if (err == nullptr) return;
  constexpr size_t kLimit = QVBASE_ERR_SIZE - 1;
  size_t length = 0;
  while (length < text.size()) {
    const size_t next = length + mbcs::CharLength(text, length);
    if (next > kLimit) break;
    length = next;
  }
  std::copy_n(text.data(), length, err);
  err[length] = '\0';
}

std::string UnspecifiedError(const char* exportName) {
  constexpr const char* kLibrary = QV_EDITION_V1 ? "[QVBaseV1 " : "[QVBase ";
  return std::string(kLibrary) + exportName + "]Unspecified error!";
}

}  // namespace boundary
