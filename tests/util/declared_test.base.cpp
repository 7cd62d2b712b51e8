// The utility library's names that only QVBase holds, with the types and signatures its units
// are written against.
#include <cstdint>
#include <string>
#include <type_traits>

#include "util/linebreak.h"
#include "util/sysdatetime.h"

// TSysDateTime's offset, copied into and out of the shared store: signed 64-bit milliseconds.
static_assert(std::is_same_v<decltype(&TSysDateTime::SetOffset), void (TSysDateTime::*)(int64_t)>);
static_assert(std::is_same_v<decltype(&TSysDateTime::GetOffset), int64_t (TSysDateTime::*)() const>);

// The line-break conversion with a token for CR LF and a lone CR and one for a lone LF.
static_assert(std::is_same_v<decltype(&ConvertReturnToCode),
                             std::string (*)(const std::string&, const std::string&, const std::string&)>);
