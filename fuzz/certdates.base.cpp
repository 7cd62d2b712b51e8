// Fuzz target over the certificate's end-date texts (year, month, day, as QVCrypt's certificate
// fields give them): the input's three lines. Either EConvertError, or a date that reads back
// as the three texts' numbers; nothing else may leave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/certdates.h"
#include "vcl/sysutils.h"

namespace {

int Digits(const std::string& text) {
  int value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string parts[3];
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t end = i < 2 ? input.find('\n', start) : std::string_view::npos;
    parts[i] = std::string(
        input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  try {
    const vcl::TDateTime date = certdates::EndDate(parts[0], parts[1], parts[2]);
    int year = 0, month = 0, day = 0;
    vcl::DecodeDate(date, year, month, day);
    if (year != Digits(parts[0]) || month != Digits(parts[1]) || day != Digits(parts[2])) std::abort();
  } catch (const vcl::EConvertError&) {
  }
  return 0;
}
