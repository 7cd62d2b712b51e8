// Handles of the objects the platform hands out as HANDLE (events, file mappings), closed with
// CloseHandle.
#pragma once

#include <memory>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});

// Closes a handle; the object goes when its last user lets go. FALSE with
// ERROR_INVALID_HANDLE for a handle that is not open.
QV_SYSTEM_API BOOL CloseHandle(HANDLE handle);

namespace detail {

// An object behind a handle.
class HandleObject {
 public:
  virtual ~HandleObject() = default;
};

// Registers an object and returns its new handle (never reused within the process).
HANDLE AddHandle(std::shared_ptr<HandleObject> object);
// The object behind an open handle, or null.
std::shared_ptr<HandleObject> FindHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> FindHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindHandle(handle));
}

}  // namespace detail

}  // namespace platform
