// The declared shapes of QVBase's own part of the host API: the process-wide objects, the
// teardown, the keep-alive thread's start and stop, the offline road. Compile-time only.
#include <memory>
#include <string>
#include <type_traits>

#include "bridges/globals.h"
#include "session/alivethread.h"
#include "session/dllfun.h"
#include "session/loginlock.h"
#include "session/loginroads.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"

// The process-wide objects, null until InitModule makes them. g_QVCrypt is read and written
// atomically (the keep-alive thread logs through it while a teardown may clear it: an earlier
// mend) and converts to the wrapper's pointer; the login lock lives as long as the process
// (agreed), so it is a function's object.
static_assert(std::is_same_v<decltype(&g_QVCom), TQVCom**>);
static_assert(std::is_same_v<decltype(&g_QVCrypt), globals::AtomicPointer<TQVCrypt>*> &&
              std::is_convertible_v<const globals::AtomicPointer<TQVCrypt>&, TQVCrypt*>);
static_assert(std::is_same_v<decltype(&g_SysProperty), TSysProperty**>);
static_assert(std::is_same_v<decltype(&g_SysInfo), SysInfo**>);
static_assert(std::is_same_v<decltype(&g_LoginLock), LoginLock& (*)()>);

// The teardown: called with nothing, it answers 1; the flag says that the library is being
// unloaded (the keep-alive thread is then waited for, never killed: agreed).
static_assert(std::is_same_v<decltype(&ReleaseGlobals), int (*)(bool)> &&
              std::is_same_v<decltype(ReleaseGlobals()), int>);

// The keep-alive thread's one object, its start (with shared wrappers, agreed) and its stop.
static_assert(std::is_same_v<decltype(&g_AliveThread), TAliveThread**>);
static_assert(std::is_same_v<decltype(&StartAliveThread),
                             bool (*)(std::shared_ptr<TQVCom>, std::shared_ptr<TQVCrypt>)>);
static_assert(std::is_same_v<decltype(&StopAliveThread), void (*)()>);

// The offline road (the host's error buffer as text, as for the other roads).
static_assert(std::is_same_v<decltype(&ShowOfflineLogin), int (*)(std::string&)>);
