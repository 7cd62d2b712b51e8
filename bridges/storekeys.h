// Names of the keys under which the client's state lives in the shared store
// (bridges/storeclient.h). A key is "SYS:" area ":" item. Names only: this header holds no code,
// so that every layer that talks to the store may include it.
//
// The keys are the contract between this library, the host and the business modules, which
// share one store in the process. The system information (sysinfo/sysinfo.h) gives most of them
// typed accessors and defaults (sysinfo/sysinfotable.h).
#pragma once

namespace storekeys {

// Module handles of the outside libraries, so that business modules and the host find them
// loaded (pointer values).
inline constexpr char kBaseDllTessera[] = "SYS:BASEDLL:TESSERA";
inline constexpr char kBaseDllQVCrypt[] = "SYS:BASEDLL:QVCRYPT";
inline constexpr char kBaseDllQVCom[] = "SYS:BASEDLL:QVCOM";

// The id of the thread that built the crypto wrapper (an int).
inline constexpr char kBaseMainThreadId[] = "SYS:BASE:MAINTHREADID";

// The process and its installation.
inline constexpr char kBaseVersion[] = "SYS:BASE:VERSION";
inline constexpr char kBaseOsVersion[] = "SYS:BASE:OSVERSION";
inline constexpr char kBaseSymKey[] = "SYS:BASE:SYMKEY";
inline constexpr char kBaseProgTyp[] = "SYS:BASE:PROGTYP";
inline constexpr char kBaseConnTyp[] = "SYS:BASE:CONNTYP";
inline constexpr char kBaseHMap[] = "SYS:BASE:HMAP";
inline constexpr char kBaseIcCardDriver[] = "SYS:BASE:ICCARDDRIVER";
inline constexpr char kBaseShowTip[] = "SYS:BASE:SHOWTIP";
inline constexpr char kBaseShowGuide[] = "SYS:BASE:SHOWGUIDE";
inline constexpr char kBaseSimulateTab[] = "SYS:BASE:SIMULATETAB";
inline constexpr char kBaseFlatButton[] = "SYS:BASE:FLATBUTTON";
inline constexpr char kBaseShowNotice[] = "SYS:BASE:SHOWNOTICE";
inline constexpr char kBaseRelease[] = "SYS:BASE:RELEASE";
inline constexpr char kBaseAlign[] = "SYS:BASE:ALIGN";
inline constexpr char kBaseServerTimeDifferent[] = "SYS:BASE:SERVERTIMEDIFFERENT";
inline constexpr char kBaseAppNam[] = "SYS:BASE:APPNAM";
inline constexpr char kBaseGlobalKey[] = "SYS:BASE:GLOBALKEY";
inline constexpr char kBaseIdleTime[] = "SYS:BASE:IDLETIME";
inline constexpr char kBaseCertSystem[] = "SYS:BASE:CERTSYSTEM";
// The log's configuration, a map read item by item by every line the log writes
// (bridges/logfile.h) and filled by the system-information loader. TOKEEP is not read by the log.
inline constexpr char kBaseLogCfg[] = "SYS:BASE:LOGCFG";
inline constexpr char kLogCfgId[] = "ID";
inline constexpr char kLogCfgLogPath[] = "LOGPATH";
inline constexpr char kLogCfgPassword[] = "PASSWORD";
inline constexpr char kLogCfgMaxSize[] = "MAXSIZE";
inline constexpr char kLogCfgToKeep[] = "TOKEEP";

// Business settings.
inline constexpr char kBusiEncryptLocal[] = "SYS:BUSI:ENCRYPTLOCAL";

// The user's corporation.
inline constexpr char kCorpCorNbr[] = "SYS:CORP:CORNBR";
inline constexpr char kCorpRelNbr[] = "SYS:CORP:RELNBR";
inline constexpr char kCorpGrpRelNbr[] = "SYS:CORP:GRPRELNBR";
inline constexpr char kCorpCorpCtrl[] = "SYS:CORP:CORPCTRL";
inline constexpr char kCorpCorpType[] = "SYS:CORP:CORPTYPE";
inline constexpr char kCorpAdmTyp[] = "SYS:CORP:ADMTYP";
inline constexpr char kCorpMchNbr[] = "SYS:CORP:MCHNBR";
inline constexpr char kCorpYurMch[] = "SYS:CORP:YURMCH";
inline constexpr char kCorpMchBus[] = "SYS:CORP:MCHBUS";
inline constexpr char kCorpPropCorps[] = "SYS:CORP:PROPCORPS";

// The logged-in user.
inline constexpr char kUserUserNo[] = "SYS:USER:USERNO";
inline constexpr char kUserUseName[] = "SYS:USER:USENAME";
inline constexpr char kUserLoginName[] = "SYS:USER:LOGINNAME";
inline constexpr char kUserIcNo[] = "SYS:USER:ICNO";
inline constexpr char kUserOnlinePwd[] = "SYS:USER:ONLINEPWD";
inline constexpr char kUserIccPwd[] = "SYS:USER:ICCPWD";
// The session's certificate text.
inline constexpr char kUserCert[] = "SYS:USER:CERT";
inline constexpr char kUserUserCtrl[] = "SYS:USER:USERCTRL";
inline constexpr char kUserLastLogin[] = "SYS:USER:LASTLOGIN";
inline constexpr char kUserRltDpt[] = "SYS:USER:RLTDPT";
inline constexpr char kUserVerInf[] = "SYS:USER:VERINF";
inline constexpr char kUserRsv43Z[] = "SYS:USER:RSV43Z";
inline constexpr char kUserMchUser[] = "SYS:USER:MCHUSER";
inline constexpr char kUserCertLogin[] = "SYS:USER:CERTLOGIN";
inline constexpr char kUserAdmType[] = "SYS:USER:ADMTYPE";
inline constexpr char kUserStatus[] = "SYS:USER:STATUS";
inline constexpr char kUserVpAuty[] = "SYS:USER:VPAUTY";

// The installation's folders and files (sysinfo/layout.base.cpp builds them).
inline constexpr char kLocalFileRootDir[] = "SYS:LOCALFILE:ROOTDIR";
inline constexpr char kLocalFileBinDir[] = "SYS:LOCALFILE:BINDIR";
inline constexpr char kLocalFilePropDir[] = "SYS:LOCALFILE:PROPDIR";
inline constexpr char kLocalFileTempDir[] = "SYS:LOCALFILE:TEMPDIR";
inline constexpr char kLocalFileAbsSysDir[] = "SYS:LOCALFILE:ABSSYSDIR";
inline constexpr char kLocalFileImgDir[] = "SYS:LOCALFILE:IMGDIR";
inline constexpr char kLocalFileHelpFile[] = "SYS:LOCALFILE:HELPFILE";
inline constexpr char kLocalFileCsHelp[] = "SYS:LOCALFILE:CSHELP";
inline constexpr char kLocalFileQVComDll[] = "SYS:LOCALFILE:QVCOMDLL";
inline constexpr char kLocalFileQVCryptDll[] = "SYS:LOCALFILE:QVCRYPTDLL";
inline constexpr char kLocalFileFinanceDll[] = "SYS:LOCALFILE:FINANCEDLL";
inline constexpr char kLocalFileFinanceXQBDll[] = "SYS:LOCALFILE:FINANCEXQBDLL";
inline constexpr char kLocalFileQVExcelDll[] = "SYS:LOCALFILE:QVEXCELDLL";
inline constexpr char kLocalFileQVPrintDll[] = "SYS:LOCALFILE:QVPRINTDLL";
inline constexpr char kLocalFileQVUpdateDll[] = "SYS:LOCALFILE:QVUPDATEDLL";
inline constexpr char kLocalFileDownloadedFile[] = "SYS:LOCALFILE:DOWNLOADEDFILE";
inline constexpr char kLocalFileChainFile[] = "SYS:LOCALFILE:CHAINFILE";
inline constexpr char kLocalFileTrsCodPath[] = "SYS:LOCALFILE:TRSCODPATH";
inline constexpr char kLocalFileDataDir[] = "SYS:LOCALFILE:DATADIR";
inline constexpr char kLocalFileSysDataDir[] = "SYS:LOCALFILE:SYSDATADIR";
inline constexpr char kLocalFileLocalInfo[] = "SYS:LOCALFILE:LOCALINFO";
inline constexpr char kLocalFileUseFreq[] = "SYS:LOCALFILE:USEFREQ";
inline constexpr char kLocalFilePayTempFile[] = "SYS:LOCALFILE:PAYTEMPFILE";
inline constexpr char kLocalFileDefDataPath[] = "SYS:LOCALFILE:DEFDATAPATH";
inline constexpr char kLocalFileAccountDir[] = "SYS:LOCALFILE:ACCOUNTDIR";
inline constexpr char kLocalFilePayDir[] = "SYS:LOCALFILE:PAYDIR";
inline constexpr char kLocalFileSalaryDir[] = "SYS:LOCALFILE:SALARYDIR";
inline constexpr char kLocalFileOtherDir[] = "SYS:LOCALFILE:OTHERDIR";

// Local settings of the user's work (the record text sits in the LOCALFILE area).
inline constexpr char kLocalInfoRcvLmt[] = "SYS:LOCALINFO:RCVLMT";
inline constexpr char kLocalInfoBenefLmt[] = "SYS:LOCALINFO:BENEFLMT";
inline constexpr char kLocalInfoErrorWhenStart[] = "SYS:LOCALINFO:ERRORWHENSTART";
inline constexpr char kLocalFileLocalInfoData[] = "SYS:LOCALFILE:LOCALINFODATA";

// The reference data (sysinfo/sysproperty.h): each area holds one container's whole text, INI
// text or record text, and the store answers section questions on it.
inline constexpr char kPropFldDef[] = "SYS:PROP:FLDDEF";
inline constexpr char kPropCity[] = "SYS:PROP:CITY";
inline constexpr char kPropNewCity[] = "SYS:PROP:NEWCITY";
inline constexpr char kPropHostParam[] = "SYS:PROP:HOSTPARAM";
inline constexpr char kPropNewHostParam[] = "SYS:PROP:NEWHOSTPARAM";
inline constexpr char kPropSysParam[] = "SYS:PROP:SYSPARAM";
inline constexpr char kPropFinanceFmt[] = "SYS:PROP:FINANCEFMT";
inline constexpr char kPropRepContent[] = "SYS:PROP:REPCONTENT";
inline constexpr char kPropRepDescript[] = "SYS:PROP:REPDESCRIPT";
inline constexpr char kPropLC[] = "SYS:PROP:LC";
inline constexpr char kPropUniSysparam[] = "SYS:PROP:UNISYSPARAM";
inline constexpr char kPropHostExpand[] = "SYS:PROP:HOSTEXPAND";
inline constexpr char kPropExpandNeeded[] = "SYS:PROP:EXPANDNEEDED";
inline constexpr char kPropErrCod[] = "SYS:PROP:ERRCOD";
inline constexpr char kPropPattern[] = "SYS:PROP:PATTERN";

}  // namespace storekeys
