// The Unicode text of a UTF-8 literal, the form the view tests write their expected texts in.
#pragma once

#include <QString>

namespace viewtest {

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace viewtest
