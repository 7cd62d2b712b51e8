// The process-wide wrappers of QVBase over the outside libraries: the one crypto wrapper and the
// one communication wrapper of the library.
//
// Both are null until the host's initialisation (InitModule) builds them over the module handles
// of bridges/basedlls.h, and null again after its teardown (ReleaseGlobals), which alone sets and
// deletes them; the host API's calls read them under the guard that InitModule holds alone
// (session/objectsguard.h). Everything else only reads them: the log, the settings
// store, the system-information loader and the reference files reach the crypto wrapper through
// g_QVCrypt, the login steps both. The log, which never fails its caller, does without a null
// wrapper; the units whose work needs one take it through globals::Required, so that a call
// before the library was initialised throws "BAS0000 System has not been inited." instead of
// following a null pointer. The pointers are not exported: business modules build their own
// wrappers over the reported module handles. The pointers are QVBase's; QVBaseV1 keeps its
// objects per thread (sysinfo/threadobjects.h) and shares only the not-initialised rule below.
//
// The keep-alive thread logs while a teardown on the host's thread may clear g_QVCrypt, so that
// pointer is read and written atomically (globals::AtomicPointer); a reader takes it once into
// a plain pointer and uses that.
#pragma once

#include <atomic>

#include "edition/exception.h"
#include "edition/export.h"

namespace globals {

// A process-wide pointer that one thread sets while others read it: it is assigned and read as
// the plain pointer it holds, each time atomically.
template <class T>
class AtomicPointer {
 public:
  constexpr AtomicPointer() = default;
  AtomicPointer(const AtomicPointer&) = delete;
  AtomicPointer& operator=(const AtomicPointer&) = delete;

  AtomicPointer& operator=(T* object) noexcept {
    pointer_.store(object, std::memory_order_release);
    return *this;
  }
  operator T*() const noexcept { return pointer_.load(std::memory_order_acquire); }
  T* operator->() const noexcept { return *this; }

 private:
  std::atomic<T*> pointer_{nullptr};
};

}  // namespace globals

#if !QV_EDITION_V1
class TQVCrypt;
class TQVCom;

extern globals::AtomicPointer<TQVCrypt> g_QVCrypt;
extern TQVCom* g_QVCom;
#endif

namespace globals {

// The text of a call made before the library's objects exist.
inline constexpr char kNotInited[] = "BAS0000 System has not been inited.";

// The object a pointer of the library's objects holds; TException kNotInited when it is null.
template <class T>
T& Required(T* object) {
  if (object == nullptr) throw TException(kNotInited);
  return *object;
}
template <class T>
T& Required(const AtomicPointer<T>& object) {
  return Required(static_cast<T*>(object));
}

}  // namespace globals
