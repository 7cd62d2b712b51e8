// TSysProperty: the bank's reference data (field definitions, province and city tables, host and
// system parameters, finance formats, reports, international data, unified system parameters),
// read from the installation's encrypted reference files, and the lookups over it.
//
// QVBase publishes the data in the shared store, where every module of the process sees one
// copy. The object keeps nothing: every method works on its arguments, the files and the store, so any
// instance does what any other does. The areas and the lookups are listed once, in
// sysinfo/referencetable.h.
//
// QVBase's loading (LoadWithKey): the files lie in the reference-file folder (TLocalFile::GetPropDir) and
// are decrypted by the crypto wrapper g_QVCrypt. In this order: the seven INI files flddef.ini,
// city.ini, newcity.ini, hostparam.ini, newhostparam.ini, sysparam.ini, financefmt.ini, each
// required; the four record files repcontent.ini, repdescript.ini, international.ini,
// unisysparam.ini, each optional. Then the translation for the current language (TranslateIni,
// TranslateIniPlus): the four parameter tables and the two report files always, the two city
// tables and the international data only on code page 950, the field definitions and the unified
// system parameters never. Then the eleven areas are published in file order, then the expansion
// table of the fields "LOUSDPPS" and "LOGRTTYP" (GetAllChild with leaves only; a field without
// descendants gets no section) and the list of those two names.
//
// QVBase's failures of loading: a required file that cannot be read or decrypted writes the text of
// "QVFR040" followed by its path to the log and throws TException with the same text, before
// any area is written (a DisplayTextException: the text is in the display code page already);
// an optional one is published as an empty area with the same log line; the language library
// unable to tell the code page throws before any area is written; a store failure throws the
// store client's TException (areas written before it stay). A call with the library's globals
// unset throws "BAS0000 System has not been inited.". Clear does nothing: the areas of the last
// load stay until the next one replaces them.
//
// QVBase's lookups ask the store one question each (the currencies read the "CURRENCY" records, the city
// keys the whole city table) and pass the store's TException on; an absent section or entry
// answers empty, and the defaults below apply to an empty answer only.
//
// QVBaseV1 holds the reference data itself, in this object, and has no store areas and no Set
// and Get pairs. Its constructor takes the application name and the module handle of the loaded
// QVCrypt: the folder is HKEY_LOCAL_MACHINE "SOFTWARE\XQB\<name>\Application" InstallPath +
// "SysProp\" (TException "读注册表出错" when the key cannot be read or holds no InstallPath),
// and QVCrypt's file-decrypt and buffer-release entry points (29 and 4) are taken from the
// handle (TException "SysProperty取加密函数地址失败" when either is missing; GBK bytes). It owns
// a language object of its own (TTranslate). LoadWithKey reads the ten files flddef.ini,
// city.ini, pattern.ini, hostparam.ini, sysparam.ini, financefmt.ini, errcode.ini (TIni) and
// repcontent.ini, repdescript.ini, international.ini (TIniPlus) into its tables, stopping with
// false at the first file it cannot read (LoadEncryptIni answers false there; nothing is logged,
// this edition has no log); then its language object's Prepare, the translation of the host and
// system parameters, finance formats and error codes, the two report files, and of the city
// table only for the Traditional character set (136); then the expansion table, built as QVBase
// builds it, into its own table. Clear empties every held table (the pattern table among them).
// The lookups read the held tables (value by name TIni::GetProperty, name by value
// TIni::GetKey); the currency numbers and bank numbers come from the system parameters'
// sections "PBCCYNBR" and "BANKNO", GetHostError from section "HOSTERR" of the error codes, and
// the yuan sign and the municipalities pass through the object's own language object. There is
// no new city table, no new host parameters, no unified system parameters, no lookup in the
// caller's section, no QVString or Ex form. A lookup never adds a section to a held table. The
// object belongs to the thread that owns it (slot 2 of its ThreadObjects); no lock.
#pragma once

#include <cstdint>
#include <string>

#include "core/ini.h"
#include "core/iniplus.h"
#include "edition/export.h"
#include "sysinfo/referencetable.h"
#include "util/stlutil.h"

#if QV_EDITION_V1
#include "bridges/ordinalentry.h"
#include "sysinfo/translate.h"
#else
#include "core/qvproperty.h"
#include "core/qvstring.h"

namespace referencetable {
// The container of each kind of area.
using Ini = TIni;
using Records = TIniPlus;
using List = STLUtil::StringList;
}  // namespace referencetable
#endif

#define QV_REFERENCE_DECLARE_AREA(name, key, kind) \
  void Set##name(referencetable::kind& container); \
  void Get##name(referencetable::kind& container) const;
#define QV_REFERENCE_DECLARE_LOOKUP(method, ...) std::string method(const std::string& text) const;
#define QV_REFERENCE_DECLARE_SECTION_LOOKUP(method, ...) \
  std::string method(const std::string& section, const std::string& text) const;
#define QV_REFERENCE_DECLARE_TABLE(member, file, kind) QV_REFERENCE_DECLARE_TABLE_##kind(member)
#define QV_REFERENCE_DECLARE_TABLE_Ini(member) TIni member;
#define QV_REFERENCE_DECLARE_TABLE_Records(member) TIniPlus member;

class QV_API TSysProperty {
 public:
#if QV_EDITION_V1
  // The folder from the application's registry and QVCrypt's entry points 29 and 4 from the
  // module (above); the tables empty.
  TSysProperty(const std::string& appName, void* cryptModule);
#else
  // The text is not used.
  explicit TSysProperty(const std::string& unused);
#endif
  virtual ~TSysProperty();

  // QVBase: does nothing. QVBaseV1: empties every held table.
  void Clear();
  // Does nothing; true.
  bool LoadBaseProp();
  // Loads and translates every reference file (above). QVBase publishes them and answers true
  // whenever it returns; QVBaseV1 answers false at the first file it cannot read.
  bool LoadWithKey();

  // Readers of one encrypted file; each empties the container first. LoadEncryptIni: in QVBase
  // a file that cannot be read logs and throws as LoadWithKey does for a required file; in
  // QVBaseV1 it answers false. The others answer false when the file cannot be read, with
  // nothing logged.
  bool LoadEncryptIni(const std::string& path, TIni& ini);
  bool LoadEncryptIniPlus(const std::string& path, TIniPlus& ini);
  // "key=value" lines separated by CR LF.
  bool LoadEncryptProp(const std::string& path, STLUtil::StringMap& map);
  // The decrypted bytes (QVBase through g_QVCrypt, QVBaseV1 through QVCrypt's own entry points);
  // false leaves the text as it was.
  bool LoadEncryptStream(const std::string& path, std::string& text);
  // The decrypted "datadef.ini" of the reference-file folder into the text, emptied first; never
  // stored.
  bool LoadDataDef(std::string& text);

#if !QV_EDITION_V1
  // The areas' Set and Get pairs (SetFldDef, GetFldDef, ...), each over the area's container by
  // reference (Set only reads it). GetExpandNeeded replaces the list's contents.
  QV_REFERENCE_AREAS(QV_REFERENCE_DECLARE_AREA)
#endif

  // Appends to the list, for every node below the field in the host parameters' tree (the
  // children of A are the entries of section A, those of its child B the entries of section
  // A.B), "name=value" after the entries of the node's own descendants: with leavesOnly only
  // the nodes without descendants. Returns the number appended, except that an empty child name
  // makes its section's walk return 0 at once (what it appended stays). The walk stops at 32
  // levels below the field (a node there counts as a leaf) and after 10000 nodes, and returns
  // what it collected (QVBase also writes one log line).
  int32_t GetAllChild(const std::string& field, STLUtil::StringList& list, bool leavesOnly) const;

  // Fixed-section lookups (GetCcyNbr, GetC_CcyNbr, ..., GetBusCtr).
  QV_REFERENCE_LOOKUPS(QV_REFERENCE_DECLARE_LOOKUP)
#if !QV_EDITION_V1
  // Lookups in the caller's section (GetKey, GetValue, GetSysParamByValue, ...).
  QV_REFERENCE_SECTION_LOOKUPS(QV_REFERENCE_DECLARE_SECTION_LOOKUP)
#endif

  // System parameters "EMERGENCY": the value of the name, or ifEmpty for an empty one.
  std::string GetEmergency(const std::string& name, const std::string& ifEmpty) const;
  // System parameters "LINKER": the value of the link name; empty, the built-in address of
  // "QVHOME", "DEMO", "FAQ", "SERVICE", "MSGBOARD" or "HOME" (exact names), else empty.
  std::string GetLinker(const std::string& name) const;
  // System parameters "ATTACH" (the name's value) and "OTHER" ("MAX_PACKAGE_PAYOPR",
  // "MAX_PACKAGE_PAYAUTH", "CERT_RENEW_DAYS") read by StrUtil::ToInt; 0 gives 3 for the
  // attachments and 30 for the renewal days (CertRenewWindow's 0, below).
  int32_t GetAttachMaxNum(const std::string& name) const;
  int32_t GetMaxPackageOpr() const;
  int32_t GetMaxPackageAuth() const;
  int32_t GetCertRenewDays() const;

  // Whole sections: the system parameters', the host parameters', the expansion table's; the
  // records of the international data. An absent section gives an empty one.
  STLUtil::StringMap GetSysParam(const std::string& section) const;
  STLUtil::StringMap GetHostParam(const std::string& section) const;
  STLUtil::StringMap GetHostExpand(const std::string& section) const;
  STLUtil::RecordList GetLC(const std::string& section) const;
#if !QV_EDITION_V1
  // The same as records, the new host parameters' section, and the records of the unified
  // system parameters. The Ex forms return a fresh record.
  QVProperty GetSysParamEx(const QVString& section) const;
  void GetHostParam(const QVString& section, QVProperty& record) const;
  QVProperty GetHostParamEx(const QVString& section) const;
  void GetNewHostParam(const QVString& section, QVProperty& record) const;
  void GetUniSysparam(const std::string& section, STLUtil::RecordList& records) const;
#endif

  // Currencies (CcyNbrToCod, CcyCodToNbr, GetCcyName).
  QV_REFERENCE_CURRENCIES(QV_REFERENCE_DECLARE_LOOKUP)

  // QVBase: the text of a message code (GetMessageText with the flag true). QVBaseV1: the value
  // of the code in section "HOSTERR" of the error codes.
  std::string GetHostError(const std::string& code) const;

#if QV_EDITION_V1
  // Provinces and cities: the province table is section "PBPVCCOD" of the system parameters;
  // a province's code names its section in the city table.
  std::string GetApvCod(const std::string& province) const;
  std::string GetC_ApvCod(const std::string& code) const;
  STLUtil::StringMap GetProvince() const;
  // The province's section of the city table without the entries whose value is the province.
  STLUtil::StringMap GetCities(const std::string& province) const;
  // The name of the city's entry in the province's section; for the four municipalities
  // (北京市, 上海市, 重庆市, 天津市, passed through the object's language object when its
  // character set is 136) the province is its own city.
  std::string GetCtyCod(const std::string& province, std::string city) const;
  std::string GetC_CtyCod(const std::string& section, const std::string& name) const;
#else
  // Provinces and cities. With newTable the province table is section "SYPVCLST" of the new
  // host parameters and the city table the new one; without, section "PBPVCCOD" of the system
  // parameters and the older city table. A province's code names its section in the city table.
  std::string GetApvCod(const std::string& province, bool newTable) const;
  std::string GetC_ApvCod(const std::string& code, bool newTable) const;
  STLUtil::StringMap GetProvince(bool newTable) const;
  // The province's section of the city table without the entries whose value is the province.
  STLUtil::StringMap GetCities(const std::string& province, bool newTable) const;
  // The name of the city's entry in the province's section; for the four municipalities
  // (北京市, 上海市, 重庆市, 天津市, mapped for the language on code page 950) the province is its
  // own city.
  std::string GetCtyCod(const std::string& province, std::string city, bool newTable) const;
  std::string GetC_CtyCod(const std::string& section, const std::string& name, bool newTable) const;
  // The name of the code's entry in the section named by its first two bytes (older and newer
  // city table); a code of two bytes or fewer gives "" without asking.
  std::string GetCityName(const std::string& code) const;
  std::string GetNewCityName(const std::string& code) const;
  // The name of the first entry holding the text, through the sections in byte order of their
  // names and each section's names in byte order (of two entries of one name the later).
  std::string GetCityKey(const std::string& text) const;
  std::string GetNewCityKey(const std::string& text) const;
#endif

#if QV_EDITION_V1
  // The held tables (fldDef, city, pattern, hostParam, sysParam, financeFmt, errCode; repContent,
  // repDescript, international) as the last LoadWithKey left them, and the expansion table.
  QV_REFERENCE_HELD_TABLES(QV_REFERENCE_DECLARE_TABLE)
  TIni hostExpand;
  // The object's own language object.
  TTranslate translate;
#endif

 private:
#if QV_EDITION_V1
  // The reference-file folder, ending with its separator.
  std::string folder_;
  // QVCrypt's file-decrypt entry point (29) and buffer release (4).
  OrdinalEntry<bool(const char* path, char** p, int* len)> pLoadEncryptStream_;
  OrdinalEntry<void(void* p)> pFreeBuffer_;
#endif
};

#undef QV_REFERENCE_DECLARE_AREA
#undef QV_REFERENCE_DECLARE_LOOKUP
#undef QV_REFERENCE_DECLARE_SECTION_LOOKUP
#undef QV_REFERENCE_DECLARE_TABLE
#undef QV_REFERENCE_DECLARE_TABLE_Ini
#undef QV_REFERENCE_DECLARE_TABLE_Records

#if !QV_EDITION_V1
// The process's reference-data object; null until the host's initialisation creates it.
extern TSysProperty* g_SysProperty;
#endif

// The certificate renewal's window in days: "CERT_RENEW_DAYS" of the system parameters' section
// "OTHER" as it is set, read by StrUtil::ToInt (empty or absent: 0, which lets the renewal ask
// the bank only once the certificate has ended). TSysProperty::GetCertRenewDays reads the same
// value and gives 30 in place of 0.
int32_t CertRenewWindow(const TSysProperty& owner);
