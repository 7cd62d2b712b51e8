// The list view's save of records to a file, in the form the path's extension names: a
// spreadsheet workbook through the spreadsheet export, or the CSV text.
#include <string>
#include <string_view>

#include "components/excelapp.h"
#include "components/qvutil.h"
#include "core/csvwriter.h"
#include "util/fileutil.h"

namespace Qvutil {

namespace {

// The extensions as GetFileExtension gives them: in lower case in the earlier edition, in upper
// case in QVBase.
#if QV_EDITION_V1
constexpr std::string_view kWorkbook = "xls";
constexpr std::string_view kText = "txt";
constexpr std::string_view kCsv = "csv";
using Records = STLUtil::RecordList;
using Text = std::string;
#else
constexpr std::string_view kWorkbook = "XLS";
constexpr std::string_view kText = "TXT";
constexpr std::string_view kCsv = "CSV";
using Records = QVPropertyVector;
using Text = QVString;
#endif

}  // namespace

int SaveRowsToFile(const Text& path, Records& records, const Text& captions, const Text& separator) {
  const std::string extension = GetFileExtension(path);
  if (extension == kText || extension == kCsv) return SavePropertiesAsCsv(records, path, captions, separator) ? 1 : 0;
  if (extension != kWorkbook) return 0;
#if QV_EDITION_V1
  STLUtil::StringTable table;
  STLUtil::VecPropToVs2D(records, table, captions, separator);
  Excelapp::WriteTableToWorkbook(path, table);
#else
  Excelapp::WriteTableToWorkbook(path, QVStringVector2D(records, captions, separator), QVString());
#endif
  return 1;
}

}  // namespace Qvutil
