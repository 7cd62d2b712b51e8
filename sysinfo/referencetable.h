// The tables of the reference data's store areas and lookups (sysinfo/sysproperty.h): the one
// source of the methods' names, declared in sysproperty.h and defined in the sysproperty sources,
// and of what each asks the store.
//
// Areas, X(name, key, kind): Set<name> writes the container's whole text under the key, Get<name>
// fills a container from it.
//   kind  Ini (TIni, StoreSetIni/StoreGetIni), Records (TIniPlus, StoreSetIniPlus/StoreGetIniPlus)
//         or List (a list of texts, StoreSetList/StoreGetList)
//
// Fixed-section lookups, X(method, question, area, section, shape): one text in, one text out.
//   question  NameByValue (the name of the section's first entry holding the text,
//             StoreGetIniKey) or ValueByName (the value of the section's first entry of that name,
//             StoreGetIniValue)
//   shape     what the store's answer becomes: AsStored; OrTen ("10" for an empty answer); OrYuan
//             (the yuan sign in the current language for an empty answer); SecondPiece (the
//             second of the pieces cut at ':', empty with fewer than two); TwentyBytes (cut to 20
//             bytes, or filled at its end with '0' to 20)
//
// Caller's-section lookups, X(method, question, area): the section and the text in, a text out.
//
// Currencies, X(method, search field, result field) over the records of section "CURRENCY" of
// the international data: the result field of the first record whose search field is the text.
// QVBase only.
#pragma once

#include "edition/export.h"
#if QV_EDITION_V1
#error "the reference data's store areas belong to QVBase only"
#endif

#include "bridges/storekeys.h"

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

#define QV_REFERENCE_LOOKUPS(X)                                                    \
  X(GetCcyNbr, NameByValue, storekeys::kPropNewHostParam, "SYCCYNBR", AsStored)    \
  X(GetC_CcyNbr, ValueByName, storekeys::kPropNewHostParam, "SYCCYNBR", OrTen)     \
  X(GetBbkNbr, NameByValue, storekeys::kPropNewHostParam, "NCBBKNBR", AsStored)    \
  X(GetC_BbkNbr, ValueByName, storekeys::kPropNewHostParam, "NCBBKNBR", AsStored)  \
  X(GetCcyIco, ValueByName, storekeys::kPropSysParam, "CURRENCYICON", AsStored)    \
  X(GetCcyUnt, ValueByName, storekeys::kPropSysParam, "CURRENCYUNIT", OrYuan)      \
  X(GetCorPst, NameByValue, storekeys::kPropSysParam, "NCCORPST", AsStored)        \
  X(GetC_CorPst, ValueByName, storekeys::kPropSysParam, "NCCORPST", AsStored)      \
  X(GetCtfTyp, NameByValue, storekeys::kPropSysParam, "NCCTFTYP", AsStored)        \
  X(GetC_CtfTyp, ValueByName, storekeys::kPropSysParam, "NCCTFTYP", AsStored)      \
  X(GetCtnCod, NameByValue, storekeys::kPropSysParam, "PBCNRCOD", AsStored)        \
  X(GetC_CtnCod, ValueByName, storekeys::kPropSysParam, "PBCNRCOD", AsStored)      \
  X(GetC_UsrTyp, ValueByName, storekeys::kPropSysParam, "NCUSRTYP", AsStored)      \
  X(GetC_UsrSts, ValueByName, storekeys::kPropSysParam, "NCUSRSTS", AsStored)      \
  X(GetC_IntCod, ValueByName, storekeys::kPropSysParam, "ACINTCOD", AsStored)      \
  X(GetC_StsCod, ValueByName, storekeys::kPropSysParam, "STSCOD", AsStored)        \
  X(GetC_AccItm, ValueByName, storekeys::kPropSysParam, "ACACCITM", AsStored)      \
  X(GetAgcTyp, NameByValue, storekeys::kPropSysParam, "AGCTYP", AsStored)          \
  X(GetC_AgcTyp, ValueByName, storekeys::kPropSysParam, "AGCTYP", AsStored)        \
  X(GetAgpTyp, NameByValue, storekeys::kPropSysParam, "AGPTYP", AsStored)          \
  X(GetC_AgpTyp, ValueByName, storekeys::kPropSysParam, "AGPTYP", AsStored)        \
  X(GetSalTyp, NameByValue, storekeys::kPropSysParam, "SALTYP", AsStored)          \
  X(GetC_SalTyp, ValueByName, storekeys::kPropSysParam, "SALTYP", AsStored)        \
  X(GetC_IntTyp, ValueByName, storekeys::kPropSysParam, "ACINTTYP", AsStored)      \
  X(GetFilter, ValueByName, storekeys::kPropSysParam, "FILETRANSFER", SecondPiece) \
  X(GetBusCod, NameByValue, storekeys::kPropHostParam, "NCBUSCOD", AsStored)       \
  X(GetC_BusCod, ValueByName, storekeys::kPropHostParam, "NCBUSCOD", AsStored)     \
  X(GetStlChn, NameByValue, storekeys::kPropHostParam, "NCSTLCHN", AsStored)       \
  X(GetC_StlChn, ValueByName, storekeys::kPropHostParam, "NCSTLCHN", AsStored)     \
  X(GetC_ReqSts, ValueByName, storekeys::kPropHostParam, "NCREQSTA", AsStored)     \
  X(GetC_RtnFlg, ValueByName, storekeys::kPropHostParam, "NCRTNFLG", AsStored)     \
  X(GetC_OprChn, ValueByName, storekeys::kPropHostParam, "NCOPRCHN", AsStored)     \
  X(GetC_OprCod, ValueByName, storekeys::kPropHostParam, "NCGRTOPR", AsStored)     \
  X(GetC_OrdSta, ValueByName, storekeys::kPropHostParam, "NCORDSTA", AsStored)     \
  X(GetC_OrdSts, ValueByName, storekeys::kPropHostParam, "NCORDSTS", AsStored)     \
  X(GetC_AvlTyp, ValueByName, storekeys::kPropHostParam, "NCAVLTP2", AsStored)     \
  X(GetC_DrfTim, ValueByName, storekeys::kPropHostParam, "NCDRFTM2", AsStored)     \
  X(GetBusCtr, ValueByName, storekeys::kPropHostParam, "NCBUSCTL.CTLDTA", TwentyBytes)

#define QV_REFERENCE_SECTION_LOOKUPS(X)                                \
  X(GetKey, NameByValue, storekeys::kPropSysParam)                     \
  X(GetValue, ValueByName, storekeys::kPropSysParam)                   \
  X(GetSysParamByValue, NameByValue, storekeys::kPropSysParam)         \
  X(GetSysParamByKey, ValueByName, storekeys::kPropSysParam)           \
  X(GetHostParamByValue, NameByValue, storekeys::kPropHostParam)       \
  X(GetHostParamByKey, ValueByName, storekeys::kPropHostParam)         \
  X(GetNewHostParamByValue, NameByValue, storekeys::kPropNewHostParam) \
  X(GetNewHostParamByKey, ValueByName, storekeys::kPropNewHostParam)

#define QV_REFERENCE_CURRENCIES(X)      \
  X(CcyNbrToCod, "CCYNBR", "CCYDGTCOD") \
  X(CcyCodToNbr, "CCYDGTCOD", "CCYNBR") \
  X(GetCcyName, "CCYDGTCOD", "CCYENG")
