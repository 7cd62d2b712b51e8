// The process-wide wrappers of QVBase over the outside libraries: the one crypto wrapper and the
// one communication wrapper of the library.
//
// Both are null until the host's initialisation (InitModule) builds them over the module handles
// of bridges/basedlls.h, and null again after its teardown (ReleaseGlobals), which alone sets and
// deletes them, on the host's thread. Everything else only reads them: the log, the settings
// store, the system-information loader and the reference files reach the crypto wrapper through
// g_QVCrypt, the login steps both. The log, which never fails its caller, does without a null
// wrapper; the units whose work needs one take it through globals::Required, so that a call
// before the library was initialised throws "BAS0000 System has not been inited." instead of
// following a null pointer. The pointers are not exported: business modules build their own
// wrappers over the reported module handles. The pointers are QVBase's; QVBaseV1 keeps its
// objects per thread (sysinfo/threadobjects.h) and shares only the not-initialised rule below.
#pragma once

#include "edition/exception.h"
#include "edition/export.h"

#if !QV_EDITION_V1
class TQVCrypt;
class TQVCom;

extern TQVCrypt* g_QVCrypt;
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

}  // namespace globals
