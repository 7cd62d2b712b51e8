/*
 * Defines QVBaseV1's accessors and each part's SetDefaults from the row lists of sysinfomembers.h;
 * no store is involved. Set assigns name_, and Get returns a copy of it. SetDefaults assigns the
 * initial expression to every Reset row in list order and leaves Keep rows untouched. Each initial
 * expression is evaluated again on every SetDefaults call, so OsVersion calls GetWinVersion() anew
 * and Pattern rereads DefaultPattern().
 */
#include "sysinfo/sysinfo.h"

#include "platform/codepage.h"

namespace sysinfomembers {

// Returns the reference that GbkText yields. Pattern_ copies it, both when it is initialised and
// on reset.
const std::string& DefaultPattern() { return platform::GbkText("经典配置"); }

}  // namespace sysinfomembers

// The accessors of a row.
#define QV_SYSINFO_DEFINE(part, name, type)                   \
  void part::Set##name(const type& value) { name##_ = value; } \
  type part::Get##name() const { return name##_; }

// What SetDefaults does for a row: a Reset row takes its initial value again.
#define QV_SYSINFO_DEFAULT(name, type, initial, reset) QV_SYSINFO_DEFAULT_##reset(name, initial)
// For example, TUserInfo's reset empties VpAuty and sets AdmType back to 'S', but leaves LoginName
// and MchUser as they were.
#define QV_SYSINFO_DEFAULT_Reset(name, initial) name##_ = initial;
#define QV_SYSINFO_DEFAULT_Keep(name, initial)

#define QV_BASEINFO_DEFINE(name, type, initial, reset) QV_SYSINFO_DEFINE(TBaseInfo, name, type)
#define QV_USERINFO_DEFINE(name, type, initial, reset) QV_SYSINFO_DEFINE(TUserInfo, name, type)
#define QV_CORPINFO_DEFINE(name, type, initial, reset) QV_SYSINFO_DEFINE(TCorpInfo, name, type)
#define QV_BUSIINFO_DEFINE(name, type, initial, reset) QV_SYSINFO_DEFINE(TBusiInfo, name, type)
#define QV_LOCALFILE_DEFINE(name, type, initial, reset) QV_SYSINFO_DEFINE(TLocalFile, name, type)
#define QV_LOCALINFO_DEFINE(name, type, initial, reset) QV_SYSINFO_DEFINE(TLocalInfo, name, type)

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

void TBaseInfo::SetDefaults() { QV_BASEINFO_KEYS(QV_SYSINFO_DEFAULT) }

void TUserInfo::SetDefaults() { QV_USERINFO_KEYS(QV_SYSINFO_DEFAULT) }

void TCorpInfo::SetDefaults() { QV_CORPINFO_KEYS(QV_SYSINFO_DEFAULT) }

void TBusiInfo::SetDefaults() { QV_BUSIINFO_KEYS(QV_SYSINFO_DEFAULT) }

// Every TLocalFile row is Keep, so this body expands to nothing.
void TLocalFile::SetDefaults() { QV_LOCALFILE_KEYS(QV_SYSINFO_DEFAULT) }

void TLocalInfo::SetDefaults() { QV_LOCALINFO_KEYS(QV_SYSINFO_DEFAULT) }

#undef QV_SYSINFO_DEFAULT
#undef QV_SYSINFO_DEFAULT_Reset
#undef QV_SYSINFO_DEFAULT_Keep
