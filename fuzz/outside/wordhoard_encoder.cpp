// Fuzz target: the code-page encoder against iconv on any bytes given as UTF-8, in each of the
// library's code pages: the same answer and, when the text converts, the same bytes. The
// encoders live across inputs, so that their tables fill as the fuzzer goes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "outside/wordhoard/charset.h"
#include "outside/wordhoard/encoder.h"

namespace {

struct CodePage {
  explicit CodePage(const char* charset) : encoder(charset), iconv(charset, "UTF-8") {}
  wordhoard::CodePageEncoder encoder;
  wordhoard::Charset iconv;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CodePage codePages[] = {CodePage("CP936"), CodePage("CP950"), CodePage("CP437")};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (CodePage& codePage : codePages) {
    std::string expected, actual;
    const bool converts = codePage.iconv.Convert(text, expected);
    if (codePage.encoder.Convert(text, actual) != converts) std::abort();
    if (converts && actual != expected) std::abort();
  }
  return 0;
}
