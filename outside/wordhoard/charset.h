// Conversion of texts from one character set to another over iconv, named by iconv's charset
// names ("UTF-8", "CP936", "CP950", "CP437"). Strict: a byte sequence without a counterpart or
// cut short fails the conversion. One object is not safe for two threads at once.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace wordhoard {

class Charset {
 public:
  // Throws std::runtime_error when iconv knows either name not.
  Charset(const std::string& to, const std::string& from);
  ~Charset();
  Charset(const Charset&) = delete;
  Charset& operator=(const Charset&) = delete;

  // The converted text in out; false when the text cannot be converted (out is then unspecified).
  bool Convert(std::string_view text, std::string& out);

 private:
  iconv_t handle_;
};

}  // namespace wordhoard
