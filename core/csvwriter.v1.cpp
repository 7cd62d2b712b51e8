// QVBaseV1's CSV export over STLUtil record lists.
#include "core/csvwriter.h"
#include "core/internal/csvtext.h"
#include "platform/paths.h"
#include "util/stringbuffer.h"

bool SavePropertiesAsCsv(STLUtil::RecordList& records, const std::string& path, const std::string& columns,
                         const std::string& separator) {
  STLUtil::StringList names;
  // Empty pieces are kept, so "A;;B" names three columns here, where QVBase would name two.
  STLUtil::ParseString(columns, separator, names);
  TStringBuffer out(1024, 3072);
  csvtext::Append(out, records, names, true);
  // The text is finished in memory before the file is replaced in one call.
  return platform::ReplaceWholeFile(path, out.ToString());
}
