// TSysProperty: the bank's reference data (field definitions, province and city tables, host and
// system parameters, finance formats, reports, international data, unified system parameters),
// read from the installation's encrypted reference files and published in the shared store, and
// the lookups over it.
//
// The object keeps nothing: every method works on its arguments, the files and the store, so any
// instance does what any other does. The areas and the lookups are listed once, in
// sysinfo/referencetable.h.
//
// Loading (LoadWithKey): the files lie in the reference-file folder (TLocalFile::GetPropDir) and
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
// Failures of loading: a required file that cannot be read or decrypted writes the text of
// "QVFR040" followed by its path to the log and throws TException with the same text, before
// any area is written; an optional one is published as an empty area with the same log line;
// the language library unable to tell the code page throws before any area is written; a store
// failure throws the store client's TException (areas written before it stay). A call with the
// library's globals unset throws "BAS0000 System has not been inited.". Clear does nothing: the
// areas of the last load stay until the next one replaces them.
//
// Lookups ask the store one question each (the currencies read the "CURRENCY" records, the city
// keys the whole city table) and pass the store's TException on; an absent section or entry
// answers empty, and the defaults below apply to an empty answer only. QVBase only.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the reference data over the shared store belongs to QVBase only"
#endif

#include "core/ini.h"
#include "core/iniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "sysinfo/referencetable.h"
#include "util/stlutil.h"

namespace referencetable {
// The container of each kind of area.
using Ini = TIni;
using Records = TIniPlus;
using List = STLUtil::StringList;
}  // namespace referencetable

#define QV_REFERENCE_DECLARE_AREA(name, key, kind)       \
  void Set##name(const referencetable::kind& container); \
  void Get##name(referencetable::kind& container) const;
#define QV_REFERENCE_DECLARE_LOOKUP(method, ...) std::string method(const std::string& text) const;
#define QV_REFERENCE_DECLARE_SECTION_LOOKUP(method, ...) \
  std::string method(const std::string& section, const std::string& text) const;

class QV_API TSysProperty {
 public:
  // The text is not used.
  explicit TSysProperty(const std::string& unused);
  virtual ~TSysProperty();

  // Does nothing.
  void Clear();
  // Does nothing; true.
  bool LoadBaseProp();
  // Loads, translates and publishes every reference file (above); true whenever it returns.
  bool LoadWithKey();

  // Readers of one encrypted file. LoadEncryptIni empties the container, and on failure logs
  // and throws as LoadWithKey does for a required file. The others empty the container and
  // answer false when the file cannot be read, with nothing logged.
  bool LoadEncryptIni(const std::string& path, TIni& ini);
  bool LoadEncryptIniPlus(const std::string& path, TIniPlus& ini);
  // "key=value" lines separated by CR LF.
  bool LoadEncryptProp(const std::string& path, STLUtil::StringMap& map);
  // The decrypted bytes through g_QVCrypt; false leaves the text as it was.
  bool LoadEncryptStream(const std::string& path, std::string& text);
  // The decrypted "datadef.ini" of the reference-file folder into the text, emptied first; never
  // stored.
  bool LoadDataDef(std::string& text);

  // The areas' Set and Get pairs (SetFldDef, GetFldDef, ...). GetExpandNeeded replaces the
  // list's contents.
  QV_REFERENCE_AREAS(QV_REFERENCE_DECLARE_AREA)

  // Appends to the list, for every node below the field in the host parameters' tree (the
  // children of A are the entries of section A, those of its child B the entries of section
  // A.B), "name=value" after the entries of the node's own descendants: with leavesOnly only
  // the nodes without descendants. Returns the number appended, except that an empty child name
  // makes its section's walk return 0 at once (what it appended stays). The walk stops at 32
  // levels below the field (a node there counts as a leaf) and after 10000 nodes, writing one log
  // line, and returns what it collected.
  int32_t GetAllChild(const std::string& field, STLUtil::StringList& list, bool leavesOnly) const;

  // Fixed-section lookups (GetCcyNbr, GetC_CcyNbr, ..., GetBusCtr), and lookups in the caller's
  // section (GetKey, GetValue, GetSysParamByValue, ...).
  QV_REFERENCE_LOOKUPS(QV_REFERENCE_DECLARE_LOOKUP)
  QV_REFERENCE_SECTION_LOOKUPS(QV_REFERENCE_DECLARE_SECTION_LOOKUP)

  // System parameters "EMERGENCY": the value of the name, or ifEmpty for an empty one.
  std::string GetEmergency(const std::string& name, const std::string& ifEmpty) const;
  // System parameters "LINKER": the value of the link name; empty, the built-in address of
  // "QVHOME", "DEMO", "FAQ", "SERVICE", "MSGBOARD" or "HOME" (exact names), else empty.
  std::string GetLinker(const std::string& name) const;
  // System parameters "ATTACH" (the name's value) and "OTHER" ("MAX_PACKAGE_PAYOPR",
  // "MAX_PACKAGE_PAYAUTH", "CERT_RENEW_DAYS") read by StrUtil::ToInt; 0 gives 3 for the
  // attachments and 30 for the renewal days.
  int32_t GetAttachMaxNum(const std::string& name) const;
  int32_t GetMaxPackageOpr() const;
  int32_t GetMaxPackageAuth() const;
  int32_t GetCertRenewDays() const;

  // Whole sections: the system parameters', the host parameters', the new host parameters',
  // the expansion table's; the records of the unified system parameters and the international
  // data. The Ex forms return a fresh record.
  STLUtil::StringMap GetSysParam(const std::string& section) const;
  QVProperty GetSysParamEx(const QVString& section) const;
  STLUtil::StringMap GetHostParam(const std::string& section) const;
  void GetHostParam(const QVString& section, QVProperty& record) const;
  QVProperty GetHostParamEx(const QVString& section) const;
  void GetNewHostParam(const QVString& section, QVProperty& record) const;
  STLUtil::StringMap GetHostExpand(const std::string& section) const;
  void GetUniSysparam(const std::string& section, STLUtil::RecordList& records) const;
  STLUtil::RecordList GetLC(const std::string& section) const;

  // Currencies (CcyNbrToCod, CcyCodToNbr, GetCcyName).
  QV_REFERENCE_CURRENCIES(QV_REFERENCE_DECLARE_LOOKUP)

  // The text of a message code (GetMessageText with the flag true).
  std::string GetHostError(const std::string& code) const;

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
};

#undef QV_REFERENCE_DECLARE_AREA
#undef QV_REFERENCE_DECLARE_LOOKUP
#undef QV_REFERENCE_DECLARE_SECTION_LOOKUP

// The process's reference-data object; null until the host's initialisation creates it.
extern TSysProperty* g_SysProperty;
