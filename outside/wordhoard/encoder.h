// UTF-8 texts to a code page's bytes, exactly as iconv converts them (charset.h), without
// iconv's cost on every text: each character is converted by iconv the first time it is met
// and then taken from a table. For code pages without shift states (CP437, CP936, CP950), where
// a character's bytes never depend on the characters around it. One object is not safe for two
// threads at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "outside/wordhoard/charset.h"

namespace wordhoard {

class CodePageEncoder {
 public:
  // Throws std::runtime_error when iconv does not know the charset name.
  explicit CodePageEncoder(const std::string& charset);

  // The text in the code page in out; false where iconv fails: the text is not UTF-8 or holds a
  // character the code page lacks (out is then unspecified).
  bool Convert(std::string_view utf8, std::string& out);

 private:
  // What iconv gave for a character of the Basic Multilingual Plane: nothing (the code page
  // lacks it), its bytes, or more than this table keeps (a text holding it goes to iconv whole).
  struct Character {
    enum class State : uint8_t { kNotAsked, kMissing, kKnown, kWholeText } state = State::kNotAsked;
    uint8_t size = 0;
    char bytes[4] = {};
  };
  using Page = std::array<Character, 256>;

  // The table's entry for the character c, written in utf8, after asking iconv.
  const Character& Ask(char32_t c, std::string_view utf8);

  Charset iconv_;
  // What "a" converts to. A character is asked after it, in the middle of a text as it is met,
  // never at the start, where iconv may treat a byte-order mark apart (a text opening with one
  // goes to iconv whole); empty when "a" does not convert, and then every text goes to iconv.
  std::string prefix_;
  std::array<std::unique_ptr<Page>, 256> pages_;  // by the character's high byte, made when used
};

}  // namespace wordhoard
