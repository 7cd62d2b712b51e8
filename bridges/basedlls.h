// Loading of the cryptography library QVCrypt and the communication library QVCom from the
// installation's bin folder. Only their module handles are kept: in g_hQVCrypt and g_hQVCom, and
// in the shared store under "SYS:BASEDLL:QVCRYPT" and "SYS:BASEDLL:QVCOM" for the client's other
// modules. The wrappers bind the entry points over these handles themselves.
//
// Both libraries stay loaded for the life of the process; each call loads them again over the
// old handles. They are loaded from the absolute folder that InstallPath names only
// (bridges/installation.h: a missing, empty or relative InstallPath fails as a library that does
// not load). Runs on
// the host's thread inside InitModule, after the language library is loaded. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the outside-library loader belongs to QVBase only"
#endif

#include "platform/wintypes.h"

// The module handles of QVCrypt and QVCom: null until LoadBaseDlls sets them, never released.
// Written only by LoadBaseDlls.
extern const platform::HMODULE& g_hQVCrypt;
extern const platform::HMODULE& g_hQVCom;

// Reads InstallPath of the application, loads the store library when it is not loaded yet
// (InitStoreLibrary), then "bin\QVCrypt.dll" (its own dependencies found beside it) and
// "bin\QVCom.dll" from that folder, publishing each handle in the store as soon as it is loaded.
// Result true. Throws "Load QVCrypt.dll failed!" before QVCom is tried, "Load QVCom.dll failed!"
// (QVCrypt then stays loaded and published), and the store client's TException when the store
// cannot be loaded or written.
bool LoadBaseDlls(const std::string& appName);
