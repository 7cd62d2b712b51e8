// The buffers a stand-in hands out to its callers, each until it comes back through the entry
// point that takes it back: counted, so that tests see a caller that keeps one, and freed only
// when this library handed it out as that kind (a foreign, repeated or misdirected pointer is
// left alone). A buffer holds its bytes and a NUL after them. Safe for any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace standin {

class HandOut {
 public:
  // What taking a pointer back found.
  enum class Return { kTaken, kNull, kUnknown, kOtherKind };

  HandOut() = default;
  HandOut(const HandOut&) = delete;
  HandOut& operator=(const HandOut&) = delete;

  // A buffer holding the bytes, of a kind (the entry point or owner that takes it back; the
  // empty text for the usual one). Null when memory runs out.
  char* Bytes(std::string_view bytes, std::string_view kind = {});
  // A buffer of size bytes for the stand-in to fill before it hands it out.
  char* Blank(size_t size, std::string_view kind = {});
  // An array of texts, each in its own buffer, taken back whole by TakeBackTexts.
  char** Texts(const std::vector<std::string>& texts, std::string_view kind);

  // Takes back a buffer of Bytes or Blank of that kind, and frees it.
  Return TakeBack(void* buffer, std::string_view kind = {});
  // Takes back an array of Texts with the count its caller gives (countMatches: whether that is
  // the array's), and frees the whole array.
  Return TakeBackTexts(char** texts, int count, std::string_view kind, bool& countMatches);

  // Buffers and arrays handed out and not taken back.
  int64_t Outstanding() const;

 private:
  struct Out {
    std::string kind;
    int texts;  // -1 for a buffer
  };
  bool Record(void* p, std::string_view kind, int texts);

  mutable std::mutex mutex_;
  std::unordered_map<void*, Out> out_;
};

}  // namespace standin
