// The parameter and result lists of the C calls: items KEY=VALUE separated by " ;", read and
// written by the utility library's list form (STLUtil::ParseString, STLUtil::ToString). QVBase
// only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the host API belongs to QVBase only"
#endif

#include "util/stlutil.h"

namespace hostparams {

inline constexpr char kSeparator[] = " ;";

// The items of a parameter list; null reads as the empty list.
STLUtil::StringMap Parse(const char* params);
// The value of a key; empty when absent.
std::string Value(const STLUtil::StringMap& params, const std::string& key);
// The result list: keys in byte order, no separator after the last item.
std::string ResultList(const STLUtil::StringMap& items);

}  // namespace hostparams
