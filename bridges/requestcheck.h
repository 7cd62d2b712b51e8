// The check that a request text may travel to the bank's servers: the communication wrapper runs
// it on every transaction body before it hands the body to the communication library, and
// refuses the request when it fails.
//
// A request text is fields "key=value" separated by " ;" or line breaks (CR, LF). When a byte
// that may not travel is found (FindIllegalChar, core/textcheck.h) and the log flag is set, one
// error line goes to the log (bridges/logfile.h): "发现非法字符:" (GBK bytes), then the key of
// the field that holds the byte, the byte's offset in the text and its value in hexadecimal:
//   发现非法字符:field "B" offset 5 byte 0x01
// The field's value is never logged (passwords and PINs pass through here). The key is the
// field's bytes before its first '=' when that comes before the byte, else empty. Written with
// LogErrorAt and the context, or LogError when the context is empty. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the request-text check belongs to QVBase only"
#endif

// True when the text holds a byte that may not travel. The text is not changed; nothing throws,
// and a log that cannot be written changes nothing.
bool CheckRequestText(const std::string& text, bool log, const std::string& context) noexcept;
