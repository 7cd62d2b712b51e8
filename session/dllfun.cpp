// What the bodies of both editions share: the login lock's refusal, the result buffers and what
// tells a bare message code.
#include "session/dllfun.h"

#include <climits>
#include <cstring>
#include <new>

#include "edition/exception.h"
#include "platform/memory.h"

namespace {

constexpr size_t kBareCodeSize = 7;
constexpr char kBareCodeParameters[] = "  ;";

}  // namespace

bool IsBareCode(const std::string& text) {
  return text.size() == kBareCodeSize ||
         (text.size() > kBareCodeSize && text.compare(kBareCodeSize, sizeof(kBareCodeParameters) - 1, kBareCodeParameters) == 0);
}

int CheckLoginLock(bool taken, std::string& err) {
  if (taken) return kResultOk;
  err = CodedText("BAS0013");
  return kResultFailed;
}

void AllocOutBuffer(char** out, int* outLen, const std::string& text) {
  char* buffer = nullptr;
  if (out != nullptr && outLen != nullptr && text.size() < static_cast<size_t>(INT_MAX)) {
    buffer = new (std::nothrow) char[text.size() + 1]();
  }
  if (buffer == nullptr) throw TException(CodedText("BAS0009"));
  std::memcpy(buffer, text.data(), text.size());
  *out = buffer;
  *outLen = static_cast<int>(text.size());
}

int DoFreeBuffer(void* buf) {
  // A result may hold the user's password (QVBaseV1's login result): its bytes are wiped first.
  if (buf != nullptr) platform::SecureZeroMemory(buf, std::strlen(static_cast<char*>(buf)));
  delete[] static_cast<char*>(buf);
  return kResultOk;
}
