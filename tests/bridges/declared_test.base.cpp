// The bridges that only QVBase holds (the shared-store client, the loaders of the outside
// libraries, the language-database client, the log, the request check) and QVBase's own forms
// of the wrappers, with the types and signatures their callers are written against.
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bridges/basedlls.h"
#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "bridges/langclient.h"
#include "bridges/logfile.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/requestcheck.h"
#include "bridges/storeclient.h"
#include "core/ini.h"
#include "core/iniplus.h"
#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "outside/wordhoard/wordhoard.h"
#include "platform/wintypes.h"

// The store's entry table: its ownership flag public, its 92 entry-point slots; the loading,
// start and readiness.
static_assert(std::is_same_v<decltype(TESSERA::ownsLibrary), bool>);
static_assert(TESSERA::kSlotCount == 92);
static_assert(std::is_same_v<decltype(&InitStoreLibrary), TESSERA* (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&LoadStoreLibrary), TESSERA* (*)()>);
static_assert(std::is_same_v<decltype(&StoreInit), void (*)()>);
static_assert(std::is_same_v<decltype(&StoreIsReady), bool (*)()>);

// The store's typed wrappers: a key as a text; values of their types (ints and the long 32-bit, a
// pointer-size value), maps of text to text, lists of texts, record lists of maps.
static_assert(std::is_same_v<decltype(&StoreGetBool), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreSetBool), void (*)(const std::string&, bool)>);
static_assert(std::is_same_v<decltype(&StoreGetInt), int32_t (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreSetInt), void (*)(const std::string&, int32_t)>);
static_assert(std::is_same_v<decltype(&StoreSetLong), void (*)(const std::string&, int32_t)>);
static_assert(std::is_same_v<decltype(&StoreGetString), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreSetString), void (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreHasString), bool (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreSetPointer), void (*)(const std::string&, const void*)>);
static_assert(
    std::is_same_v<decltype(&StoreGetMap), std::map<std::string, std::string> (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreSetMap),
                             void (*)(const std::string&, const std::map<std::string, std::string>&)>);
static_assert(
    std::is_same_v<decltype(&StoreGetMapItem), std::string (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreSetMapItem),
                             void (*)(const std::string&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreResetMap), void (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreGetList), std::vector<std::string> (*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(&StoreSetList), void (*)(const std::string&, const std::vector<std::string>&)>);
static_assert(
    std::is_same_v<decltype(&StoreSetTable),
                   void (*)(const std::string&, const std::vector<std::map<std::string, std::string>>&)>);

// The store's INI and record-text wrappers: the containers filled or read; the section of an INI
// area as a QVProperty for QVString key and section, as a string map for plain texts.
static_assert(std::is_same_v<decltype(&StoreGetIni), void (*)(const std::string&, TIni&)>);
static_assert(std::is_same_v<decltype(&StoreSetIni), void (*)(const std::string&, const TIni&)>);
static_assert(std::is_same_v<decltype(static_cast<void (*)(const QVString&, const QVString&, QVProperty&)>(
                                 &StoreGetIniSection)),
                             void (*)(const QVString&, const QVString&, QVProperty&)>);
static_assert(
    std::is_same_v<decltype(static_cast<void (*)(const std::string&, const std::string&,
                                                 std::map<std::string, std::string>&)>(&StoreGetIniSection)),
                   void (*)(const std::string&, const std::string&, std::map<std::string, std::string>&)>);
static_assert(std::is_same_v<decltype(&StoreGetIniValue),
                             std::string (*)(const std::string&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreGetIniKey),
                             std::string (*)(const std::string&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreGetIniChildren),
                             void (*)(const std::string&, const std::string&, std::vector<std::string>&)>);
static_assert(std::is_same_v<decltype(&StoreGetIniPlusText), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreGetIniPlus), void (*)(const std::string&, TIniPlus&)>);
static_assert(
    std::is_same_v<decltype(&StoreSetIniPlusText), void (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&StoreSetIniPlus), void (*)(const std::string&, const TIniPlus&)>);
static_assert(
    std::is_same_v<decltype(&StoreGetRecords), void (*)(const std::string&, const std::string&,
                                                        std::vector<std::map<std::string, std::string>>&)>);

// The store's command routing: module, command and request in, reply and error out; the store's
// 32-bit result.
static_assert(
    std::is_same_v<decltype(&SendSysCommand), int32_t (*)(const std::string&, const std::string&,
                                                          const std::string&, std::string&, std::string&)>);

// The loaders: the language library by a NUL-terminated application name and path, QVCrypt and
// QVCom by a standard string. The maps of the language library's handle and entry points are
// read-only views for the rest of the library, since only the loader writes them (under the
// library's lock); the module handles of QVCrypt and QVCom likewise.
static_assert(std::is_same_v<decltype(&TDLLWrapper::LoadDLLs), int (*)(const char*)>);
static_assert(std::is_same_v<decltype(&ResolveWordhoardFunctions), int (*)(const char*)>);
static_assert(std::is_same_v<decltype(&UnloadWordhoard), int (*)()>);
static_assert(std::is_same_v<decltype(&LoadBaseDlls), bool (*)(const std::string&)>);
static_assert(std::size(kWordhoardEntryNames) == 19);
static_assert(std::string_view(kWordhoardEntryNames[0]) == "FreeBuffer" &&
              std::string_view(kWordhoardEntryNames[1]) == "UnLoad" &&
              std::string_view(kWordhoardEntryNames[2]) == "GetCurrentCharset" &&
              std::string_view(kWordhoardEntryNames[3]) == "GetLanguageName" &&
              std::string_view(kWordhoardEntryNames[4]) == "GetSupportedLanguages" &&
              std::string_view(kWordhoardEntryNames[5]) == "SetCurrentLanguage" &&
              std::string_view(kWordhoardEntryNames[6]) == "GetVCLString" &&
              std::string_view(kWordhoardEntryNames[7]) == "GetString" &&
              std::string_view(kWordhoardEntryNames[8]) == "GetMappedString" &&
              std::string_view(kWordhoardEntryNames[9]) == "UpdateResourceDB" &&
              std::string_view(kWordhoardEntryNames[10]) == "GB2Big5" &&
              std::string_view(kWordhoardEntryNames[11]) == "Big52GB" &&
              std::string_view(kWordhoardEntryNames[12]) == "Init" &&
              std::string_view(kWordhoardEntryNames[13]) == "GetFieldTransformDef" &&
              std::string_view(kWordhoardEntryNames[14]) == "GetFieldDef" &&
              std::string_view(kWordhoardEntryNames[15]) == "GetInterfaceDef" &&
              std::string_view(kWordhoardEntryNames[16]) == "GetRequestDef" &&
              std::string_view(kWordhoardEntryNames[17]) == "GetInterfaceFieldDef" &&
              std::string_view(kWordhoardEntryNames[18]) == "GetRequestInterfaceDef");
static_assert(std::is_same_v<LibraryHandleMap, std::map<std::string, platform::HMODULE>>);
static_assert(std::is_same_v<LibraryEntryMap, std::map<std::string, platform::FARPROC>>);
static_assert(std::is_same_v<decltype(g_LibraryHandles), const LibraryHandleMap&>);
static_assert(std::is_same_v<decltype(g_LibraryEntries), const LibraryEntryMap&>);
static_assert(std::is_same_v<decltype(g_hQVCrypt), const platform::HMODULE&>);
static_assert(std::is_same_v<decltype(g_hQVCom), const platform::HMODULE&>);

// The process's wrappers. The crypto wrapper's pointer is read and written atomically, since the
// keep-alive thread logs through it while a teardown may clear it.
static_assert(std::is_same_v<decltype(g_QVCom), TQVCom*>);
static_assert(std::is_same_v<decltype(g_QVCrypt), globals::AtomicPointer<TQVCrypt>>);
static_assert(std::is_convertible_v<const globals::AtomicPointer<TQVCrypt>&, TQVCrypt*>);

// The language library's entry points as the client calls them: texts with their lengths, code
// pages as ints, &p and &len a buffer the library hands out, int 0 for success.
static_assert(std::is_same_v<WordhoardInitFn, int(const char*, int)>);
static_assert(std::is_same_v<WordhoardGetCurrentCharsetFn, int(int*)>);
static_assert(std::is_same_v<WordhoardGetLanguageNameFn, int(char**, int*, int, int)>);
static_assert(
    std::is_same_v<WordhoardGetVCLStringFn, int(const char*, int, int, const char*, int, char**, int*)>);
static_assert(
    std::is_same_v<WordhoardGetStringFn, int(const char*, int, int, int, unsigned char, char**, int*)>);
static_assert(std::is_same_v<WordhoardGetMappedStringFn, int(const char*, int, int, char**, int*)>);
static_assert(std::is_same_v<WordhoardGB2Big5Fn, int(const char*, int, char**)>);
static_assert(std::is_same_v<WordhoardBig52GBFn, int(const char*, int, char**)>);
static_assert(std::is_same_v<WordhoardFreeBufferFn, void(void*)>);

// The language-database client: code pages as ints; texts by constant reference.
static_assert(std::is_same_v<decltype(&LangProcAddress), platform::FARPROC (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&InitLanguageLibrary), int (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&LangGetCurrentCharset), int (*)()>);
static_assert(std::is_same_v<decltype(static_cast<std::string (*)(int, int)>(&LangGetLanguageName)),
                             std::string (*)(int, int)>);
static_assert(
    std::is_same_v<decltype(static_cast<std::string (*)()>(&LangGetLanguageName)), std::string (*)()>);
static_assert(std::is_same_v<decltype(static_cast<QVIniPlus (*)(const std::string&, int, const std::string&)>(
                                 &LoadVclStrings)),
                             QVIniPlus (*)(const std::string&, int, const std::string&)>);
static_assert(std::is_same_v<
              decltype(static_cast<QVIniPlus (*)(const std::string&, const std::string&)>(&LoadVclStrings)),
              QVIniPlus (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(static_cast<QVIniPlus (*)(const std::string&)>(&LoadVclStrings)),
                             QVIniPlus (*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(static_cast<std::string (*)(const std::string&, int, bool)>(&LangGetString)),
                   std::string (*)(const std::string&, int, bool)>);
static_assert(std::is_same_v<decltype(static_cast<std::string (*)(const std::string&, bool)>(&LangGetString)),
                             std::string (*)(const std::string&, bool)>);
static_assert(
    std::is_same_v<decltype(static_cast<std::string (*)(const std::string&, int)>(&LangGetMappedString)),
                   std::string (*)(const std::string&, int)>);
static_assert(std::is_same_v<decltype(static_cast<std::string (*)(const std::string&)>(&LangGetMappedString)),
                             std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&LangGb2Big5), std::string (*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&LangBig52Gb), std::string (*)(const std::string&)>);

// The log's four entry points: texts in, nothing out, nothing thrown. The writer reads the
// configuration once per line and hands the cut and the cipher what they need of it: the path
// and limit, the password.
static_assert(std::is_same_v<decltype(&LogInfo), void (*)(const std::string&) noexcept>);
static_assert(
    std::is_same_v<decltype(&LogInfoAt), void (*)(const std::string&, const std::string&) noexcept>);
static_assert(std::is_same_v<decltype(&LogError), void (*)(const std::string&) noexcept>);
static_assert(
    std::is_same_v<decltype(&LogErrorAt), void (*)(const std::string&, const std::string&) noexcept>);
static_assert(std::is_same_v<decltype(&WriteLogLine), void (*)(const std::string&) noexcept>);
static_assert(
    std::is_same_v<decltype(&EncryptLogLine), std::string (*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TrimLogFile), bool (*)(const std::string&, uint32_t)>);

// The request check: the text, whether to log, the context; true when an illegal byte is found.
// It never throws: its log never fails its caller.
static_assert(std::is_same_v<decltype(&CheckRequestText),
                             bool (*)(const std::string&, bool, const std::string&) noexcept>);

// TQVCom's QVBase forms: the URL request, the record forms over QVString and QVIniPlus, the
// thread binding by id; the entry point of the URL request answers a status.
static_assert(std::is_same_v<decltype(&TQVCom::RequestUrl),
                             bool (TQVCom::*)(const std::string&, const std::string&, std::string&)>);
static_assert(
    std::is_same_v<
        decltype(static_cast<void (TQVCom::*)(int, const QVString&, QVIniPlus&, QVIniPlus&)>(&TQVCom::Comm)),
        void (TQVCom::*)(int, const QVString&, QVIniPlus&, QVIniPlus&)>);
static_assert(std::is_same_v<decltype(static_cast<void (TQVCom::*)(int, const QVString&, const QVString&,
                                                                   QVString&, bool)>(&TQVCom::Comm)),
                             void (TQVCom::*)(int, const QVString&, const QVString&, QVString&, bool)>);
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVCom::*)(int, const QVString&, QVIniPlus&, const QVString&,
                                                         QVIniPlus&)>(&TQVCom::CofaceCom)),
                   void (TQVCom::*)(int, const QVString&, QVIniPlus&, const QVString&, QVIniPlus&)>);
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVCom::*)(platform::DWORD)>(&TQVCom::InitThreadGlobalData)),
                   void (TQVCom::*)(platform::DWORD)>);
static_assert(
    std::is_same_v<decltype(TQVCom::pRequestUrl), QVComEntry<int(const char*, const char*, char**)>>);

// TQVCrypt's QVBase methods: the application name told again, RC4 and the symmetric cipher under
// a caller's key, the encrypted files under QVCrypt's key, a caller's key or a password, the
// settings file, the thread binding by id.
static_assert(std::is_same_v<decltype(&TQVCrypt::LoginThreadInit), int (TQVCrypt::*)()>);
static_assert(std::is_same_v<decltype(&TQVCrypt::RC4_Bytes),
                             std::string (TQVCrypt::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::SymkeyEncrypt),
                             std::string (TQVCrypt::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::SymkeyDecrypt),
                             std::string (TQVCrypt::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::SaveEncryptStream),
                             bool (TQVCrypt::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::LoadEncryptStreamWithKey),
                             bool (TQVCrypt::*)(const std::string&, std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::SaveEncryptStreamWithKey),
                             bool (TQVCrypt::*)(const std::string&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::LoadEncryptStreamWithPwd),
                             bool (TQVCrypt::*)(const std::string&, std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::SaveEncryptStreamWithPwd),
                             bool (TQVCrypt::*)(const std::string&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::ReadQVEncryptedFile),
                             void (TQVCrypt::*)(const std::string&, std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::WriteQVEncryptedFile),
                             void (TQVCrypt::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<
              decltype(static_cast<void (TQVCrypt::*)(platform::DWORD)>(&TQVCrypt::InitThreadGlobalData)),
              void (TQVCrypt::*)(platform::DWORD)>);

// TQVCrypt's entry points of QVBase: the files under a key or a password.
static_assert(std::is_same_v<decltype(TQVCrypt::pSaveEncryptStream),
                             QVCryptEntry<bool(const char*, const char*, int)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pLoadEncryptStreamWithKey),
                             QVCryptEntry<bool(const char*, char**, int*, const char*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pSaveEncryptStreamWithKey),
                             QVCryptEntry<bool(const char*, const char*, int, const char*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pTextToKey), QVCryptEntry<bool(const char*, char**, int*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pPasswordText), QVCryptEntry<bool(const char*, char**)>>);
