// Loading of the language library wordhoard: its 19 entry points resolved by name once, and
// kept in a process-wide map from which the language-database client (bridges/langclient.h)
// takes them.
//
// The library is "Bin\wordhoard.dll" in the installation folder that the registry names
// (InstallPath, bridges/installation.h). It is loaded from that absolute folder only: a missing,
// empty or relative InstallPath is refused, never looked for in the working folder. A '\' is put
// between InstallPath and "Bin\" when InstallPath does not end with a separator.
//
// State: after a successful load g_LibraryEntries holds the 19 entry points under "WORDHOARD" +
// name and g_LibraryHandles the module handle under "WORDHOARD"; otherwise both are empty.
// Loading and unloading run on the host's thread with no lock (InitModule, ReleaseGlobals);
// other threads only read the entries while the library is loaded. Every failure is a
// TException with one of the texts below. QVBase only.
#pragma once

#include <map>
#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the language library loader belongs to QVBase only"
#endif

#include "outside/wordhoard/wordhoard.h"
#include "platform/wintypes.h"

// Maps from a text key (compared bytewise) to a module handle and to an entry point's address.
using LibraryHandleMap = std::map<std::string, platform::HMODULE>;
using LibraryEntryMap = std::map<std::string, platform::FARPROC>;

// The loaded language library: at most one entry, "WORDHOARD". Written only by this unit.
extern const LibraryHandleMap& g_LibraryHandles;
// Its entry points: "WORDHOARD" + name, all 19 of kWordhoardEntryNames or none. Written only by
// this unit.
extern const LibraryEntryMap& g_LibraryEntries;

// The prefix of both maps' keys, and the entry points of the language library in the order in
// which they are resolved (the library's table, outside/wordhoard/wordhoard.h); all are required.
inline constexpr char kWordhoardKey[] = "WORDHOARD";
inline constexpr const char* kWordhoardEntryNames[] = {WORDHOARD_ENTRY_NAMES};

class TDLLWrapper {
 public:
  // Empties both maps (releasing nothing: the caller has unloaded before), reads InstallPath of
  // the application and resolves "Bin\wordhoard.dll" there. Result 0. Throws:
  //   "appName is NULL at TDLLWrapper::LoadDLLs."            appName null (maps untouched)
  //   "can't read registry at TDLLWrapper::LoadDLLs.app:" + appName   the key does not open
  //   "registry is not valid at TDLLWrapper::LoadDLLs."      InstallPath absent, empty or relative
  // and what ResolveWordhoardFunctions throws.
  static int LoadDLLs(const char* appName);
};

// Loads the library at the path and stores its 19 entry points, then its handle. Result 0.
// Throws "Load library for WORDHOARD failed." when it does not load (maps stay empty), and
// "Get procaddress failed for: " + name + " in WORDHOARD." for the first entry point missing,
// after emptying the maps and releasing the library.
int ResolveWordhoardFunctions(const char* path);

// Releases every library of g_LibraryHandles in key order and empties both maps. Result 0;
// never throws; with empty maps it does nothing.
int UnloadWordhoard();
