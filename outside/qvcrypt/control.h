// The stand-in's own state: what tests control (calls counted and the next call failed, through
// the stand-in kit; faulty answers; the card folder) and the settings it reads (the card folder,
// the stream key).
//
// Settings:
//   QVCRYPT_CARD        the soft card's folder; set and empty: no card in the reader. Unset:
//                       the folder "Card" of the installation the library was loaded from
//                       (the folder above bin/).
//   QVCRYPT_STREAM_KEY  the key of the files of ordinals 29 and 30; default "QVCrypt stream key".
#pragma once

#include <optional>
#include <string>

namespace qvcrypt {

// A faulty answer that a test asks for, to show that callers refuse it: a length outside the
// caller's buffer (nothing is written past it; a handed-out buffer reports -1), or a successful
// answer without the buffer it hands out.
enum class BadReply { kNone = 0, kLengthOutside = 1, kNullBuffer = 2 };

// One call of an entry point: counts it and takes the failure or faulty answer injected for it,
// if any; it fails too when libcrypto is not set up (LibcryptoReady, ossl.h). The faulty answer
// holds for the calling thread while the call lasts.
class Call {
 public:
  explicit Call(int ordinal);
  ~Call();
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // The text of the failure injected for this call, or of libcrypto not set up.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  std::optional<std::string> failure_;
};

// The faulty answer of the call running on this thread.
BadReply CurrentBadReply();

// The card folder in force, a path text (empty: no card).
std::string CardFolder();
std::string StreamKey();

// Test control.
void ResetControl();
void FailNext(int ordinal, const char* text);
void InjectBadReply(int ordinal, int kind);
int CallCount(int ordinal);
void SetCardFolder(const char* path);

}  // namespace qvcrypt
