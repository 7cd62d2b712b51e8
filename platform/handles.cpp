#include "platform/handles.h"

#include <map>
#include <mutex>

#include "platform/lasterror.h"

namespace platform {

namespace {

struct HandleTable {
  std::mutex mutex;
  std::map<uintptr_t, std::shared_ptr<detail::HandleObject>> objects;
  uintptr_t next = 0x71000;
};

// Never destroyed: a thread, or a library's teardown run at the process's end, may still wait on
// or close its handles after the static objects are gone.
HandleTable& TheHandleTable() {
  static HandleTable* const table = new HandleTable;
  return *table;
}

}  // namespace

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<detail::HandleObject> object;  // destroyed after the lock is released
  HandleTable& table = TheHandleTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
  if (it == table.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object = std::move(it->second);
  table.objects.erase(it);
  return TRUE;
}

namespace detail {

HANDLE AddHandle(std::shared_ptr<HandleObject> object) {
  HandleTable& table = TheHandleTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  const uintptr_t value = table.next;
  table.next += 4;
  table.objects[value] = std::move(object);
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<HandleObject> FindHandle(HANDLE handle) {
  HandleTable& table = TheHandleTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == table.objects.end() ? nullptr : it->second;
}

}  // namespace detail

}  // namespace platform
