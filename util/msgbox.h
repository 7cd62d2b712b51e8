// Message boxes and the system's texts for the last error.
#pragma once

#include <string>

#include "core/export.h"

#if QV_EDITION_V1
// prefix + a full-width colon (GBK A3 BA) + the system's text for the calling thread's last
// error, as the system gives it (with its closing CR LF); only the prefix and the colon when
// the code has no text.
QV_V1_API std::string GetLastErrMsg(const std::string& prefix);
#endif
