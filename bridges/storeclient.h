// The client of the shared store tessera: the process-wide typed key/value store that the host,
// the business modules and this library share for the client's state (keys "SYS:" area ":"
// item, bridges/storekeys.h), and through which the client's modules send each other commands.
//
// Loading: InitStoreLibrary (application name) finds the store library in the installation
// ("bin\tessera.dll" after InstallPath, bridges/installation.h) and loads it once per process;
// LoadStoreLibrary loads the library configured so far. A library is only loaded from an
// absolute path; an installation without one (key, InstallPath absent, empty or relative) and a
// failed load throw TException "Load TESSERANew DLL failed!", a library missing a required entry point is
// released and throws "QVFR039", and a later call tries again. Once loaded, the store stays
// loaded until the process ends, its module handle stored under "SYS:BASEDLL:TESSERA".
//
// The wrappers pass each key, section, item or name as a NUL-terminated text and each value in
// the store's text forms (bridges/storetext.h), copy every buffer the store hands out and give
// it back at once. A store failure throws TException with the store's own text ("no such key"
// for a key that was never written), a store that ran out of memory std::bad_alloc (an unexpected
// failure of the library's own); so does any wrapper called before the store is loaded
// ("BAS0000 System TESSERA has not been inited."), except StoreInit, StoreIsReady,
// StoreHasString, StoreResetMap and SendSysCommand, which never throw. Nothing is cached here:
// a read sees what another module wrote a moment before. The wrappers may be called from
// several threads once the store is loaded; loading happens on one thread before any other use.
// QVBase only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the store client belongs to QVBase only"
#endif

#include "core/ini.h"
#include "core/iniplus.h"
#include "core/qvproperty.h"
#include "platform/wintypes.h"
#include "util/stlutil.h"

// The entry table of the loaded store library: its 92 entry-point slots, bound by ordinal when
// the table is built (ordinal 132 takes two slots; 5, 6 and 361 may be missing).
class TESSERA {
 public:
  static constexpr int kSlotCount = 92;

  // Binds the slots over the loaded module. When a required entry point is missing the module
  // is released and TException "QVFR039" thrown.
  explicit TESSERA(platform::HMODULE module);
  // Releases the store library when the table owns it.
  ~TESSERA();
  TESSERA(const TESSERA&) = delete;
  TESSERA& operator=(const TESSERA&) = delete;

  platform::HMODULE Module() const { return module; }
  // The entry point of the ordinal (one the table binds), null when the library lacks it.
  platform::FARPROC Entry(int ordinal) const;

  // Set by the loader once the table is built: destroying the table then frees the library.
  bool ownsLibrary = false;

 private:
  std::array<platform::FARPROC, kSlotCount> slots{};
  platform::HMODULE module = nullptr;
};

// Loading.

// The store's entry table, loading the library on the first call of the process (the
// application name of later calls is ignored and no registry is read).
TESSERA* InitStoreLibrary(const std::string& appName);
// The store's entry table, loading the library configured by InitStoreLibrary (without one:
// "tessera.dll", which as a relative name is refused); then StoreInit, and the module handle
// stored under "SYS:BASEDLL:TESSERA".
TESSERA* LoadStoreLibrary();
// Runs the store's initialisation (again); its answer is ignored.
void StoreInit();
// True when the store says it has been initialised.
bool StoreIsReady();
// The refusal of a call before the store is loaded or initialised.
inline constexpr char kStoreNotInited[] = "BAS0000 System TESSERA has not been inited.";

// Scalars.

bool StoreGetBool(const std::string& key);
void StoreSetBool(const std::string& key, bool value);
int32_t StoreGetInt(const std::string& key);
void StoreSetInt(const std::string& key, int32_t value);
void StoreSetLong(const std::string& key, int32_t value);
// The text with all its bytes, NUL bytes included.
std::string StoreGetString(const std::string& key);
void StoreSetString(const std::string& key, const std::string& text);
// True when the key holds a text; false also when the store cannot say.
bool StoreHasString(const std::string& key);
// A pointer-sized value (module handles, mappings).
void StoreSetPointer(const std::string& key, const void* value);

// Maps, lists and record lists.

STLUtil::StringMap StoreGetMap(const std::string& key);
// The map's items of one moment handed to item(name, value) one by one, in name order, without
// building the map (for a reader that wants a few of them each time, as the log does). The
// views last for the call only.
void StoreForEachMapItem(const std::string& key,
                         const std::function<void(std::string_view name, std::string_view value)>& item);
void StoreSetMap(const std::string& key, const STLUtil::StringMap& map);
// The item's value; empty when the map has no such item.
std::string StoreGetMapItem(const std::string& key, const std::string& item);
void StoreSetMapItem(const std::string& key, const std::string& item, const std::string& value);
// Empties the map; any failure is ignored.
void StoreResetMap(const std::string& key);
STLUtil::StringList StoreGetList(const std::string& key);
void StoreSetList(const std::string& key, const STLUtil::StringList& list);
void StoreSetTable(const std::string& key, const STLUtil::RecordList& records);

// INI areas: the store answers questions about their sections; an absent section or entry
// answers empty.

// Loads the area's text into ini (TIni::LoadFromStream).
void StoreGetIni(const std::string& key, TIni& ini);
void StoreSetIni(const std::string& key, const TIni& ini);
// The section's pairs: into a record (QVProperty::ParseString, which keeps the record as it was
// for an absent section), or into a map (cleared first).
void StoreGetIniSection(const QVString& key, const QVString& section, QVProperty& out);
void StoreGetIniSection(const std::string& key, const std::string& section, STLUtil::StringMap& out);
// The value of the section's first entry of that name.
std::string StoreGetIniValue(const std::string& key, const std::string& section, const std::string& name);
// The name of the section's first entry holding exactly the value.
std::string StoreGetIniKey(const std::string& key, const std::string& section, const std::string& value);
// The section's entry names in file order (an absent section gives one empty name).
void StoreGetIniChildren(const std::string& key, const std::string& section, STLUtil::StringList& out);

// Record (INI-plus) areas.

std::string StoreGetIniPlusText(const std::string& key);
// Loads the area's text into iniPlus (TIniPlus::LoadStream without re-escaping line breaks).
void StoreGetIniPlus(const std::string& key, TIniPlus& iniPlus);
void StoreSetIniPlusText(const std::string& key, const std::string& text);
void StoreSetIniPlus(const std::string& key, const TIniPlus& iniPlus);
// The section's records into out (cleared first).
void StoreGetRecords(const std::string& key, const std::string& section, STLUtil::RecordList& out);

// Commands.

// Sends the request to the command of the module. 0: success, reply set when the module
// answered one (else left as it was). Otherwise the store's non-zero result, with error set to
// its text and reply left as it was. Never throws; without a loaded store, or one without a
// command entry, the result is -1 with a text saying so.
int32_t SendSysCommand(const std::string& module, const std::string& command, const std::string& request,
                       std::string& reply, std::string& error);

// Tests only: forgets the loaded store (freeing its library) and the configured path, so that
// the next call loads again.
void ResetStoreLibraryForTests();
// Forgets the entry table at the library's unload; the store library stays loaded for the
// process, since other modules hold its handle (kept in the store itself).
void ReleaseStoreTable();
