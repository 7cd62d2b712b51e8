// SecureZeroMemory: clears memory that held a secret (a password, a PIN, a character typed into
// a secure field) so that the clearing stays even where nothing reads the memory afterwards,
// which a plain fill before a free or a destructor need not.
#pragma once

#include <string.h>

#include <cstddef>

namespace platform {

inline void SecureZeroMemory(void* memory, size_t size) { explicit_bzero(memory, size); }

}  // namespace platform
