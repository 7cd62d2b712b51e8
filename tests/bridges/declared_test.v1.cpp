// The wrappers of the outside libraries as QVBaseV1 holds them where they differ from QVBase's.
#include <string>
#include <type_traits>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"

// TQVCom also loads QVCom itself, from the application's installation.
static_assert(std::is_constructible_v<TQVCom, const std::string&>);

// TQVCrypt is built over a handle alone, over a handle and the application name, or over the
// application name alone (loading QVCrypt itself).
static_assert(std::is_constructible_v<TQVCrypt, void*>);
static_assert(std::is_constructible_v<TQVCrypt, const std::string&>);
