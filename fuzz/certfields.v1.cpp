// Fuzz target over the certificate viewer's texts from the crypto library's fields: each field
// the viewer reads, in its order, takes the input's next line (arbitrary bytes; empty once the
// input ends). Either the TException of a missing version or a bad end date, or eight rows with
// the serial number's hexadecimal groups of the right length and six lines per name; nothing else
// may leave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogs/certfields.h"
#include "edition/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string serial;
  const certfields::FieldReader next = [&](const std::string& field, const std::string&) {
    const size_t end = input.find('\n');
    std::string line(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (field == "serialNumber") serial = line;
    return line;
  };
  try {
    const certfields::CertTexts texts =
        certfields::ReadCertificate(next, {"Y", "M"}, [](certfields::Row, const auto&) {});
    const size_t digits = serial.size() * 2;
    const size_t grouped = digits == 0 ? 0 : digits + (digits - 1) / 4;
    if (texts.values[certfields::kSerial].size() != grouped) std::abort();
    if (texts.lines[certfields::kIssuer].size() != 6 || texts.lines[certfields::kSubject].size() != 6) std::abort();
    if (texts.values[certfields::kVersion].empty() || texts.values[certfields::kVersion][0] != 'V') std::abort();
  } catch (const TException&) {
  }
  return 0;
}
