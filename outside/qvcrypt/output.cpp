/*
 * Delivers results to callers. It keeps one process-wide register of library-owned buffers, writes
 * error texts cut to fit, and copies bytes bounded by the capacity each caller is known to have.
 * An injected bad reply can override the reported length.
 */
#include "outside/qvcrypt/output.h"

#include <cstring>

#include "outside/qvcrypt/control.h"
#include "outside/standin/librarystate.h"

namespace qvcrypt {

standin::HandOut& HandedOut() {
  constinit static standin::LibraryState<standin::HandOut> handOut;
  return handOut.Get();
}

void WriteError(char* err, std::string_view text) {
  if (err == nullptr) return;
  // A 200-byte text writes 127 bytes and the NUL at err[127], so err needs 128 bytes.
  const size_t n = text.size() < kMaxErrorText ? text.size() : kMaxErrorText;
  std::memcpy(err, text.data(), n);
  err[n] = '\0';
}

bool PutBytes(void* out, int* len, size_t capacity, std::string_view bytes) {
  if (len == nullptr) return false;
  *len = 0;
  if (out == nullptr || bytes.size() > capacity) return false;
  // Under this injection out is left untouched and *len reports one past capacity.
  if (CurrentBadReply() == BadReply::kLengthOutside) {
    *len = static_cast<int>(capacity + 1);
    return true;
  }
  std::memcpy(out, bytes.data(), bytes.size());
  // A result exactly capacity bytes long gets no NUL.
  if (bytes.size() < capacity) static_cast<char*>(out)[bytes.size()] = '\0';
  *len = static_cast<int>(bytes.size());
  return true;
}

}  // namespace qvcrypt
