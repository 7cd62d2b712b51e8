// Translation into the configured language.
//
// QVBase: loaded reference data translated into the current language: every value of an INI or
// record container replaced by its mapping into the current code page (LangGetMappedString,
// bridges/langclient.h). On 936 nothing changes and the values are not looked at. Each pair is
// mapped exactly once, in its own place: a key that occurs twice in a TIni section has both its
// values mapped, neither twice. The current code page is asked once per call; the language
// client's failures pass through (a container changed up to that point stays so). No state, no
// lock.
//
// QVBaseV1 has no language database: each thread that initialised the library owns one language
// object, TTranslate (slot 3 of its ThreadObjects, sysinfo/threadobjects.h), which says which
// language the user interface speaks and which font character set it uses, and through which
// texts pass before they are shown. It is built for Simplified Chinese with character set 134
// and nothing in the library changes either; Translate gives the text back as it is and the
// table hooks do nothing. Its consumers still honour the other values (136 Big5 with
// "Traditional Chinese", 0 Western with "English") when the members hold them. The reference
// data owns a second instance of its own. It belongs to one thread and holds no lock.
#pragma once

#include <map>
#include <string>

#include "edition/export.h"

#include "core/ini.h"
#include "core/iniplus.h"

#if QV_EDITION_V1

class QV_V1_API TTranslate {
 public:
  // Simplified Chinese, character set 134, no text, an empty table.
  TTranslate();
  ~TTranslate();

  // A copy of the text, unchanged. Every caller passes flag true; it is not read.
  std::string Translate(const std::string& text, bool flag) const;
  // Do nothing: the tables stay as they are.
  void TranslateIni(TIni& ini);
  void TranslateIniPlus(TIniPlus& ini);
  void Prepare();

  std::string text;                          // read and written by nothing
  std::map<std::string, std::string> table;  // read and written by nothing
  std::string languageName;                  // "Simplified Chinese"
  unsigned char charset;                     // 134 GB2312, 136 Big5, 0 ANSI
};

#else

// Every value of every section; on code pages other than 950 the province sections "PBPVCCOD"
// and "SYPVCLST" stay as loaded.
void TranslateIni(TIni& ini);

// Every value of every record of every section.
void TranslateIniPlus(TIniPlus& ini);

#endif
