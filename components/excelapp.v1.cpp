#include "components/excelapp.h"

namespace Excelapp {

// This edition's writer sets no password.
void WriteTableToWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& table) {
  WriteTable(path, VectorRows<std::vector<std::vector<std::string>>>(table), {});
}

}  // namespace Excelapp
