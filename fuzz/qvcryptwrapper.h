// The earlier edition's crypto wrapper over the QVCrypt stand-in (QVCRYPT_LIBRARY), made at the
// first use and kept for the run: what the fuzz targets over the wrapper's text readers use.
#pragma once

#include <cstdlib>

#include "bridges/qvcrypt.h"
#include "edition/export.h"
#include "platform/module.h"

#if !QV_EDITION_V1
#error "the fuzz targets' crypto wrapper binds as the earlier edition's does"
#endif

namespace fuzzcrypt {

inline TQVCrypt& Wrapper() {
  static TQVCrypt* crypt = [] {
    platform::HMODULE module = platform::LoadLibrary(QVCRYPT_LIBRARY);
    if (module == nullptr) std::abort();
    return new TQVCrypt(module);
  }();
  return *crypt;
}

}  // namespace fuzzcrypt
