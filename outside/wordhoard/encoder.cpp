#include "outside/wordhoard/encoder.h"

#include <cstring>

namespace wordhoard {

namespace {

constexpr std::string_view kPrefix = "a";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The character of the Basic Multilingual Plane that the well-formed UTF-8 sequence at text[i]
// encodes, with its length in bytes; length 0 for anything else (a stray or missing
// continuation byte, an overlong form, a surrogate, a character beyond U+FFFF).
char32_t DecodeBmp(std::string_view text, size_t i, size_t& length) {
  const auto byte = [text, i](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const auto continues = [&](size_t k) { return i + k < text.size() && (byte(k) & 0xC0) == 0x80; };
  length = 0;
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  if (lead >= 0xC2 && lead < 0xE0 && continues(1)) {
    length = 2;
    return static_cast<char32_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F));
  }
  if (lead >= 0xE0 && lead < 0xF0 && continues(1) && continues(2)) {
    const auto c = static_cast<char32_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
    if (c < 0x800 || (c >= 0xD800 && c < 0xE000)) return 0;
    length = 3;
    return c;
  }
  return 0;
}

}  // namespace

CodePageEncoder::CodePageEncoder(const std::string& charset) : iconv_(charset, "UTF-8") {
  if (!iconv_.Convert(kPrefix, prefix_)) prefix_.clear();
}

bool CodePageEncoder::Convert(std::string_view utf8, std::string& out) {
  if (prefix_.empty() || utf8.starts_with(kByteOrderMark)) return iconv_.Convert(utf8, out);
  // Every character takes at least one byte of UTF-8 and at most four bytes of the table.
  out.resize(utf8.size() * sizeof Character::bytes);
  char* end = out.data();
  for (size_t i = 0; i < utf8.size();) {
    size_t length = 0;
    const char32_t c = DecodeBmp(utf8, i, length);
    if (length == 0) return iconv_.Convert(utf8, out);  // iconv tells what becomes of it
    const Page* page = pages_[c >> 8].get();
    const Character* character = page != nullptr ? &(*page)[c & 0xFF] : nullptr;
    if (character == nullptr || character->state == Character::State::kNotAsked) {
      character = &Ask(c, utf8.substr(i, length));
    }
    if (character->state == Character::State::kMissing) return false;
    if (character->state == Character::State::kWholeText) return iconv_.Convert(utf8, out);
    std::memcpy(end, character->bytes, sizeof character->bytes);
    end += character->size;
    i += length;
  }
  out.resize(static_cast<size_t>(end - out.data()));
  return true;
}

const CodePageEncoder::Character& CodePageEncoder::Ask(char32_t c, std::string_view utf8) {
  std::unique_ptr<Page>& page = pages_[c >> 8];
  if (!page) page = std::make_unique<Page>();
  Character& character = (*page)[c & 0xFF];
  std::string bytes;
  if (!iconv_.Convert(std::string(kPrefix).append(utf8), bytes)) {
    character.state = Character::State::kMissing;
    return character;
  }
  if (!bytes.starts_with(prefix_) || bytes.size() - prefix_.size() > sizeof character.bytes) {
    character.state = Character::State::kWholeText;
    return character;
  }
  bytes.erase(0, prefix_.size());
  std::memcpy(character.bytes, bytes.data(), bytes.size());
  character.size = static_cast<uint8_t>(bytes.size());
  character.state = Character::State::kKnown;
  return character;
}

}  // namespace wordhoard
