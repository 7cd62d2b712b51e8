// Msgpool: the texts that the library's own controls show (input-check messages, list-view
// menu captions and range errors, rich-edit markup errors, print labels), by a short key and a
// language, without asking the language database.
//
// Languages are TLanguageType values: 0 English (ASCII), 1 Simplified Chinese, 2 Traditional
// Chinese. Simplified texts are GBK bytes and Traditional texts Big5 bytes whatever the
// system's code page; callers hand them on unchanged. The tables are filled at the first
// lookup and never change afterwards. Called on the thread that runs the windows only (no
// lock). Not exported.
//
// Lookup (GetUiText): the table of the language; Traditional falls back to English for a key
// it has no text for (the rich-edit keys "red01" to "red06"); any other language chooses the
// empty text; when the choice is empty, the key itself comes back.
// The earlier edition holds "ed01" to "ed18", "lv01" to "lv03" and "red01" to "red06" in
// English and Simplified only, gives the empty text for a key it does not hold, and
// "unknown message code:" followed by the key for a language other than 0 and 1.
#pragma once

#include <string>

#include "edition/export.h"

namespace Msgpool {

// The key's text in the language, as stored (leading and trailing blanks included). Never
// fails.
std::string GetUiText(const std::string& key, int language);

// Stores every text under its key in the table of its language; GetUiText calls it once.
void FillUiTexts();

}  // namespace Msgpool
