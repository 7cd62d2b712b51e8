// The container family's shared constants, one object each in the library: built when it is
// loaded, destroyed when it is unloaded. Not among the units the stand-ins link.
#include <string>

#include "core/qvproperty.h"
#include "text/recordtext.h"
#include "util/linebreak.h"

const std::string g_FieldSeparator = recordtext::kFieldSeparator;
const std::string g_LineSeparator = recordtext::kLineSeparator;
const std::string g_EmptyText;
const QVString g_CrToken{linebreak::kCrToken};
const QVString g_LfToken{linebreak::kLfToken};
