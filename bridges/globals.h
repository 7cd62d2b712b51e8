// The process-wide wrappers of QVBase over the outside libraries: the one crypto wrapper and the
// one communication wrapper of the library.
//
// Both are null until the host's initialisation (InitModule) builds them over the module handles
// of bridges/basedlls.h, and null again after its teardown (ReleaseGlobals), which alone sets and
// deletes them, on the host's thread. Everything else only reads them: the log, the settings
// store, the system-information loader and the reference files reach the crypto wrapper through
// g_QVCrypt, the login steps both. Code that finds a pointer null does without the wrapper. The
// pointers are not exported: business modules build their own wrappers over the reported module
// handles. QVBase only.
#pragma once

#include "core/export.h"
#if QV_EDITION_V1
#error "the process-wide wrappers belong to QVBase only"
#endif

class TQVCrypt;
class TQVCom;

extern TQVCrypt* g_QVCrypt;
extern TQVCom* g_QVCom;
