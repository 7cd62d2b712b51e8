// TextBuilder: a whole text (record lines, joined lists and maps) built in one std::string that
// the writer returns as it is.
//
// The writer reserves once, from the size it counts before it starts (see RecordsSize and
// RecordsSizeEstimate), so that in the usual case the string is allocated once and never
// copied to grow; a text longer than counted still grows as a std::string does. Appends are
// inline: a bounds check and one copy; a writer may also fill the text through a pointer. The string is
// opened for writing a piece at a time (kWindow bytes within the reserve), so the reserve is not cleared as a
// whole before it is written.
//
// Texts are limited to 2147483647 bytes, as TStringBuffer's are: Finish throws the same
// std::length_error for a longer text.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace textbuild {

// Copies count bytes; the short pieces that make up most of a built text (separators, keys,
// values) take two overlapping fixed-size moves instead of a call.
inline void CopyBytes(char* to, const char* from, size_t count) {
  if (count > 32) {
    std::memcpy(to, from, count);
  } else if (count >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

class TextBuilder {
 public:
  static constexpr size_t kMaxLength = INT32_MAX;

  // Reserves room for expected bytes.
  explicit TextBuilder(size_t expected) { text_.reserve(expected); }
  TextBuilder(const TextBuilder&) = delete;
  TextBuilder& operator=(const TextBuilder&) = delete;

  void Append(char c) {
    if (at_ == end_) Open(1);
    *at_++ = c;
  }
  void Append(std::string_view piece) {
    const size_t count = piece.size();
    if (count > static_cast<size_t>(end_ - at_)) Open(count);
    CopyBytes(at_, piece.data(), count);
    at_ += count;
  }
  TextBuilder& operator+=(char c) {
    Append(c);
    return *this;
  }
  TextBuilder& operator+=(std::string_view piece) {
    Append(piece);
    return *this;
  }

  // For a writer that fills the text through a pointer: Room makes room for at least count
  // bytes at the end of the text and returns where it starts; the room ends at RoomEnd().
  // Written(end) makes end, a pointer into that room, the end of the text. Data() is the start
  // of the text. Room may move the text, so pointers into it are taken again after each call.
  char* Room(size_t count) {
    if (count > static_cast<size_t>(end_ - at_)) Open(count);
    return at_;
  }
  char* RoomEnd() const { return end_; }
  void Written(char* end) { at_ = end; }
  char* Data() { return text_.data(); }

  // Empties the text and reserves room for expected bytes.
  void Reset(size_t expected) {
    text_.clear();
    text_.reserve(expected);
    at_ = end_ = nullptr;
  }

  // The number of bytes written.
  size_t Length() const { return at_ == nullptr ? 0 : static_cast<size_t>(at_ - text_.data()); }

  // The text; the builder is left empty. Throws std::length_error past kMaxLength bytes.
  std::string Finish() {
    text_.resize(Length());
    if (text_.size() > kMaxLength) ThrowTooLong();
    at_ = end_ = nullptr;
    return std::move(text_);
  }

  // The failure of a text longer than kMaxLength, the same as TStringBuffer's.
  [[noreturn]] static void ThrowTooLong() {
    throw std::length_error("TStringBuffer: text longer than 2147483647 bytes");
  }

 private:
  static constexpr size_t kWindow = 16384;

  // Makes room for count more bytes: the string's size moves kWindow bytes (or count) past the
  // written part, within the reserve when it is large enough, else after doubling it. Kept out
  // of line: it runs once per window, and inlined it made every append save and restore the
  // registers of the string's growth.
  [[gnu::noinline]] void Open(size_t count) {
    const size_t length = Length();
    const size_t need = length + count;
    text_.resize(length);
    if (need > text_.capacity()) text_.reserve(std::max(need, 2 * text_.capacity()));
    text_.resize(std::max(need, std::min(text_.capacity(), length + kWindow)));
    at_ = text_.data() + length;
    end_ = text_.data() + text_.size();
  }

  std::string text_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

// key "=" value for every pair of map, each followed by a separator of separatorSize bytes.
template <class Map>
size_t PairsSize(const Map& map, size_t separatorSize) {
  size_t size = 0;
  for (const auto& [key, value] : map) size += key.size() + 1 + value.size() + separatorSize;
  return size;
}

// The pairs of every record, each record followed by a separator of recordSeparatorSize bytes.
template <class Records>
size_t RecordsSize(const Records& records, size_t fieldSeparatorSize, size_t recordSeparatorSize) {
  size_t size = 0;
  for (const auto& record : records) size += PairsSize(record, fieldSeparatorSize) + recordSeparatorSize;
  return size;
}

// RecordsSize of the first kSampleRecords records scaled to all of them, and an eighth more for
// records longer than those: walking every map of a long list twice costs more than the copies
// that an exact count saves.
inline constexpr size_t kSampleRecords = 64;
template <class Records>
size_t RecordsSizeEstimate(const Records& records, size_t fieldSeparatorSize, size_t recordSeparatorSize) {
  const size_t count = records.size();
  if (count <= kSampleRecords) return RecordsSize(records, fieldSeparatorSize, recordSeparatorSize);
  size_t sample = 0;
  for (size_t i = 0; i < kSampleRecords; ++i) {
    sample += PairsSize(records[i], fieldSeparatorSize) + recordSeparatorSize;
  }
  const size_t estimate = sample / kSampleRecords * count;
  return estimate + estimate / 8;
}

}  // namespace textbuild
