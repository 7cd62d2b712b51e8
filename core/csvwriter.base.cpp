// QVBase's CSV export over QVPropertyVector.
#include "core/csvwriter.h"
#include "core/internal/csvtext.h"
#include "core/qvstringbuffer.h"
#include "platform/paths.h"

// The list is cut here, empty pieces dropped, before Append writes the header and record lines.
bool SavePropertiesAsCsv(QVPropertyVector& records, const QVString& path, const QVString& columns,
                         const QVString& separator) {
  QVStringBuffer out(1024, 10240);
  csvtext::Append(out, records, QVStringVector(columns, separator, false), false);
  // The whole text is built in memory and handed over in one call, so the file is replaced only
  // after every record is formatted.
  return platform::ReplaceWholeFile(path, out.ToString());
}
