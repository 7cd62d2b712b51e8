#include "core/csvwriter.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

#include "util/strutil.h"

#if QV_EDITION_V1
#include "util/stringbuffer.h"
#else
#include "core/qvstringbuffer.h"
#endif

namespace {

const std::string kLineBreak = "\r\n";

// Writes the text to a new temporary file next to the path and renames it over the path. On
// any failure the temporary file is removed, an existing file at the path stays as it was,
// and the result is false.
bool ReplaceFileWithText(const std::string& path, const std::string& text) {
  static std::atomic<unsigned> serial{0};
  const std::string temporary =
      path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1));
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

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

#if QV_EDITION_V1
// The pieces of the text between separators, empty ones included: n separators give n + 1
// pieces, an empty text one empty piece. An empty separator does not cut.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  size_t pos = 0;
  if (!separator.empty()) {
    for (size_t hit = text.find(separator); hit != std::string::npos; hit = text.find(separator, pos)) {
      pieces.push_back(text.substr(pos, hit - pos));
      pos = hit + separator.size();
    }
  }
  pieces.push_back(text.substr(pos));
  return pieces;
}
#endif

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
bool SavePropertiesAsCsv(std::vector<std::map<std::string, std::string>>& records, const std::string& path,
                         const std::string& columns, const std::string& separator) {
  TStringBuffer out(1024, 3072);
  AppendCsvText(out, records, SplitKeepingEmpty(columns, separator), true);
  return ReplaceFileWithText(path, out.ToString());
}
#else
bool SavePropertiesAsCsv(QVPropertyVector& records, const QVString& path, const QVString& columns,
                         const QVString& separator) {
  QVStringBuffer out(1024, 10240);
  AppendCsvText(out, records, QVStringVector(columns, separator, false), false);
  return ReplaceFileWithText(path, out.ToString());
}
#endif
