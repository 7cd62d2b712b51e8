// The store client's read forms over any bytes the store may hand back: maps, lists, record
// lists, children, sections, INI and record texts all read without fault, a record list holds
// no more records than the text has lines, and a map read, written and read again is the same.
#include <cstdint>
#include <string>

#include "bridges/storetext.h"
#include "core/ini.h"
#include "core/iniplus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  STLUtil::StringMap map;
  storetext::ReadMap(text, map);
  STLUtil::StringMap again;
  storetext::ReadMap(storetext::MapText(map), again);
  if (again != map) __builtin_trap();

  STLUtil::StringList list;
  storetext::ReadList(text, list);
  if (list.empty()) __builtin_trap();
  storetext::ReadChildren(text, list);
  if (list.empty()) __builtin_trap();

  STLUtil::RecordList records;
  storetext::ReadRecordList(text, records);
  size_t lines = 1;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  if (records.size() > lines) __builtin_trap();

  QVProperty record;
  storetext::ReadSection(text, record);
  TIni ini;
  ini.LoadFromStream(text);
  TIniPlus iniPlus;
  iniPlus.LoadStream(text, false);
  return 0;
}
