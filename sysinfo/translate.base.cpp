/*
 * Replaces every value of a loaded INI or record container with its mapping into the current code
 * page, leaving keys and section names as they are. Each function asks for the code page once and
 * returns at once on GBK. TranslateIni maps a copy of each section and writes it back, while
 * TranslateIniPlus maps the records in place.
 */
#include "sysinfo/translate.h"

#include <string>

#include "bridges/langclient.h"
#include "platform/codepage.h"

namespace {

// Sections of province names that only the Traditional language maps.
bool IsProvinceSection(const std::string& section) { return section == "PBPVCCOD" || section == "SYPVCLST"; }

}  // namespace

void TranslateIni(TIni& ini) {
  const int codePage = LangGetCurrentCharset();
  if (codePage == platform::kCodePageGbk) return;
  for (const std::string& section : ini.ListSection()) {
    // Province sections are mapped only under Big5.
    if (codePage != platform::kCodePageBig5 && IsProvinceSection(section)) continue;
    TIni::PairList pairs = ini.GetSection(section);
    for (auto& pair : pairs) pair.second = LangGetMappedString(pair.second, codePage);
    ini.SetSection(section, pairs);
  }
}

void TranslateIniPlus(TIniPlus& ini) {
  const int codePage = LangGetCurrentCharset();
  if (codePage == platform::kCodePageGbk) return;
  for (const std::string& section : ini.ListSectionName()) {
    for (TIniPlus::Record& record : ini[section]) {
      for (auto& field : record) field.second = LangGetMappedString(field.second, codePage);
    }
  }
}
