// Internal, not part of the API: shared by the CSV writer's sources (core/csvwriter*.cpp).
//
// The CSV text of a record list, shared by the two editions' SavePropertiesAsCsv.
#pragma once

#include <cstddef>
#include <string>

#include "core/csvwriter.h"
#include "util/strutil.h"

namespace csvtext {

inline const std::string kLineBreak = "\r\n";

// A column name in double quotes, its own double quotes doubled so that the header stays one
// field per column.
inline std::string QuoteColumnName(const std::string& name) {
  return "\"" + StrUtil::Replace(name, "\"", "\"\"") + "\"";
}

// Appends the header line and the record lines to out (a text buffer); with breakAfterLast
// every record line ends with CR LF, else the record lines are only joined by it. Values are
// read through the record's index operator.
template <class Buffer, class Records, class Columns>
void Append(Buffer& out, Records& records, const Columns& columns, bool breakAfterLast) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out.Append(',');
    out += QuoteColumnName(columns[i]);
  }
  out += kLineBreak;
  for (size_t r = 0; r < records.size(); ++r) {
    if (r > 0) out += kLineBreak;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) out.Append(',');
      out += CsvQuoteField(records[r][columns[i]]);
    }
  }
  if (breakAfterLast && !records.empty()) out += kLineBreak;
}

}  // namespace csvtext
