/*
 * Loads the shared store library, binds its entry points by ordinal into a table published through
 * an atomic pointer, and wraps each entry point as a typed call. The ordinal table macro drives
 * both the slot list and each ordinal's function type, so EntryOf refuses a call spelled with a
 * different type. InitStoreLibrary resolves the file, then LoadStoreLibrary loads it, publishes
 * the table, runs the store's init and records the module under a store key. Calls made before a
 * table is published either throw kStoreNotInited, do nothing, return false, or return -1.
 * ReleaseStoreTable unpublishes the table but leaves the library loaded.
 */
#include "bridges/storeclient.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

#include "bridges/installation.h"
#include "outside/tessera/ordinals.h"
#include "bridges/resultbuffer.h"
#include "bridges/storetext.h"
#include "edition/exception.h"
#include "platform/module.h"
#include "bridges/storekeys.h"

namespace {

constexpr char kStoreLoadFailed[] = "Load TESSERANew DLL failed!";
constexpr char kEntryMissing[] = "QVFR039";
constexpr char kNoCommandEntry[] = "TESSERA has no command entry.";
constexpr char kBadBuffer[] = "TESSERA handed out an invalid buffer.";
constexpr char kTooLong[] = "Text too long for TESSERA.";
constexpr char kLibraryName[] = "tessera.dll";

// One row of the store's ordinal table (outside/tessera/ordinals.h).
struct EntryRow {
  int ordinal;
  bool required;
};
// Each table entry becomes an EntryRow; its use column, pasted onto TESSERA_USE_, turns "required"
// into true and "optional" into false.
#define STORE_ROW(n, name, use, result, params) EntryRow{n, TESSERA_USE_##use},
#define TESSERA_USE_required true
#define TESSERA_USE_optional false
constexpr EntryRow kEntryRows[] = {TESSERA_ENTRY_POINTS(STORE_ROW)};
#undef STORE_ROW
#undef TESSERA_USE_required
#undef TESSERA_USE_optional

// The type of the entry point of each ordinal, as the table gives it.
template <int Ordinal>
struct EntryType;
// Each table entry gives EntryType<n> a pointer type built from its result and parameter columns.
// An ordinal outside the table has no EntryType, so EntryOf with the default type does not compile
// for it.
#define STORE_ENTRY_TYPE(n, name, use, result, params) \
  template <>                                          \
  struct EntryType<n> {                                \
    using Fn = result(*) params;                       \
  };
TESSERA_ENTRY_POINTS(STORE_ENTRY_TYPE)
#undef STORE_ENTRY_TYPE

// The ordinal bound into each slot: the table's in its order, ordinal 132 in two neighbouring
// slots.
constexpr std::array<int, TESSERA::kSlotCount> SlotOrdinals() {
  // There must be exactly one more slot than rows; the extra slot is the second copy of ordinal
  // 132.
  static_assert(std::size(kEntryRows) + 1 == TESSERA::kSlotCount);
  std::array<int, TESSERA::kSlotCount> ordinals{};
  size_t slot = 0;
  for (const EntryRow& row : kEntryRows) {
    ordinals[slot++] = row.ordinal;
    if (row.ordinal == 132) ordinals[slot++] = row.ordinal;
  }
  return ordinals;
}
constexpr std::array<int, TESSERA::kSlotCount> kSlotOrdinals = SlotOrdinals();

constexpr int kLastOrdinal = TESSERA_LAST_ORDINAL;
// The first slot of each ordinal, -1 for an ordinal the table does not bind.
constexpr std::array<int, kLastOrdinal + 1> SlotIndexes() {
  std::array<int, kLastOrdinal + 1> indexes{};
  for (int& index : indexes) index = -1;
  // Walking from the last slot to the first lets the lower slot win. If ordinal 132 sat in slots
  // 10 and 11, indexes[132] would end as 10. Every ordinal in the table must be at most
  // kLastOrdinal to index this array.
  for (int slot = TESSERA::kSlotCount - 1; slot >= 0; --slot) indexes[kSlotOrdinals[slot]] = slot;
  return indexes;
}
constexpr std::array<int, kLastOrdinal + 1> kSlotIndexes = SlotIndexes();

// A library may lack the entry points the table marks optional.
constexpr bool Optional(int ordinal) {
  // An ordinal absent from the table counts as required.
  for (const EntryRow& row : kEntryRows) {
    if (row.ordinal == ordinal) return !row.required;
  }
  return false;
}

// Stored with release only after every slot is bound, and read with acquire, so a reader that sees
// the pointer also sees the filled slots.
std::atomic<TESSERA*> g_Tessera{nullptr};
// The full file name of the store library, set by InitStoreLibrary.
std::string g_StorePath;

// The store's failure raises its text; memory that ran out in the store is the library's own
// unexpected failure.
void ThrowOnFailure(int32_t result, const outsidebuffers::StoreError& err) {
  // Only these two results are failures; any other result is taken as success.
  if (result == TESSERA_SHORTAGE) throw std::bad_alloc();
  if (result == TESSERA_FAILED) throw TException(err.Text());
}

const TESSERA& StoreTable() {
  const TESSERA* table = g_Tessera.load(std::memory_order_acquire);
  if (table == nullptr) throw TException(kStoreNotInited);
  return *table;
}

// The entry point of the ordinal, called as Fn, which must be the table's type of it.
template <int Ordinal, class Fn = typename EntryType<Ordinal>::Fn>
Fn EntryOf(const TESSERA& table) {
  // The call sites that spell Fn out themselves are checked here against the table's type for that
  // ordinal. Entry gives nullptr for an unbound ordinal, and the cast keeps it null.
  static_assert(std::is_same_v<Fn, typename EntryType<Ordinal>::Fn>, "not the store's type of the entry point");
  return reinterpret_cast<Fn>(table.Entry(Ordinal));
}

// Maps every argument type to const char*, so a pack of n texts expands to n C-string parameters.
template <class>
using CText = const char*;

using GiveBackFn = void (*)(void*);

int32_t StoreLength(const std::string& text) {
  // The length crosses to the store as int32_t, so a longer text is refused rather than truncated.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw TException(kTooLong);
  return static_cast<int32_t>(text.size());
}

// Copies the n bytes of a buffer the store handed out, and gives the buffer back.
std::string TakeBuffer(const TESSERA& table, char* p, int32_t n) {
  // A null buffer is accepted only with length zero and reads as empty.
  if (p == nullptr) {
    if (n != 0) throw TException(kBadBuffer);
    return std::string();
  }
  // The guard is set up before the length check, so ordinal 3 gives the buffer back even when a
  // negative length throws.
  std::unique_ptr<char, GiveBackFn> buffer(p, EntryOf<3, GiveBackFn>(table));
  if (n < 0) throw TException(kBadBuffer);
  return std::string(p, static_cast<size_t>(n));
}

// A read: the texts, then the store's buffer and its length, then the error buffer.
template <int Ordinal, class... Texts>
std::string ReadText(const Texts&... texts) {
  const TESSERA& table = StoreTable();
  using Fn = int32_t (*)(CText<Texts>..., char**, int32_t*, char*);
  char* p = nullptr;
  int32_t n = 0;
  outsidebuffers::StoreError err;
  ThrowOnFailure(EntryOf<Ordinal, Fn>(table)(texts.c_str()..., &p, &n, err.data()), err);
  return TakeBuffer(table, p, n);
}

// A write: the names, then the text and its length, then the error buffer.
template <int Ordinal, class... Names>
void WriteText(const std::string& text, const Names&... names) {
  const TESSERA& table = StoreTable();
  using Fn = int32_t (*)(CText<Names>..., const char*, int32_t, char*);
  outsidebuffers::StoreError err;
  ThrowOnFailure(EntryOf<Ordinal, Fn>(table)(names.c_str()..., text.data(), StoreLength(text), err.data()),
                 err);
}

// The value starts zeroed and is returned only when the call did not throw.
template <int Ordinal, class T>
T ReadScalar(const std::string& key) {
  const TESSERA& table = StoreTable();
  using Fn = int32_t (*)(const char*, T*, char*);
  T value{};
  outsidebuffers::StoreError err;
  ThrowOnFailure(EntryOf<Ordinal, Fn>(table)(key.c_str(), &value, err.data()), err);
  return value;
}

template <int Ordinal, class T>
void WriteScalar(const std::string& key, T value) {
  const TESSERA& table = StoreTable();
  using Fn = int32_t (*)(const char*, T, char*);
  outsidebuffers::StoreError err;
  ThrowOnFailure(EntryOf<Ordinal, Fn>(table)(key.c_str(), value, err.data()), err);
}

}  // namespace

// All slots are bound before any is checked. When a required slot is missing, the module is freed
// here because a constructor that throws never runs the destructor.
TESSERA::TESSERA(platform::HMODULE module) : module(module) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    slots[slot] = platform::GetProcAddress(module, platform::MAKEINTRESOURCE(kSlotOrdinals[slot]));
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (slots[slot] == nullptr && !Optional(kSlotOrdinals[slot])) {
      platform::FreeLibrary(module);
      throw TException(kEntryMissing);
    }
  }
}

// ownsLibrary decides whether the module is freed. LoadStoreLibrary sets it after construction,
// and ReleaseStoreTable clears it before deleting.
TESSERA::~TESSERA() {
  if (ownsLibrary) platform::FreeLibrary(module);
}

platform::FARPROC TESSERA::Entry(int ordinal) const {
  // Out of range or unbound ordinals give nullptr; ordinal 132 resolves to the first of its two
  // slots.
  if (ordinal < 0 || ordinal > kLastOrdinal || kSlotIndexes[ordinal] < 0) return nullptr;
  return slots[kSlotIndexes[ordinal]];
}

TESSERA* InitStoreLibrary(const std::string& appName) {
  // Once a table is published, appName is ignored and the path is not resolved again.
  if (TESSERA* table = g_Tessera.load(std::memory_order_acquire)) return table;
  g_StorePath = installation::InstalledFile(appName, installation::kTesseraFile,
                                            {kStoreLoadFailed, kStoreLoadFailed, kStoreLoadFailed});
  return LoadStoreLibrary();
}

TESSERA* LoadStoreLibrary() {
  if (TESSERA* table = g_Tessera.load(std::memory_order_acquire)) return table;
  // The resolved path is used only when it contains "tessera.dll" (a case-sensitive find);
  // otherwise the bare name is loaded through the system's search.
  const bool configured = g_StorePath.find(kLibraryName) != std::string::npos;
  platform::HMODULE module = platform::LoadLibrary(configured ? g_StorePath.c_str() : kLibraryName);
  if (module == nullptr) throw TException(kStoreLoadFailed);
  // A missing required entry point throws from the constructor, and the module has already been
  // freed there.
  auto table = std::make_unique<TESSERA>(module);
  table->ownsLibrary = true;
  TESSERA* published = table.release();
  // Publishing comes before StoreInit and StoreSetPointer because both reach the store through the
  // published table. A throw from StoreSetPointer leaves the table published.
  g_Tessera.store(published, std::memory_order_release);
  StoreInit();
  StoreSetPointer(storekeys::kBaseDllTessera, module);
  return published;
}

void StoreInit() {
  const TESSERA* table = g_Tessera.load(std::memory_order_acquire);
  // The init entry point's result is not checked.
  if (table != nullptr) EntryOf<1, int32_t (*)()> (*table)();
}

bool StoreIsReady() {
  const TESSERA* table = g_Tessera.load(std::memory_order_acquire);
  return table != nullptr && EntryOf<7, bool (*)()>(*table)();
}

// The flag crosses as a byte; any nonzero byte reads as true.
bool StoreGetBool(const std::string& key) { return ReadScalar<110, uint8_t>(key) != 0; }

void StoreSetBool(const std::string& key, bool value) { WriteScalar<111, uint8_t>(key, value ? 1 : 0); }

int32_t StoreGetInt(const std::string& key) { return ReadScalar<120, int32_t>(key); }

void StoreSetInt(const std::string& key, int32_t value) { WriteScalar<121, int32_t>(key, value); }

void StoreSetLong(const std::string& key, int32_t value) { WriteScalar<131, int32_t>(key, value); }

std::string StoreGetString(const std::string& key) { return ReadText<160>(key); }

void StoreSetString(const std::string& key, const std::string& text) { WriteText<161>(text, key); }

// Gives false instead of throwing when no table is published.
bool StoreHasString(const std::string& key) {
  const TESSERA* table = g_Tessera.load(std::memory_order_acquire);
  return table != nullptr && EntryOf<162, bool (*)(const char*)>(*table)(key.c_str());
}

void StoreSetPointer(const std::string& key, const void* value) {
  WriteScalar<171, void*>(key, const_cast<void*>(value));
}

STLUtil::StringMap StoreGetMap(const std::string& key) {
  STLUtil::StringMap map;
  // The whole map crosses as one text from ordinal 200 and is parsed by storetext.
  storetext::ReadMap(ReadText<200>(key), map);
  return map;
}

void StoreForEachMapItem(const std::string& key,
                         const std::function<void(std::string_view name, std::string_view value)>& item) {
  storetext::ForEachMapItem(ReadText<200>(key), item);
}

void StoreSetMap(const std::string& key, const STLUtil::StringMap& map) {
  WriteText<201>(storetext::MapText(map), key);
}

std::string StoreGetMapItem(const std::string& key, const std::string& item) {
  return ReadText<204>(key, item);
}

void StoreSetMapItem(const std::string& key, const std::string& item, const std::string& value) {
  WriteText<205>(value, key, item);
}

void StoreResetMap(const std::string& key) {
  const TESSERA* table = g_Tessera.load(std::memory_order_acquire);
  // Does nothing without a table, and the store's result is not checked.
  if (table != nullptr) EntryOf<206, int32_t (*)(const char*)> (*table)(key.c_str());
}

STLUtil::StringList StoreGetList(const std::string& key) {
  STLUtil::StringList list;
  storetext::ReadList(ReadText<210>(key), list);
  return list;
}

void StoreSetList(const std::string& key, const STLUtil::StringList& list) {
  WriteText<211>(storetext::ListText(list), key);
}

void StoreSetTable(const std::string& key, const STLUtil::RecordList& records) {
  WriteText<221>(storetext::RecordListText(records), key);
}

void StoreGetIni(const std::string& key, TIni& ini) { ini.LoadFromStream(ReadText<300>(key)); }

void StoreSetIni(const std::string& key, const TIni& ini) { WriteText<301>(ini.ToString(), key); }

void StoreGetIniSection(const QVString& key, const QVString& section, QVProperty& out) {
  storetext::ReadSection(ReadText<306>(key, section), out);
}

void StoreGetIniSection(const std::string& key, const std::string& section, STLUtil::StringMap& out) {
  storetext::ReadMap(ReadText<306>(key, section), out);
}

std::string StoreGetIniValue(const std::string& key, const std::string& section, const std::string& name) {
  return ReadText<308>(key, section, name);
}

std::string StoreGetIniKey(const std::string& key, const std::string& section, const std::string& value) {
  return ReadText<309>(key, section, value);
}

void StoreGetIniChildren(const std::string& key, const std::string& section, STLUtil::StringList& out) {
  storetext::ReadChildren(ReadText<311>(key, section), out);
}

std::string StoreGetIniPlusText(const std::string& key) { return ReadText<350>(key); }

void StoreGetIniPlus(const std::string& key, TIniPlus& iniPlus) {
  iniPlus.LoadStream(ReadText<350>(key), false);
}

void StoreSetIniPlusText(const std::string& key, const std::string& text) { WriteText<351>(text, key); }

void StoreSetIniPlus(const std::string& key, const TIniPlus& iniPlus) {
  WriteText<351>(iniPlus.ToStream(), key);
}

void StoreGetRecords(const std::string& key, const std::string& section, STLUtil::RecordList& out) {
  storetext::ReadRecordList(ReadText<355>(key, section), out);
}

// Reports through its return value and error, never by throwing. reply is assigned only on a zero
// result with a non-null answer; otherwise it keeps its previous value.
int32_t SendSysCommand(const std::string& module, const std::string& command, const std::string& request,
                       std::string& reply, std::string& error) {
  using SendFn = int32_t (*)(const char*, const char*, const char*, char**, char*);
  using GiveBackReplyFn = void (*)(const char*, char*);
  // Gives the store's reply back however the copy ends.
  struct ReplyBuffer {
    GiveBackReplyFn giveBack;
    const char* module;
    char* reply;
    ~ReplyBuffer() {
      if (reply != nullptr) giveBack(module, reply);
    }
  };
  try {
    const TESSERA* table = g_Tessera.load(std::memory_order_acquire);
    if (table == nullptr) {
      error = kStoreNotInited;
      return -1;
    }
    // Unlike the other calls, this checks both entry points for null before calling either.
    const auto send = EntryOf<5, SendFn>(*table);
    const auto giveBack = EntryOf<6, GiveBackReplyFn>(*table);
    if (send == nullptr || giveBack == nullptr) {
      error = kNoCommandEntry;
      return -1;
    }
    outsidebuffers::StoreError err;
    char* answer = nullptr;
    const int32_t result = send(module.c_str(), command.c_str(), request.c_str(), &answer, err.data());
    // The store's nonzero result is returned as it is, with the error buffer's text copied into
    // error.
    if (result != 0) {
      error = err.Text();
      return result;
    }
    // The guard exists before the reply is copied, so the store's buffer goes back even when the
    // copy throws.
    const ReplyBuffer buffer{giveBack, module.c_str(), answer};
    if (answer != nullptr) reply = answer;
    return 0;
  } catch (const std::exception&) {
    return -1;  // only running out of memory gets here
  }
}

void ReleaseStoreTable() {
  // The exchange means only one caller gets the table; later calls find null and return.
  TESSERA* table = g_Tessera.exchange(nullptr, std::memory_order_acq_rel);
  if (table == nullptr) return;
  // Cleared first so deleting the table leaves the library loaded. g_StorePath is kept, so
  // LoadStoreLibrary can publish a fresh table.
  table->ownsLibrary = false;
  delete table;
}

void ResetStoreLibraryForTests() {
  // Deletes the table with ownsLibrary as it stands, so a library loaded by LoadStoreLibrary is
  // freed. Clearing the path means the next LoadStoreLibrary falls back to the bare name unless
  // InitStoreLibrary runs first.
  delete g_Tessera.exchange(nullptr, std::memory_order_acq_rel);
  g_StorePath.clear();
}
