// Translation of loaded reference data into the current language: every value of an INI or
// record container replaced by its mapping into the current code page (LangGetMappedString,
// bridges/langclient.h). On 936 nothing changes and the values are not looked at.
//
// Each pair is mapped exactly once, in its own place: a key that occurs twice in a TIni section
// has both its values mapped, neither twice. The current code page is asked once per call; the
// language client's failures pass through (a container changed up to that point stays so).
// No state, no lock. QVBase only.
#pragma once

#include "edition/export.h"
#if QV_EDITION_V1
#error "the translation of reference data belongs to QVBase only"
#endif

#include "core/ini.h"
#include "core/iniplus.h"

// Every value of every section; on code pages other than 950 the province sections "PBPVCCOD"
// and "SYPVCLST" stay as loaded.
void TranslateIni(TIni& ini);

// Every value of every record of every section.
void TranslateIniPlus(TIniPlus& ini);
