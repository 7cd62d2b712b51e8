// State a stand-in keeps while its library is loaded: made at its first use, destroyed by the
// library's own unload (a program that links the kit: when it ends), with no exit handler.
//
// A static object with a destructor registers one (__cxa_atexit) each time the library is
// loaded, and the C library keeps the process's list of them: a host that loads and frees the
// library at every session would grow that list without end. The holder is trivially
// destructible and constant-initialised, so a static holder registers nothing:
//
//   qvcom::Bank& TheBank() {
//     constinit static standin::LibraryState<qvcom::Bank> bank;
//     return bank.Get([] { return qvcom::Bank(standin::InstallationFolder()); });
//   }
//
// The unload destroys the states newest first. A holder given a test asks it first: false
// leaves the object to the process's end (a state of libcrypto's objects once libcrypto has been
// cleaned up by its exit handler, which comes before the unloads of the process's end); a leak
// checker is told so, since the library that held it may be gone before the check.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <type_traits>

namespace standin {

namespace internal {

// A state's place in the list the unload walks.
struct Enlisted {
  void (*destroy)(Enlisted&);
  Enlisted* next = nullptr;
};

// Adds the state to those the unload destroys.
void Enlist(Enlisted& state);
// Leaves an object to the process's end, on purpose.
void LeaveToTheEnd(const void* object);

}  // namespace internal

template <class T>
class LibraryState : private internal::Enlisted {
 public:
  constexpr LibraryState() : Enlisted{&LibraryState::Destroy} {}
  // mayDestroy: asked at the unload; false leaves the object in place.
  constexpr explicit LibraryState(bool (*mayDestroy)())
      : Enlisted{&LibraryState::Destroy}, mayDestroy_(mayDestroy) {}
  LibraryState(const LibraryState&) = delete;
  LibraryState& operator=(const LibraryState&) = delete;

  // The object; a call that finds none makes it from make(), which returns a T. Safe for any
  // thread. A failing make() leaves none.
  template <class Make>
  T& Get(Make make) {
    if (T* object = object_.load(std::memory_order_acquire)) return *object;
    std::lock_guard<std::mutex> lock(mutex_);
    if (T* object = object_.load(std::memory_order_relaxed)) return *object;
    T* object = new T(make());
    internal::Enlist(*this);
    object_.store(object, std::memory_order_release);
    return *object;
  }
  T& Get() {
    return Get([] { return T(); });
  }

 private:
  static void Destroy(Enlisted& state) {
    auto& self = static_cast<LibraryState&>(state);
    if (self.mayDestroy_ != nullptr && !self.mayDestroy_()) {
      internal::LeaveToTheEnd(self.object_.load(std::memory_order_acquire));
      return;
    }
    delete self.object_.exchange(nullptr, std::memory_order_acq_rel);
  }

  bool (*const mayDestroy_)() = nullptr;
  std::mutex mutex_;
  std::atomic<T*> object_{nullptr};
};

// What makes a static holder register no exit handler.
static_assert(std::is_trivially_destructible_v<LibraryState<std::string>>);

}  // namespace standin
