/*
 * Turns one value into a CSV field, returning it untouched when no quote, comma, CR or LF calls
 * for quoting.
 */
#include "core/csvwriter.h"

#include "core/internal/csvtext.h"

std::string CsvQuoteField(const std::string& value) {
  if (value.find_first_of("\",\r\n") == std::string::npos) return value;
  std::string out;
  out.reserve(value.size() + 8);
  out += '"';
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\r' || c == '\n') {
      out += csvtext::kLineBreak;
      // A CR directly before an LF makes one line break, not two: "a\r\nb" gives "a", kLineBreak,
      // "b".
      if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}
