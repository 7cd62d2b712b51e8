#include "outside/standin/librarystate.h"

#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define QV_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QV_LEAK_CHECKER 1
#endif
#endif
#ifdef QV_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace standin {

namespace {

constinit std::mutex listMutex;
constinit internal::Enlisted* newest = nullptr;

// The library's unload (the program's end when the kit is linked into one): a destructor
// function runs from the library's own finalisation, registered nowhere else.
__attribute__((destructor)) void DestroyStates() {
  internal::Enlisted* state = nullptr;
  {
    std::lock_guard<std::mutex> lock(listMutex);
    state = std::exchange(newest, nullptr);
  }
  while (state != nullptr) {
    internal::Enlisted* next = state->next;
    state->destroy(*state);
    state = next;
  }
}

}  // namespace

void internal::LeaveToTheEnd([[maybe_unused]] const void* object) {
#ifdef QV_LEAK_CHECKER
  if (object != nullptr) __lsan_ignore_object(object);
#endif
}

void internal::Enlist(Enlisted& state) {
  std::lock_guard<std::mutex> lock(listMutex);
  state.next = newest;
  newest = &state;
}

}  // namespace standin

#undef QV_LEAK_CHECKER
