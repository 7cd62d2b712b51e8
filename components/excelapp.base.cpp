/*
 * Wraps this edition's table in a VectorRows view and hands it with the password to WriteTable.
 */
#include "components/excelapp.h"

namespace Excelapp {

void WriteTableToWorkbook(const std::string& path, const QVStringVector2D& table, const QVString& password) {
  WriteTable(path, VectorRows<QVStringVector2D>(table), password);
}

}  // namespace Excelapp
