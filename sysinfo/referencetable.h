// The tables of the reference data's lookups (sysinfo/sysproperty.h): the one source of the
// methods' names, declared in sysproperty.h and defined in the sysproperty sources, and of what
// each asks. Both editions ask the same questions of the same sections; QVBase asks the shared
// store's "SYS:PROP:" areas, QVBaseV1 the tables its TSysProperty holds. A table is named as
// referencesource::Table names it (SysParam the system parameters, HostParam the host
// parameters, NewHostParam the new host parameters); each edition says where it lies
// (sysinfo/internal/referencesource.h).
//
// Fixed-section lookups, X(method, question, table, section, shape): one text in, one text out.
//   question  NameByValue (the name of the section's first entry holding the text) or
//             ValueByName (the value of the section's first entry of that name)
//   shape     what the answer becomes (referencerules::Shape): AsStored; OrTen ("10" for an empty
//             answer); OrYuan (the yuan sign in the current language for an empty answer);
//             SecondPiece (the second of the pieces cut at ':', empty with fewer than two);
//             TwentyBytes (cut to 20 bytes, or filled at its end with '0' to 20)
// The currency numbers and bank numbers are the two rows the editions read from different
// sections: QVBase from the new host parameters, QVBaseV1 from the system parameters.
//
// Currencies, X(method, search field, result field) over the records of section "CURRENCY" of
// the international data: the result field of the first record whose search field is the text.
//
// QVBase only: the store areas, X(name, key, kind): Set<name> writes the container's whole
// text under the key, Get<name> fills a container from it;
//   kind  Ini (TIni, StoreSetIni/StoreGetIni), Records (TIniPlus, StoreSetIniPlus/StoreGetIniPlus)
//         or List (a list of texts, StoreSetList/StoreGetList)
// and the lookups in the caller's section, X(method, question, table): the section and the text
// in, a text out.
//
// QVBaseV1 only: the tables its TSysProperty holds, X(member, file, kind), in the order
// LoadWithKey reads them; kind Ini (TIni) or Records (TIniPlus).
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1

#define QV_REFERENCE_NUMBER_LOOKUPS(X)                      \
  X(GetCcyNbr, NameByValue, SysParam, "PBCCYNBR", AsStored) \
  X(GetC_CcyNbr, ValueByName, SysParam, "PBCCYNBR", OrTen)  \
  X(GetBbkNbr, NameByValue, SysParam, "BANKNO", AsStored)   \
  X(GetC_BbkNbr, ValueByName, SysParam, "BANKNO", AsStored)

#define QV_REFERENCE_HELD_TABLES(X)          \
  X(fldDef, "flddef.ini", Ini)               \
  X(city, "city.ini", Ini)                   \
  X(pattern, "pattern.ini", Ini)             \
  X(hostParam, "hostparam.ini", Ini)         \
  X(sysParam, "sysparam.ini", Ini)           \
  X(financeFmt, "financefmt.ini", Ini)       \
  X(errCode, "errcode.ini", Ini)             \
  X(repContent, "repcontent.ini", Records)   \
  X(repDescript, "repdescript.ini", Records) \
  X(international, "international.ini", Records)

#else

#include "bridges/storekeys.h"

#define QV_REFERENCE_NUMBER_LOOKUPS(X)                          \
  X(GetCcyNbr, NameByValue, NewHostParam, "SYCCYNBR", AsStored) \
  X(GetC_CcyNbr, ValueByName, NewHostParam, "SYCCYNBR", OrTen)  \
  X(GetBbkNbr, NameByValue, NewHostParam, "NCBBKNBR", AsStored) \
  X(GetC_BbkNbr, ValueByName, NewHostParam, "NCBBKNBR", AsStored)

#define QV_REFERENCE_AREAS(X)                          \
  X(FldDef, storekeys::kPropFldDef, Ini)               \
  X(City, storekeys::kPropCity, Ini)                   \
  X(NewCity, storekeys::kPropNewCity, Ini)             \
  X(HostParam, storekeys::kPropHostParam, Ini)         \
  X(NewHostParam, storekeys::kPropNewHostParam, Ini)   \
  X(SysParam, storekeys::kPropSysParam, Ini)           \
  X(FinanceFmt, storekeys::kPropFinanceFmt, Ini)       \
  X(RepContent, storekeys::kPropRepContent, Records)   \
  X(RepDescript, storekeys::kPropRepDescript, Records) \
  X(LC, storekeys::kPropLC, Records)                   \
  X(UniSysparam, storekeys::kPropUniSysparam, Records) \
  X(HostExpand, storekeys::kPropHostExpand, Ini)       \
  X(ExpandNeeded, storekeys::kPropExpandNeeded, List)  \
  X(ErrCode, storekeys::kPropErrCod, Ini)              \
  X(Pattern, storekeys::kPropPattern, Ini)

#define QV_REFERENCE_SECTION_LOOKUPS(X)                \
  X(GetKey, NameByValue, SysParam)                     \
  X(GetValue, ValueByName, SysParam)                   \
  X(GetSysParamByValue, NameByValue, SysParam)         \
  X(GetSysParamByKey, ValueByName, SysParam)           \
  X(GetHostParamByValue, NameByValue, HostParam)       \
  X(GetHostParamByKey, ValueByName, HostParam)         \
  X(GetNewHostParamByValue, NameByValue, NewHostParam) \
  X(GetNewHostParamByKey, ValueByName, NewHostParam)

#endif

#define QV_REFERENCE_LOOKUPS(X)                                    \
  QV_REFERENCE_NUMBER_LOOKUPS(X)                                   \
  X(GetCcyIco, ValueByName, SysParam, "CURRENCYICON", AsStored)    \
  X(GetCcyUnt, ValueByName, SysParam, "CURRENCYUNIT", OrYuan)      \
  X(GetCorPst, NameByValue, SysParam, "NCCORPST", AsStored)        \
  X(GetC_CorPst, ValueByName, SysParam, "NCCORPST", AsStored)      \
  X(GetCtfTyp, NameByValue, SysParam, "NCCTFTYP", AsStored)        \
  X(GetC_CtfTyp, ValueByName, SysParam, "NCCTFTYP", AsStored)      \
  X(GetCtnCod, NameByValue, SysParam, "PBCNRCOD", AsStored)        \
  X(GetC_CtnCod, ValueByName, SysParam, "PBCNRCOD", AsStored)      \
  X(GetC_UsrTyp, ValueByName, SysParam, "NCUSRTYP", AsStored)      \
  X(GetC_UsrSts, ValueByName, SysParam, "NCUSRSTS", AsStored)      \
  X(GetC_IntCod, ValueByName, SysParam, "ACINTCOD", AsStored)      \
  X(GetC_StsCod, ValueByName, SysParam, "STSCOD", AsStored)        \
  X(GetC_AccItm, ValueByName, SysParam, "ACACCITM", AsStored)      \
  X(GetAgcTyp, NameByValue, SysParam, "AGCTYP", AsStored)          \
  X(GetC_AgcTyp, ValueByName, SysParam, "AGCTYP", AsStored)        \
  X(GetAgpTyp, NameByValue, SysParam, "AGPTYP", AsStored)          \
  X(GetC_AgpTyp, ValueByName, SysParam, "AGPTYP", AsStored)        \
  X(GetSalTyp, NameByValue, SysParam, "SALTYP", AsStored)          \
  X(GetC_SalTyp, ValueByName, SysParam, "SALTYP", AsStored)        \
  X(GetC_IntTyp, ValueByName, SysParam, "ACINTTYP", AsStored)      \
  X(GetFilter, ValueByName, SysParam, "FILETRANSFER", SecondPiece) \
  X(GetBusCod, NameByValue, HostParam, "NCBUSCOD", AsStored)       \
  X(GetC_BusCod, ValueByName, HostParam, "NCBUSCOD", AsStored)     \
  X(GetStlChn, NameByValue, HostParam, "NCSTLCHN", AsStored)       \
  X(GetC_StlChn, ValueByName, HostParam, "NCSTLCHN", AsStored)     \
  X(GetC_ReqSts, ValueByName, HostParam, "NCREQSTA", AsStored)     \
  X(GetC_RtnFlg, ValueByName, HostParam, "NCRTNFLG", AsStored)     \
  X(GetC_OprChn, ValueByName, HostParam, "NCOPRCHN", AsStored)     \
  X(GetC_OprCod, ValueByName, HostParam, "NCGRTOPR", AsStored)     \
  X(GetC_OrdSta, ValueByName, HostParam, "NCORDSTA", AsStored)     \
  X(GetC_OrdSts, ValueByName, HostParam, "NCORDSTS", AsStored)     \
  X(GetC_AvlTyp, ValueByName, HostParam, "NCAVLTP2", AsStored)     \
  X(GetC_DrfTim, ValueByName, HostParam, "NCDRFTM2", AsStored)     \
  X(GetBusCtr, ValueByName, HostParam, "NCBUSCTL.CTLDTA", TwentyBytes)

#define QV_REFERENCE_CURRENCIES(X)      \
  X(CcyNbrToCod, "CCYNBR", "CCYDGTCOD") \
  X(CcyCodToNbr, "CCYDGTCOD", "CCYNBR") \
  X(GetCcyName, "CCYDGTCOD", "CCYENG")
