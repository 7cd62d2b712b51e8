#include "core/csvwriter.h"

#include "platform/paths.h"
#include "util/strutil.h"

#if QV_EDITION_V1
#include "util/stringbuffer.h"
#else
#include "core/qvstringbuffer.h"
#endif

namespace {

const std::string kLineBreak = "\r\n";

// A column name in double quotes, its own double quotes doubled so that the header stays one
// field per column.
std::string QuoteColumnName(const std::string& name) {
  return "\"" + StrUtil::Replace(name, "\"", "\"\"") + "\"";
}

// The header line and the record lines; with breakAfterLast every record line ends with CR
// LF, else the record lines are only joined by it.
template <class Buffer, class Records, class Columns>
void AppendCsvText(Buffer& out, Records& records, const Columns& columns, bool breakAfterLast) {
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

}  // namespace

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
      out += kLineBreak;
      if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

#if QV_EDITION_V1
bool SavePropertiesAsCsv(STLUtil::RecordList& records, const std::string& path, const std::string& columns,
                         const std::string& separator) {
  STLUtil::StringList names;
  STLUtil::ParseString(columns, separator, names);
  TStringBuffer out(1024, 3072);
  AppendCsvText(out, records, names, true);
  return platform::ReplaceWholeFile(path, out.ToString());
}
#else
bool SavePropertiesAsCsv(QVPropertyVector& records, const QVString& path, const QVString& columns,
                         const QVString& separator) {
  QVStringBuffer out(1024, 10240);
  AppendCsvText(out, records, QVStringVector(columns, separator, false), false);
  return platform::ReplaceWholeFile(path, out.ToString());
}
#endif
