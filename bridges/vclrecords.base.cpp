/*
 * Reads the language library's length-prefixed form records into sections. Read takes three fields
 * per record through ReadField, which moves a cursor of its own. Only when all three fields are
 * whole does Read build the record and advance consumed, so a short or bad field leaves consumed
 * at the end of the last whole record.
 */
#include "bridges/vclrecords.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vclrecords {
namespace {

constexpr size_t kCountSize = 4;
constexpr std::array<const char*, 3> kFieldNames = {"control", "property", "content"};

// Reads one field at the cursor and moves the cursor past it; none when the buffer does not hold
// the whole field.
std::optional<std::string_view> ReadField(std::string_view buffer, size_t& cursor) {
  if (buffer.size() - cursor < kCountSize) return std::nullopt;
  uint32_t bits = 0;
  for (size_t i = 0; i < kCountSize; ++i) {
    bits |= static_cast<uint32_t>(static_cast<unsigned char>(buffer[cursor + i])) << (8 * i);
  }
  const auto count = static_cast<int32_t>(bits);
  // Subtracting from the bytes left instead of adding the count to the cursor avoids overflow:
  // with 10 bytes left after the count, a count of 10 passes and a count of 11 fails.
  if (count < 0 || static_cast<size_t>(count) > buffer.size() - cursor - kCountSize) return std::nullopt;
  const std::string_view text = buffer.substr(cursor + kCountSize, static_cast<size_t>(count));
  cursor += kCountSize + static_cast<size_t>(count);
  return text;
}

}  // namespace

size_t Read(std::string_view buffer, QVIniPlus& sections) {
  size_t consumed = 0;
  while (consumed < buffer.size()) {
    size_t cursor = consumed;
    std::array<std::string_view, kFieldNames.size()> fields;
    for (std::string_view& field : fields) {
      const std::optional<std::string_view> text = ReadField(buffer, cursor);
      if (!text) return consumed;
      field = *text;
    }
    QVProperty record;
    for (size_t i = 0; i < fields.size(); ++i) record[kFieldNames[i]] = QVString(std::string(fields[i]));
    sections[QVString(std::string(fields[0]))].push_back(std::move(record));
    consumed = cursor;
  }
  return consumed;
}

}  // namespace vclrecords
