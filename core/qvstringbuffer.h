// QVStringBuffer: the text builder of the container family.
//
// An append-only chain of blocks (first size, then blocks of the growth size) that never moves
// what it holds and hands the whole text out once. The CSV writer uses 1024 and 10240 bytes;
// the record and section writers count their text and build it in one string instead. The
// block chain is TStringBuffer's; this class offers only the container family's operations.
// QVBase only.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"
#include "util/stringbuffer.h"

#if QV_EDITION_V1
#error "QVStringBuffer belongs to QVBase only"
#endif

class QVStringBuffer {
 public:
  // Sizes below 1 count as 1.
  QVStringBuffer(int32_t firstSize, int32_t growthSize) : blocks_(firstSize, growthSize) {}
  QVStringBuffer(const QVStringBuffer&) = delete;
  QVStringBuffer& operator=(const QVStringBuffer&) = delete;

  // Starts an empty chain of one block of firstSize bytes.
  void Init(int32_t firstSize, int32_t growthSize) { blocks_.Init(firstSize, growthSize); }
  // Frees every block; only Init (or destruction) may follow.
  void Release() { blocks_.Release(); }
  // Release, then Init with the remembered sizes.
  void Clear() { blocks_.Clear(); }

  void Append(char c) { blocks_.Append(c); }
  // Every byte of the text, NUL bytes included.
  void Append(const std::string& text) { blocks_.Append(text); }
  QVStringBuffer& operator<<(const std::string& text) {
    Append(text);
    return *this;
  }
  void operator+=(const std::string& text) { Append(text); }

  int32_t GetLength() const { return blocks_.GetLength(); }
  // The whole text; the buffer stays as it is. A text that cannot be allocated throws
  // std::bad_alloc rather than coming back empty.
  std::string ToString() const { return blocks_.ToString(); }

 private:
  TStringBuffer blocks_;
};
