#include "components/excelapp.h"

namespace Excelapp {

void WriteTableToWorkbook(const std::string& path, const QVStringVector2D& table, const QVString& password) {
  excelapp::WriteTable(path, excelapp::VectorRows<QVStringVector2D>(table), password);
}

}  // namespace Excelapp
