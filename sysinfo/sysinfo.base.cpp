/*
 * Defines every store-backed accessor of the QVBase parts by expanding the key lists of
 * sysinfotable.h with the local DEFINE macros, then defines each part's SetDefaults by expanding
 * the lists again with the DEFAULT macros. The anonymous namespace has one Put or Take overload
 * per kind, chosen by the empty tag object kinds::kind{}, so a macro only needs the kind's name. A
 * row whose access calls a Put or Take that its kind lacks (Map has only Take; Pointer, Table and
 * Records only Put) does not compile. SetDefaults sends each default through the row's own setter,
 * so a reset makes the same store calls as an ordinary write.
 */
#include "sysinfo/sysinfo.h"

#include <string>

#include "bridges/storeclient.h"
#include "text/decimal.h"
#include "util/sysutil.h"

// Starts null, and nothing in this file assigns it.
SysInfo* g_SysInfo = nullptr;

namespace {

namespace kinds = sysinfotable;

// Each kind's store calls.
void Put(kinds::Bool, const std::string& key, bool value) { StoreSetBool(key, value); }
// Returns whatever the store holds under the key. No value is cached in the object, so every call
// reads the store again.
bool Take(kinds::Bool, const std::string& key) { return StoreGetBool(key); }

void Put(kinds::Int, const std::string& key, int32_t value) { StoreSetInt(key, value); }
int32_t Take(kinds::Int, const std::string& key) { return StoreGetInt(key); }

void Put(kinds::Text, const std::string& key, const std::string& value) { StoreSetString(key, value); }
std::string Take(kinds::Text, const std::string& key) { return StoreGetString(key); }

void Put(kinds::Char, const std::string& key, char value) {
  // Stores 'A' as "A". The NUL character is stored as the empty text, so no text ever contains a
  // NUL byte.
  StoreSetString(key, value == '\0' ? std::string() : std::string(1, value));
}
char Take(kinds::Char, const std::string& key) {
  const std::string text = StoreGetString(key);
  // Reads only the first byte, so a stored "AB" reads as 'A', and an empty or unset text reads as
  // '\0'.
  return text.empty() ? '\0' : text[0];
}

void Put(kinds::Int64, const std::string& key, int64_t value) {
  // The three casts keep the low 32 bits and reinterpret them as signed. For 4294967301 (2^32 +
  // 5), the long slot gets 5 and the text gets "4294967301". For -1, both hold -1.
  StoreSetLong(key, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
  StoreSetString(key, std::to_string(value));
}
// Reads only the decimal text, never the 32-bit long, so the full 64-bit value round-trips.
int64_t Take(kinds::Int64, const std::string& key) { return decimal::ReadInt64(StoreGetString(key)); }

void Put(kinds::Pointer, const std::string& key, const void* value) { StoreSetPointer(key, value); }

STLUtil::StringMap Take(kinds::Map, const std::string& key) { return StoreGetMap(key); }

void Put(kinds::Table, const std::string& key, const STLUtil::RecordList& value) {
  StoreSetTable(key, value);
}

void Put(kinds::Records, const std::string& key, const TIniPlus& value) { StoreSetIniPlus(key, value); }

// A default written through the row's setter; kNoDefault writes nothing.
template <class Setter, class Value>
void WriteDefault(Setter set, const Value& value) {
  set(value);
}
// For a kNoDefault row, this overload is more specialised than the generic one, so it is chosen.
// The setter is never called and the key keeps its current store value.
template <class Setter>
void WriteDefault(Setter, kinds::NoDefault) {}

}  // namespace

// The accessors of a row, by its access.
#define QV_SYSINFO_DEFINE(part, name, key, kind, access) QV_SYSINFO_DEFINE_##access(part, name, key, kind)
// Each row becomes out-of-line member definitions, and the tag object picks the kind's Put or Take
// at compile time.
#define QV_SYSINFO_DEFINE_Set(part, name, key, kind) \
  void part::Set##name(kinds::kind::Arg value) { Put(kinds::kind{}, key, value); }
#define QV_SYSINFO_DEFINE_Get(part, name, key, kind) \
  kinds::kind::Value part::Get##name() const { return Take(kinds::kind{}, key); }
#define QV_SYSINFO_DEFINE_SetGet(part, name, key, kind) \
  QV_SYSINFO_DEFINE_Set(part, name, key, kind) QV_SYSINFO_DEFINE_Get(part, name, key, kind)
// The member is assigned before the store call, so if Put throws, the kept value has already
// changed even though the store has not.
#define QV_SYSINFO_DEFINE_KeptSetGet(part, name, key, kind) \
  void part::Set##name(kinds::kind::Arg value) {            \
    kept##name##_ = value;                                  \
    Put(kinds::kind{}, key, value);                         \
  }                                                         \
  QV_SYSINFO_DEFINE_Get(part, name, key, kind)

// What SetDefaults does for a row, by its access: a Kept row writes its kept value back.
#define QV_SYSINFO_DEFAULT(name, key, kind, access, def) QV_SYSINFO_DEFAULT_##access(name, def)
#define QV_SYSINFO_DEFAULT_Set(name, def) WriteDefault([this](const auto& value) { Set##name(value); }, def);
#define QV_SYSINFO_DEFAULT_SetGet(name, def) QV_SYSINFO_DEFAULT_Set(name, def)
#define QV_SYSINFO_DEFAULT_Get(name, def)
// Passes a temporary copy, so the setter's const-reference argument is never the member it
// assigns. A kept value never set writes its empty or zero state.
#define QV_SYSINFO_DEFAULT_KeptSetGet(name, def) Set##name(decltype(kept##name##_)(kept##name##_));

// The default column is dropped here; only SetDefaults uses it.
#define QV_BASEINFO_DEFINE(name, key, kind, access, def) QV_SYSINFO_DEFINE(TBaseInfo, name, key, kind, access)
#define QV_USERINFO_DEFINE(name, key, kind, access, def) QV_SYSINFO_DEFINE(TUserInfo, name, key, kind, access)
#define QV_CORPINFO_DEFINE(name, key, kind, access, def) QV_SYSINFO_DEFINE(TCorpInfo, name, key, kind, access)
#define QV_BUSIINFO_DEFINE(name, key, kind, access, def) QV_SYSINFO_DEFINE(TBusiInfo, name, key, kind, access)
#define QV_LOCALFILE_DEFINE(name, key, kind, access, def) \
  QV_SYSINFO_DEFINE(TLocalFile, name, key, kind, access)
#define QV_LOCALINFO_DEFINE(name, key, kind, access, def) \
  QV_SYSINFO_DEFINE(TLocalInfo, name, key, kind, access)

QV_BASEINFO_KEYS(QV_BASEINFO_DEFINE)
QV_USERINFO_KEYS(QV_USERINFO_DEFINE)
QV_CORPINFO_KEYS(QV_CORPINFO_DEFINE)
QV_BUSIINFO_KEYS(QV_BUSIINFO_DEFINE)
QV_LOCALFILE_KEYS(QV_LOCALFILE_DEFINE)
QV_LOCALINFO_KEYS(QV_LOCALINFO_DEFINE)
#undef QV_BASEINFO_DEFINE
#undef QV_USERINFO_DEFINE
#undef QV_CORPINFO_DEFINE
#undef QV_BUSIINFO_DEFINE
#undef QV_LOCALFILE_DEFINE
#undef QV_LOCALINFO_DEFINE
#undef QV_SYSINFO_DEFINE
#undef QV_SYSINFO_DEFINE_Set
#undef QV_SYSINFO_DEFINE_Get
#undef QV_SYSINFO_DEFINE_SetGet
#undef QV_SYSINFO_DEFINE_KeptSetGet

// The marker the default column uses.
using sysinfotable::kNoDefault;

// Reads the difference from the store on every call, so a change made by another module shows at
// once.
TSysDateTime TBaseInfo::GetServerTime() const {
  TSysDateTime time;
  time.SetOffset(GetServerTimeDifferent());
  return time;
}

// Writes rows in table order. For TBaseInfo, GlobalKey, IdleTime and CertSystem write nothing, and
// ConnTyp and AppNam write back their kept values.
void TBaseInfo::SetDefaults(){QV_BASEINFO_KEYS(QV_SYSINFO_DEFAULT)}

void TUserInfo::SetDefaults(){QV_USERINFO_KEYS(QV_SYSINFO_DEFAULT)}

void TCorpInfo::SetDefaults(){QV_CORPINFO_KEYS(QV_SYSINFO_DEFAULT)}

void TBusiInfo::SetDefaults(){QV_BUSIINFO_KEYS(QV_SYSINFO_DEFAULT)}

TLocalFile::~TLocalFile() = default;
void TLocalFile::SetDefaults(){QV_LOCALFILE_KEYS(QV_SYSINFO_DEFAULT)}

void TLocalInfo::SetDefaults(){QV_LOCALINFO_KEYS(QV_SYSINFO_DEFAULT)}

#undef QV_SYSINFO_DEFAULT
#undef QV_SYSINFO_DEFAULT_Set
#undef QV_SYSINFO_DEFAULT_SetGet
#undef QV_SYSINFO_DEFAULT_Get
#undef QV_SYSINFO_DEFAULT_KeptSetGet
