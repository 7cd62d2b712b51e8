// The client of the language library wordhoard: message texts behind codes such as "QVSM065",
// the string resources of the forms, language names, the current language's code page, texts
// mapped into the current language and the conversion between GBK and Big5.
//
// Each call looks its entry point up in g_LibraryEntries (bridges/dllwrapper.h) when it runs,
// nothing cached, and holds a use of the library (WordhoardUse) until it returns, so the library
// is not unloaded under it; without the entry point (before the library is loaded, after it is
// unloaded) it throws TException "Get function address failed for " + name + " in WORDHOARD.". A buffer the
// library hands out is copied at once and given back through its FreeBuffer, on every road. A length the
// library reports is checked against what it handed out: a negative one, or one without a
// buffer, counts as a failure of the call.
//
// Besides the missing entry point, only LangGetCurrentCharset throws (on the library's failure);
// the text calls fall back: LangGetString and LangGetMappedString to the text given (or its Big5
// conversion), the others to the empty text or an empty QVIniPlus. No state of its own: any
// thread may call at any time. Texts are bytes in the code page at
// hand. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the language-database client belongs to QVBase only"
#endif

#include "core/qviniplus.h"
#include "platform/wintypes.h"

// The address of the entry point stored under "WORDHOARD" + name; it stays valid only while the
// library is not unloaded (the client's own calls hold a WordhoardUse instead).
platform::FARPROC LangProcAddress(const std::string& name);

// Starts the library for the application (Init with the name, or null and 0 for an empty one);
// returns Init's answer, which InitModule does not look at.
int InitLanguageLibrary(const std::string& appName);

// The current language's code page (-1 when the library sets none), which the system compares
// with platform::kCodePageGbk (Simplified Chinese), kCodePageBig5 (Traditional Chinese) and
// kCodePageUs (English). Throws "Get current charset failed." when the library fails.
int LangGetCurrentCharset();

// The name of the language of code page `language` in code page `codePage`; empty on failure.
std::string LangGetLanguageName(int language, int codePage);
// The current language's name in the current code page.
std::string LangGetLanguageName();

// The string resources of a form class: one section per control, each record with the keys
// "control", "property" and "content" (bridges/vclrecords.h). A failure, or no records, gives an
// empty QVIniPlus. The shorter forms take the current code page and the module "QVBase".
QVIniPlus LoadVclStrings(const std::string& module, int codePage, const std::string& form);
QVIniPlus LoadVclStrings(const std::string& module, const std::string& form);
QVIniPlus LoadVclStrings(const std::string& form);

// True when the text is a message code: exactly seven bytes, or longer with a blank as its
// eighth byte and the parameters after it.
bool IsMessageCode(const std::string& text);

// The text of a message code in the code page: the text is a code of exactly seven bytes, or
// longer with a blank as its eighth byte and the parameters after it; the whole text goes to
// the library. Any other text, a code the library has no text for or an empty answer gives the
// text back unchanged (the library is not asked for a text that is no code).
std::string LangGetString(const std::string& text, int codePage, bool flag);
std::string LangGetString(const std::string& text, bool flag);

// A GBK text in the language of the code page: unchanged on 936 (the library is not asked);
// without a mapping its Big5 conversion on 950 and the text itself on other code pages.
std::string LangGetMappedString(const std::string& text, int codePage);
std::string LangGetMappedString(const std::string& text);

// GBK to Big5 and back, the result as long as the text; empty on failure.
std::string LangGb2Big5(const std::string& text);
std::string LangBig52Gb(const std::string& text);
