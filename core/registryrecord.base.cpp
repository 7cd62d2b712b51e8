/*
 * Fills a record with a registry key's values through regvalues::ReadValues.
 */
#include "core/registryrecord.h"

#include "util/internal/regvalues.h"

bool ReadReg(platform::HKEY root, const std::string& subKey, QVProperty& record) {
  return regvalues::ReadValues(root, subKey, record);
}
