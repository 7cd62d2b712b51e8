// Names of the keys under which the client's state lives in the shared store
// (bridges/storeclient.h). A key is "SYS:" area ":" item. Names only: this header holds no code,
// so that every layer that talks to the store may include it.
#pragma once

namespace storekeys {

// Module handles of the outside libraries, so that business modules and the host find them
// loaded (pointer values).
inline constexpr char kBaseDllTessera[] = "SYS:BASEDLL:TESSERA";
inline constexpr char kBaseDllQVCrypt[] = "SYS:BASEDLL:QVCRYPT";
inline constexpr char kBaseDllQVCom[] = "SYS:BASEDLL:QVCOM";

// The id of the thread that built the crypto wrapper (an int).
inline constexpr char kBaseMainThreadId[] = "SYS:BASE:MAINTHREADID";
// The log's configuration, a map read item by item by every line the log writes
// (bridges/logfile.h) and filled by the system-information loader. TOKEEP is not read by the log.
inline constexpr char kBaseLogCfg[] = "SYS:BASE:LOGCFG";
inline constexpr char kLogCfgId[] = "ID";
inline constexpr char kLogCfgLogPath[] = "LOGPATH";
inline constexpr char kLogCfgPassword[] = "PASSWORD";
inline constexpr char kLogCfgMaxSize[] = "MAXSIZE";
inline constexpr char kLogCfgToKeep[] = "TOKEEP";

// The session's certificate text.
inline constexpr char kUserCert[] = "SYS:USER:CERT";

}  // namespace storekeys
