// SysInfo: the system information, everything the process knows about itself, its installation,
// the logged-in user and the user's corporation.
//
// QVBase: a typed face over keys of the shared store. The values do not live in the objects:
// each accessor is one call of the store client under a fixed key (the 64-bit setter two), so
// that the host, the business modules and this library, which share one store in the process,
// see the same values at once, and two SysInfo objects read the same values. The accessors,
// their keys and types and the defaults are listed once, in sysinfo/sysinfotable.h. A failing
// store call throws the store client's TException, which no accessor catches; a SetDefaults
// that fails stops there (earlier keys keep their new values). No lock and no cached value: one
// accessor call is as atomic as the store makes it. One SysInfo exists per process, in
// g_SysInfo: null until the host's initialisation creates it, deleted by its teardown; the keys
// outlive it for as long as the store lives. The loader (sysinfo/loader.h) brings it to its
// starting state.
//
// QVBaseV1: the same part classes keep their values in data members of their own, listed once
// in sysinfo/sysinfomembers.h with the accessors under QVBase's names, and there are no store
// keys. One SysInfo exists for each thread that initialised the library (slot 4 of its
// ThreadObjects, sysinfo/threadobjects.h), and it carries one more part, the style tables
// TSysPattern. TLocalFile's destructor deletes the temporary folder tree when it lies inside the
// installation. The values reach the host in the login result. A SysInfo belongs to its thread
// and holds no lock.
//
// Each part's private members come from its key list (QV_SYSINFO_KEPT): in QVBaseV1 every value,
// in QVBase only those a reset writes back (the application name and the connection type).
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"

#if QV_EDITION_V1
#include "sysinfo/infoprop.h"
#include "sysinfo/syspattern.h"
#include "sysinfo/sysinfomembers.h"
#else
#include "sysinfo/sysinfotable.h"
#include "util/sysdatetime.h"
#endif

// The process and its installation ("SYS:BASE:").
class QV_API TBaseInfo {
 public:
  // Also makes the process's number and date formats the system's own (vcl::FormatSettings()):
  // no currency symbol, '.' decimals, ',' thousands, two currency decimals with the symbol
  // first, dates "yyyy-mm-dd" with '-', times "hh:nn:ss" with ':'.
  TBaseInfo();
  virtual ~TBaseInfo();

  QV_BASEINFO_KEYS(QV_SYSINFO_DECLARE)

#if !QV_EDITION_V1
  // The server's clock: a TSysDateTime whose offset is GetServerTimeDifferent.
  TSysDateTime GetServerTime() const;
#endif

  // Writes the defaults of the table, in its order; the application name and the connection
  // type last set through this object are written back (QVBaseV1: are kept).
  void SetDefaults();

 private:
  QV_BASEINFO_KEYS(QV_SYSINFO_KEPT)
};

// The communication settings: no keys.
class QV_API TCommInfo {
 public:
  virtual ~TCommInfo();
};

// The values of TUserInfo's Status: no session, an online session, an offline session.
namespace userstatus {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kOnline = 1;
inline constexpr int32_t kOffline = 2;
}  // namespace userstatus

// The logged-in user ("SYS:USER:").
class QV_API TUserInfo {
 public:
  virtual ~TUserInfo();

  QV_USERINFO_KEYS(QV_SYSINFO_DECLARE)

  void SetDefaults();

 private:
  QV_USERINFO_KEYS(QV_SYSINFO_KEPT)
};

// The user's corporation ("SYS:CORP:").
class QV_API TCorpInfo {
 public:
  virtual ~TCorpInfo();

  QV_CORPINFO_KEYS(QV_SYSINFO_DECLARE)

  void SetDefaults();

 private:
  QV_CORPINFO_KEYS(QV_SYSINFO_KEPT)
};

// Business settings ("SYS:BUSI:").
class QV_API TBusiInfo {
 public:
  virtual ~TBusiInfo();

  QV_BUSIINFO_KEYS(QV_SYSINFO_DECLARE)

  void SetDefaults();

 private:
  QV_BUSIINFO_KEYS(QV_SYSINFO_KEPT)
};

// The installation's folders and files ("SYS:LOCALFILE:"). Path texts keep backslashes; folder
// paths end with one, file paths do not.
class QV_API TLocalFile {
 public:
  // QVBaseV1: deletes the temporary folder tree (TempDir) when its path lies inside the
  // installation: RootDir is absolute and ends with its separator, TempDir begins with it and
  // goes on without a ".." component. Anywhere else nothing is deleted.
  virtual ~TLocalFile();

  QV_LOCALFILE_KEYS(QV_SYSINFO_DECLARE)

  // Writes nothing: no item of this part has a default.
  void SetDefaults();

  // Lays out the installation-wide paths: root (taken unchanged, so it ends with its separator)
  // as RootDir, then root + "Bin\", "SysProp\", "Temp\", "SysData\", "Images\", the help
  // files by the current language's name, the libraries in "Bin\" and the files in
  // "SysData\". Creates nothing. QVBase publishes each in the store and also
  // "SysProp\TRSCOD.INI", the language's name from the language database; QVBaseV1 holds them,
  // with two more libraries ("Finplex.Dll", "QVTrade.Dll"), the language's name from the calling
  // thread's language object.
  void InitLocalFiles(const std::string& root);
#if !QV_EDITION_V1
  // Publishes the user's paths under the root read back from the store: "Data\<user>\",
  // "SysData\<user>\" and the files in them (the pay file named by date, yyyymmdd), and the four
  // business folders when DEFDATAPATH is true; then creates, each one level only, the user's
  // two folders and the installation's "Temp\" where no folder of that path exists. An empty
  // user key stands for "000000000000"; any other must be letters and digits only (a card
  // number), else TException and nothing is written. A folder that cannot be created is logged
  // and left missing; the caller is not told.
  void CreateUserDirectories(const std::string& date, std::string userKey);
#endif

 private:
  QV_LOCALFILE_KEYS(QV_SYSINFO_KEPT)
};

// Local settings of the user's work ("SYS:LOCALINFO:", and the record text
// "SYS:LOCALFILE:LOCALINFODATA").
class QV_API TLocalInfo {
 public:
  virtual ~TLocalInfo();

  QV_LOCALINFO_KEYS(QV_SYSINFO_DECLARE)

  void SetDefaults();

 private:
  QV_LOCALINFO_KEYS(QV_SYSINFO_KEPT)
};

// The parts in construction order (destruction runs in reverse); QVBaseV1 has the style tables
// between the local files and the local information.
class QV_API SysInfo {
 public:
  SysInfo();
  ~SysInfo();
  SysInfo(const SysInfo&) = delete;
  SysInfo& operator=(const SysInfo&) = delete;

  TBaseInfo BaseInfo;
  TCommInfo CommInfo;
  TUserInfo UserInfo;
  TCorpInfo CorpInfo;
  TBusiInfo BusiInfo;
  TLocalFile LocalFile;
#if QV_EDITION_V1
  TSysPattern SysPattern;
#endif
  TLocalInfo LocalInfo;

#if QV_EDITION_V1
  // The login result's sections, each written in place of a section of its name: FONT and COLOR
  // (the style tables, decimal), BASEINFO, BASECORPINFO and ALLCORPS (relation number = name),
  // USERINFO and one section AUTY<n> per authorisation record (n from 0), LOCALFILE, and
  // LOCALINFO with the second record table's text as INILOCALINFO. Flags are "1" or "0", the key
  // and the certificate Base64, a type character the one-character text (the empty text for a
  // character 0). Values are written as held, unescaped; the password and the certificate are
  // among them, so the text is never logged.
  void ToInfoProp(TInfoProp& prop) const;
#endif
};

#if !QV_EDITION_V1
// The process's one SysInfo; null until the host's initialisation creates it.
QV_API extern SysInfo* g_SysInfo;
#endif
