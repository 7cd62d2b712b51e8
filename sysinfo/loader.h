// LoadSysInfo: brings the system information to its starting state.
//
// QVBase: at the host's initialisation and again after every logout. It writes every default (SetDefaults of each part), reads the application's settings from the
// registry (HKEY_LOCAL_MACHINE "SOFTWARE\XQB\<APPNAM>\" Application, User, Business, Other and
// Comm; a missing key or value reads as the empty text), lays out the installation and the
// anonymous user's folders (TLocalFile), publishes the log's configuration, derives the
// installation's two keys through the crypto wrapper and chooses the certificate system. Keys
// without a default keep their values (the last user's login name included); the application
// name and the connection type survive through TBaseInfo.
//
// Registry rules (byte for byte, case-sensitive): CertLogin, EncryptLocal and SimulateTab are
// true only for "Y"; ShowTip, ShowGuide, FlatButton and ShowNotice false only for "N"; RELEASE
// false only for Debug "Y"; ALIGN 2 for "2", else 1; IDLETIME is IdleTime in seconds
// (StrUtil::ToInt; 1 to 59 mean 180) times 1000, within the int range; DEFDATAPATH is true when
// AccountDir is empty; CERTSYSTEM is 1 or 2 when XQBHost0, lower-cased, is the built-in
// development or test host (sysinfo/builtinaddresses.h), else 0.
//
// Keys: GLOBALKEY is the RC4-Base64 decoding of GlobalKey (TQVCrypt::DecodeRC4Base64, all its
// bytes) followed by the key constant (builtinkeys::InstallationKey); SYMKEY is HMAC-MD5 then
// HMAC-SHA1 of GLOBALKEY under the key constant, raw bytes. An empty GlobalKey keeps this
// derivation and is logged.
//
// Needs the store loaded, the language library loaded, g_QVCrypt built, g_SysInfo set and
// "SYS:BASE:APPNAM" written; with g_SysInfo or g_QVCrypt null (or info null) it throws
// "BAS0000 System has not been inited." before writing anything. A failing store or crypto call
// throws its TException and ends the loader there (keys written before keep their values).
//
// QVBaseV1: at the host's initialisation, into the calling thread's SysInfo, whose application
// name is set. It writes every part's defaults and reads less: Application (Version unchanged;
// InstallPath for the layout, TLocalFile::InitLocalFiles), User (CertLogin; LoginName taken
// unchanged) and Other (SimulateTab, FlatButton, Align, Debug and IdleTime by the rules above,
// and Pattern, the skin, "经典配置" when empty). A sub-key that does not open throws TException
// "读注册表失败！", an empty InstallPath "取安装目录失败！" (GBK bytes); what was written before
// keeps its value. The layout needs the calling thread's language object.
#pragma once

#include "edition/export.h"
#include "sysinfo/sysinfo.h"

// The parts of info get their defaults. QVBase: every later read and write goes through
// g_SysInfo (the host passes g_SysInfo). QVBaseV1: info is filled.
void LoadSysInfo(SysInfo* info);
