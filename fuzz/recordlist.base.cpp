// Record-list text in any separators (QVPropertyVector::Parse), then, for separators and
// records that the text form can carry, a write and a second read that must give the records
// back unchanged.
//
// Input: one byte holding the field separator's length (bits 0-1) and the record separator's
// (bits 2-3), the two separators, then the text.
#include <cstdint>
#include <string>

#include "core/qvproperty.h"
#include "text/mbcs.h"

namespace {

bool Trimmed(const std::string& text) { return text.empty() || (text.front() != ' ' && text.back() != ' '); }

bool LineSeparator(const std::string& separator) { return separator == "\r\n" || separator == "\n"; }

// Separators whose occurrences in a written text are only the ones the writer put there.
bool UsableSeparators(const std::string& field, const std::string& record) {
  if (field.empty() || record.empty()) return false;
  for (char c : field + record) {
    if (c == '=' || mbcs::IsLeadByte(c)) return false;
  }
  if (field.find(record) != std::string::npos) return false;
  return !(LineSeparator(record) && field.find('\n') != std::string::npos);
}

// A text without separator bytes, CR or LF that ends on a whole character.
bool PlainPiece(const std::string& text, const std::string& separatorBytes) {
  if (text.find_first_of(separatorBytes + "\r\n") != std::string::npos) return false;
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i)) last = i;
  return text.empty() || last + 1 < text.size() || !mbcs::IsLeadByte(text[last]);
}

bool Carried(const QVProperty& record, const std::string& separatorBytes) {
  if (record.empty() || record.begin()->first[0] == '#') return false;
  for (const auto& [name, value] : record) {
    if (!PlainPiece(name, separatorBytes) || !PlainPiece(value, separatorBytes)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t fieldLength = data[0] & 3;
  const size_t recordLength = (data[0] >> 2) & 3;
  if (size < 1 + fieldLength + recordLength) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::string field(bytes + 1, fieldLength);
  const std::string record(bytes + 1 + fieldLength, recordLength);
  const std::string text(bytes + 1 + fieldLength + recordLength, size - 1 - fieldLength - recordLength);

  QVPropertyVector records;
  records.Parse(text, field, record);
  for (const QVProperty& fields : records) {
    for (const auto& [name, value] : fields) {
      if (name.empty() || !Trimmed(name) || !Trimmed(value)) __builtin_trap();
      if (name.find('=') != std::string::npos) __builtin_trap();
    }
  }
  if (!UsableSeparators(field, record)) return 0;

  QVPropertyVector expected;
  for (const QVProperty& fields : records) {
    if (Carried(fields, field + record)) expected.push_back(fields);
  }
  const QVString written = expected.ToString(field, record, true);
  QVPropertyVector reread;
  reread.Parse(written, field, record);
  if (reread != expected) __builtin_trap();
  return 0;
}
