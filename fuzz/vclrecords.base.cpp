// The form string record reader over any bytes a language library may hand back: it never reads
// outside the buffer, what it reads is a prefix of whole records whose written form takes exactly
// the bytes it reports, reading that prefix again gives the same sections, and what it left holds
// no whole record at its start.
#include <cstdint>
#include <string_view>

#include "bridges/vclrecords.h"
#include "tests/support/vclrecordbuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view buffer(reinterpret_cast<const char*>(data), size);
  QVIniPlus sections;
  const size_t consumed = vclrecords::Read(buffer, sections);
  if (consumed > size) __builtin_trap();

  size_t written = 0;
  for (const auto& [name, records] : sections) {
    for (const QVProperty& record : records) {
      if (record.size() != 3 || record.GetValue("control") != name) __builtin_trap();
      written += testsupport::VclRecord(record.GetValue("control"), record.GetValue("property"),
                                        record.GetValue("content"))
                     .size();
    }
  }
  if (written != consumed) __builtin_trap();

  QVIniPlus again;
  if (vclrecords::Read(buffer.substr(0, consumed), again) != consumed || again != sections) __builtin_trap();
  QVIniPlus rest;
  if (vclrecords::Read(buffer.substr(consumed), rest) != 0 || !rest.empty()) __builtin_trap();
  return 0;
}
