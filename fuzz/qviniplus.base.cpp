// QVIniPlus::Parse of any text, then write and read again: every section comes back, with every
// record that the section text can carry.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/qviniplus.h"

namespace {

// How a record's written line reads back.
enum class LineRead { Record, Skipped, Header };

LineRead ReadsAs(const QVProperty& record) {
  if (record.empty()) return LineRead::Skipped;
  const std::string line = record.ToString(g_FieldSeparator, false, true);
  const size_t lead = line.find_first_not_of(" \t");
  if (lead == std::string::npos || line[lead] == '#' || line[lead] == ';') return LineRead::Skipped;
  QVIniPlus probe;
  probe.Parse(line);
  return probe.empty() ? LineRead::Record : LineRead::Header;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QVIniPlus ini;
  ini.Parse(text);
  for (const auto& [name, records] : ini) {
    if (name.find('\n') != std::string::npos) __builtin_trap();
  }

  // Records that hold no field or read as comments vanish; a record that reads as a header
  // (a first key starting with '[' and a value ending in ']') is beyond the form.
  QVIniPlus expected;
  for (const auto& [name, records] : ini) {
    QVPropertyVector& kept = expected[name];
    for (const QVProperty& record : records) {
      const LineRead read = ReadsAs(record);
      if (read == LineRead::Header) return 0;
      if (read == LineRead::Record) kept.push_back(record);
    }
  }
  QVIniPlus reread;
  reread.Parse(ini.ToString());
  if (static_cast<const QVMap<QVString, QVPropertyVector>&>(reread) !=
      static_cast<const QVMap<QVString, QVPropertyVector>&>(expected)) {
    __builtin_trap();
  }
  return 0;
}
