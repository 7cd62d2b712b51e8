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
// Loading and unloading (InitModule, ReleaseGlobals) change them holding the library's lock
// alone; a caller of the library holds it shared for as long as it uses the library
// (WordhoardUse), from looking an entry point up to giving back what the library handed out, so
// no thread calls into the library while it is unloaded or replaced: the unload waits for the
// uses to end, and a use that begins after it finds no entry points. Every failure is a
// TException with one of the texts below. QVBase only.
#pragma once

#include <map>
#include <shared_mutex>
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

// A use of the language library: while it lasts the library is neither unloaded nor replaced.
// The uses of one thread must not nest (the client's calls each take one of their own).
class WordhoardUse {
 public:
  WordhoardUse();
  WordhoardUse(const WordhoardUse&) = delete;
  WordhoardUse& operator=(const WordhoardUse&) = delete;

  // The entry point stored under "WORDHOARD" + name; null when the library is not loaded.
  platform::FARPROC Entry(const std::string& name) const;

 private:
  std::shared_lock<std::shared_mutex> lock_;
};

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
