// Record-list text in the default separators (QVPropertyVector::ParseLines), then a write and
// a second read: every record that the text form can carry comes back unchanged.
#include <cstdint>
#include <string>

#include "core/qvproperty.h"

namespace {

bool Trimmed(const std::string& text) { return text.empty() || (text.front() != ' ' && text.back() != ' '); }

// A written line that starts, after spaces and TABs, with '#' or ';' reads as a comment; a record
// without field is written as an empty line, which is skipped.
bool Carried(const QVProperty& record) {
  if (record.empty()) return false;
  const std::string& first = record.begin()->first;
  // A name starts with a byte other than a space but may go on with spaces and TABs.
  size_t lead = first.find_first_not_of(" \t");
  return lead == std::string::npos || (first[lead] != '#' && first[lead] != ';');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QVPropertyVector records;
  records.ParseLines(text);
  for (const QVProperty& record : records) {
    for (const auto& [name, value] : record) {
      if (name.empty() || !Trimmed(name) || !Trimmed(value)) __builtin_trap();
      if (name.find('\n') != std::string::npos || name.find(" ;") != std::string::npos) __builtin_trap();
      if (name.find('=') != std::string::npos || value.find(" ;") != std::string::npos) __builtin_trap();
    }
  }

  QVPropertyVector expected;
  for (const QVProperty& record : records) {
    if (Carried(record)) expected.push_back(record);
  }
  const QVString written = records.ToString(g_FieldSeparator, g_LineSeparator, true);
  const QVPropertyVector reread(written, g_FieldSeparator, g_LineSeparator);
  if (reread != expected) __builtin_trap();
  return 0;
}
