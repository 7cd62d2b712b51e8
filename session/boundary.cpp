/*
 * Writes error texts into the host's fixed-size buffer and builds the fixed unspecified-error text
 * of an export. WriteErrorText steps through the text one character at a time with
 * mbcs::CharLength, so a double-byte character is never split. The unspecified text is composed in
 * a stack buffer, so WriteUnspecifiedError needs no heap allocation.
 */
#include "session/boundary.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "session/qvbase_api.h"
#include "text/mbcs.h"

namespace boundary {

void WriteErrorText(char* err, std::string_view text) {
  if (err == nullptr) return;
  constexpr size_t kLimit = QVBASE_ERR_SIZE - 1;
  size_t length = 0;
  while (length < text.size()) {
    const size_t next = length + mbcs::CharLength(text, length);
    // A character that would pass kLimit ends the copy. For example, at length kLimit - 1 a
    // two-byte character gives next = kLimit + 1 and is dropped whole, leaving one byte unused.
    if (next > kLimit) break;
    length = next;
  }
  std::copy_n(text.data(), length, err);
  err[length] = '\0';
}

namespace {

// The fixed text in a buffer of the caller's: its length.
size_t ComposeUnspecified(std::string_view exportName, char (&text)[QVBASE_ERR_SIZE]) {
  constexpr std::string_view kLibrary = QV_EDITION_V1 ? "[QVBaseV1 " : "[QVBase ";
  size_t length = 0;
  for (const std::string_view part : {kLibrary, exportName, std::string_view("]Unspecified error!")}) {
    // Each part is cut to the room left, so a long export name shortens the text instead of
    // overflowing it. The buffer gets no NUL; the length returned marks the end.
    const size_t taken = std::min(part.size(), sizeof text - length);
    std::copy_n(part.data(), taken, text + length);
    length += taken;
  }
  return length;
}

}  // namespace

std::string UnspecifiedError(std::string_view exportName) {
  char text[QVBASE_ERR_SIZE];
  return std::string(text, ComposeUnspecified(exportName, text));
}

void WriteUnspecifiedError(char* err, std::string_view exportName) {
  char text[QVBASE_ERR_SIZE];
  // The composed text may fill all QVBASE_ERR_SIZE bytes; WriteErrorText cuts it to
  // QVBASE_ERR_SIZE - 1 and adds the NUL.
  WriteErrorText(err, std::string_view(text, ComposeUnspecified(exportName, text)));
}

}  // namespace boundary
