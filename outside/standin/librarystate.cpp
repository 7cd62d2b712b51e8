#include "outside/standin/librarystate.h"

#include <utility>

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

void internal::Enlist(Enlisted& state) {
  std::lock_guard<std::mutex> lock(listMutex);
  state.next = newest;
  newest = &state;
}

}  // namespace standin
