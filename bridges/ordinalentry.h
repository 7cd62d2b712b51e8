// OrdinalEntry: one entry point of an outside library, bound by ordinal (GetProcAddress with
// MAKEINTRESOURCE) and called like the function it holds. The wrappers of QVCrypt and QVCom keep
// their entry points as public members of this type, which the login steps and dialogs call
// directly; `Signature` is the C prototype both sides of the library boundary agree on.
#pragma once

#include "platform/wintypes.h"

template <class Fn>
class OrdinalEntry;
template <class R, class... Args>
class OrdinalEntry<R(Args...)> {
 public:
  using Signature = R(Args...);
  R operator()(Args... args) const { return reinterpret_cast<Signature*>(proc)(args...); }
  // False while unbound.
  explicit operator bool() const { return proc != nullptr; }

  platform::FARPROC proc = nullptr;
};
