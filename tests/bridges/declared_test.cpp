// The wrappers of the outside libraries as both editions hold them, with the types and
// signatures their callers are written against: the methods, and the entry points as public
// members called like the functions they hold (arguments in the order the library takes them).
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "core/ini.h"
#include "core/iniplus.h"
#include "platform/wintypes.h"

// TQVCom: its one virtual operation the destructor; built over a module handle; the id of the
// thread that ran Init. The speed is atomic, since the keep-alive thread and the host's thread
// both set it.
static_assert(std::has_virtual_destructor_v<TQVCom>);
// std::is_constructible_v also accepts an explicit constructor, so this shows only that a TQVCom
// can be built from a void* handle, not that a handle converts to one implicitly.
static_assert(std::is_constructible_v<TQVCom, void*>);
// decltype of a qualified member name gives its declared type whether the member is static or not.
// It compiles here only if the member is accessible at namespace scope, so threadId must be
// public. A declared type that is an alias resolving to the same type as platform::DWORD passes as
// well.
static_assert(std::is_same_v<decltype(TQVCom::threadId), platform::DWORD>);
// The match is exact: a plain or volatile int would fail, so every access to speed goes through
// std::atomic operations.
static_assert(std::is_same_v<decltype(TQVCom::speed), std::atomic<int>>);

// TQVCom's methods of both editions: texts in by constant reference, out by reference; the
// requests and replies of record text as TIniPlus; the kind an int.
static_assert(std::is_same_v<decltype(&TQVCom::Init), void (TQVCom::*)(void*)>);
// GetSpeed is const, so it can be called through a const reference, and it hands the speed back as
// text although the stored speed is an int.
static_assert(std::is_same_v<decltype(&TQVCom::GetSpeed), std::string (TQVCom::*)() const>);
// Taking &TQVCom::TestCom inside decltype compiles only while TestCom has a single overload; a
// second overload makes this a compile error rather than a failed assertion.
static_assert(std::is_same_v<decltype(&TQVCom::TestCom), bool (TQVCom::*)(const std::string&)>);
// The three constant strings go in and the last two std::string references are filled as outputs;
// the bool is the only result.
static_assert(std::is_same_v<decltype(&TQVCom::HttpCom),
                             bool (TQVCom::*)(const std::string&, const std::string&, const std::string&,
                                              std::string&, std::string&)>);
// GetIni returns nothing and fills the caller's TIni instead.
static_assert(std::is_same_v<decltype(&TQVCom::GetIni), void (TQVCom::*)(const std::string&, TIni&)>);
// The trailing bool is a plain value parameter; a default argument on it would not change this
// member-pointer type.
static_assert(
    std::is_same_v<decltype(&TQVCom::GetFile), void (TQVCom::*)(const std::string&, std::string&, bool)>);
// Com takes the kind first and then two texts in, the same order as the first three parameters of
// pCom; the reply comes back through the last reference.
static_assert(std::is_same_v<decltype(&TQVCom::Com),
                             void (TQVCom::*)(int, const std::string&, const std::string&, std::string&)>);
// GetCert answers by value rather than through an output reference.
static_assert(std::is_same_v<decltype(&TQVCom::GetCert), std::string (TQVCom::*)(const std::string&)>);
// Three outputs by reference, one for each pointer and length pair of pGetDoubleCert.
static_assert(std::is_same_v<decltype(&TQVCom::GetDoubleCert),
                             bool (TQVCom::*)(const std::string&, std::string&, std::string&, std::string&)>);
// Comm is overloaded, so &TQVCom::Comm has no single type. The static_cast selects the overload
// with exactly this signature and fails to compile if there is none, which is the real check; once
// the cast compiles, the outer is_same is true.
static_assert(
    std::is_same_v<
        decltype(static_cast<void (TQVCom::*)(int, const std::string&, TIniPlus&, TIniPlus&)>(&TQVCom::Comm)),
        void (TQVCom::*)(int, const std::string&, TIniPlus&, TIniPlus&)>);
// The second Comm overload adds a trailing bool. It has to be a declaration of its own: a default
// argument on the four-argument form would leave no five-argument overload for this cast to
// select.
static_assert(std::is_same_v<decltype(static_cast<void (TQVCom::*)(int, const std::string&, TIniPlus&,
                                                                   TIniPlus&, bool)>(&TQVCom::Comm)),
                             void (TQVCom::*)(int, const std::string&, TIniPlus&, TIniPlus&, bool)>);
// CertLogin and SetCertRelation have identical signatures, as do their entry points pCertLogin and
// pSetCertRelation.
static_assert(std::is_same_v<decltype(&TQVCom::CertLogin),
                             void (TQVCom::*)(const std::string&, const std::string&, TIniPlus&, TIniPlus&)>);
static_assert(std::is_same_v<decltype(&TQVCom::SetCertRelation),
                             void (TQVCom::*)(const std::string&, const std::string&, TIniPlus&, TIniPlus&)>);
// The property map is returned by value from two constant texts.
static_assert(
    std::is_same_v<decltype(&TQVCom::DataToProperty),
                   std::map<std::string, std::string> (TQVCom::*)(const std::string&, const std::string&)>);
// As with Comm, the cast picks one CofaceCom overload, so others may exist beside it; here a
// constant text sits between the request and the reply.
static_assert(
    std::is_same_v<decltype(static_cast<void (TQVCom::*)(int, const std::string&, TIniPlus&,
                                                         const std::string&, TIniPlus&)>(&TQVCom::CofaceCom)),
                   void (TQVCom::*)(int, const std::string&, TIniPlus&, const std::string&, TIniPlus&)>);
// CommString keeps both texts as std::string and answers a bool, unlike the TIniPlus forms of
// Comm, which return void.
static_assert(std::is_same_v<decltype(&TQVCom::CommString),
                             bool (TQVCom::*)(int, const std::string&, const std::string&, std::string&)>);
// The cast selects the overload that takes no arguments; other InitThreadGlobalData overloads may
// exist alongside it.
static_assert(std::is_same_v<decltype(static_cast<void (TQVCom::*)()>(&TQVCom::InitThreadGlobalData)),
                             void (TQVCom::*)()>);
// Both vectors are outputs taken by non-const reference; the bool is the result.
static_assert(std::is_same_v<decltype(&TQVCom::ReadSvrFiles),
                             bool (TQVCom::*)(std::vector<std::string>&, std::vector<std::string>&)>);
static_assert(std::is_same_v<decltype(&TQVCom::NeedRenewCert), std::string (TQVCom::*)(const std::string&)>);

// TQVCom's entry points of both editions: a one-byte boolean answer unless another is named; &p
// and &len a buffer QVCom hands out and its length; err an error buffer; the thread id 32-bit.
// Ordinal 17 takes the request's length before its data, as the callers pass it.
static_assert(std::is_same_v<decltype(TQVCom::pInitCom), QVComEntry<bool(void*, bool, const char*, char*)>>);
// pUninitCom takes nothing and answers an int, not a bool. QVComEntry is matched on the whole
// function type, so a return type that differs fails the assertion.
static_assert(std::is_same_v<decltype(TQVCom::pUninitCom), QVComEntry<int()>>);
// A void* parameter lets any of the char* buffers returned through the char** outputs be passed
// back without a cast.
static_assert(std::is_same_v<decltype(TQVCom::pFreeBuffer), QVComEntry<void(void*)>>);
static_assert(std::is_same_v<decltype(TQVCom::pTestCom), QVComEntry<bool(const char*, int, char*)>>);
// The server date and time comes back through a fixed-width 64-bit integer.
static_assert(std::is_same_v<decltype(TQVCom::pGetSvrDateTime), QVComEntry<bool(int64_t*)>>);
static_assert(
    std::is_same_v<decltype(TQVCom::pGetFile), QVComEntry<bool(const char*, char**, int*, bool, char*)>>);
// The int after the two texts is a length passed by value, and the reply's length comes back
// through the int* that follows the char**.
static_assert(std::is_same_v<decltype(TQVCom::pCom),
                             QVComEntry<bool(int, const char*, const char*, int, char**, int*, char*)>>);
// One text in, one buffer out with its length.
static_assert(std::is_same_v<decltype(TQVCom::pGetCert), QVComEntry<bool(const char*, char**, int*, char*)>>);
// pCertLogin hands its reply back through char** without an int* length, unlike pCom and pGetCert.
static_assert(std::is_same_v<decltype(TQVCom::pCertLogin),
                             QVComEntry<bool(const char*, const char*, int, const char*, char**, char*)>>);
static_assert(std::is_same_v<decltype(TQVCom::pSetCertRelation),
                             QVComEntry<bool(const char*, const char*, int, const char*, char**, char*)>>);
// pRenewCert hands out no buffer: all of its pointer parameters are const inputs except the final
// char*.
static_assert(std::is_same_v<decltype(TQVCom::pRenewCert),
                             QVComEntry<bool(const char*, const char*, int, int, const char*, char*)>>);
// pHttpCom takes nine parameters: the int, three texts, two ints, then the buffer, its length and
// the error buffer.
static_assert(std::is_same_v<
              decltype(TQVCom::pHttpCom),
              QVComEntry<bool(int, const char*, const char*, const char*, int, int, char**, int*, char*)>>);
static_assert(std::is_same_v<decltype(TQVCom::pGetSpeed), QVComEntry<int()>>);
// pComm ends with a bool after the error buffer, as the five-argument Comm does, and its reply has
// no length parameter.
static_assert(std::is_same_v<decltype(TQVCom::pComm),
                             QVComEntry<bool(int, const char*, const char*, char**, char*, bool)>>);
// pDataToProperty answers an int rather than a bool.
static_assert(std::is_same_v<decltype(TQVCom::pDataToProperty),
                             QVComEntry<int(const char*, int, const char*, char**)>>);
// pDownloadProp takes only a char*.
static_assert(std::is_same_v<decltype(TQVCom::pDownloadProp), QVComEntry<bool(char*)>>);
static_assert(std::is_same_v<decltype(TQVCom::pCofaceCom),
                             QVComEntry<bool(int, const char*, const char*, const char*, char**, char*)>>);
static_assert(std::is_same_v<decltype(TQVCom::pCommString),
                             QVComEntry<bool(int, const char*, const char*, char**, int*, char*)>>);
// A char*** output hands back an array of char* strings; pFreeSvrFiles takes a char** together
// with an int.
static_assert(std::is_same_v<decltype(TQVCom::pReadSvrFiles), QVComEntry<bool(const char*, char***, char*)>>);
static_assert(std::is_same_v<decltype(TQVCom::pFreeSvrFiles), QVComEntry<int(char**, int)>>);
// Same signature as TQVCrypt's pInitThreadGlobalData.
static_assert(std::is_same_v<decltype(TQVCom::pInitThreadGlobalData), QVComEntry<bool(uint32_t, char*)>>);
// pNeedRenewCert ends with two non-const char* parameters and hands out no char** buffer.
static_assert(std::is_same_v<decltype(TQVCom::pNeedRenewCert),
                             QVComEntry<bool(const char*, const char*, int, char*, char*)>>);
// Three char** and int* pairs, one for each string& output of GetDoubleCert.
static_assert(std::is_same_v<decltype(TQVCom::pGetDoubleCert),
                             QVComEntry<bool(const char*, char**, int*, char**, int*, char**, int*, char*)>>);

// TQVCrypt: its one virtual operation the destructor; built over a module handle and the
// application name.
static_assert(std::has_virtual_destructor_v<TQVCrypt>);
// Like TQVCom's handle constructor, with the application name as a second argument.
static_assert(std::is_constructible_v<TQVCrypt, void*, const std::string&>);

// TQVCrypt's methods of both editions.
static_assert(std::is_same_v<decltype(&TQVCrypt::Init), void (TQVCrypt::*)(void*)>);
// GetICNO and IsNewCA are not const, unlike TQVCom::GetSpeed.
static_assert(std::is_same_v<decltype(&TQVCrypt::GetICNO), std::string (TQVCrypt::*)()>);
static_assert(std::is_same_v<decltype(&TQVCrypt::GetKYID), std::string (TQVCrypt::*)(const std::string&)>);
// Both strings are outputs by reference; the bool is the result.
static_assert(std::is_same_v<decltype(&TQVCrypt::LoadCert), bool (TQVCrypt::*)(std::string&, std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::ReadCert), std::string (TQVCrypt::*)()>);
static_assert(std::is_same_v<decltype(&TQVCrypt::GetCertField),
                             std::string (TQVCrypt::*)(const std::string&, const std::string&)>);
// DecodeRC4Base64 and EncodeRC4Base64 share one text-to-text signature.
static_assert(
    std::is_same_v<decltype(&TQVCrypt::DecodeRC4Base64), std::string (TQVCrypt::*)(const std::string&)>);
static_assert(
    std::is_same_v<decltype(&TQVCrypt::EncodeRC4Base64), std::string (TQVCrypt::*)(const std::string&)>);
// The two HMAC methods share one signature of two texts to one; their entry points pHmacMd5 and
// pHmacSha1 are alike as well.
static_assert(std::is_same_v<decltype(&TQVCrypt::SEHMAC_MD5),
                             std::string (TQVCrypt::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::SEHMAC_SHA1),
                             std::string (TQVCrypt::*)(const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::SEDigest), std::string (TQVCrypt::*)(const std::string&)>);
// VerifySignature returns nothing; its three texts line up with the three pointer and length pairs
// of pVerifySignature.
static_assert(std::is_same_v<decltype(&TQVCrypt::VerifySignature),
                             void (TQVCrypt::*)(const std::string&, const std::string&, const std::string&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::LoadEncryptStream),
                             bool (TQVCrypt::*)(const std::string&, std::string&)>);
// Fills a std::map<std::string, std::string> by reference, the same map type that
// TQVCom::DataToProperty returns.
static_assert(std::is_same_v<decltype(&TQVCrypt::LoadEncryptProp),
                             bool (TQVCrypt::*)(const std::string&, std::map<std::string, std::string>&)>);
// LoadEncryptIni and LoadEncryptIniPlus differ only in the container they fill.
static_assert(
    std::is_same_v<decltype(&TQVCrypt::LoadEncryptIni), bool (TQVCrypt::*)(const std::string&, TIni&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::LoadEncryptIniPlus),
                             bool (TQVCrypt::*)(const std::string&, TIniPlus&)>);
static_assert(std::is_same_v<decltype(&TQVCrypt::IsNewCA), bool (TQVCrypt::*)()>);
// As on TQVCom, the cast selects the no-argument overload of InitThreadGlobalData.
static_assert(std::is_same_v<decltype(static_cast<void (TQVCrypt::*)()>(&TQVCrypt::InitThreadGlobalData)),
                             void (TQVCrypt::*)()>);

// TQVCrypt's entry points of both editions. Ordinal 15 takes the server's date (yyyymmdd) and the
// days first, then the certificate, as the callers pass them.
static_assert(std::is_same_v<decltype(TQVCrypt::pCreateFSE), QVCryptEntry<bool(const char*, int)>>);
// The bool comes first here, before the text and the error buffer.
static_assert(
    std::is_same_v<decltype(TQVCrypt::pCheckCardPwd), QVCryptEntry<bool(bool, const char*, char*)>>);
// pReleaseFSE, like pUninitCom, takes nothing and answers an int.
static_assert(std::is_same_v<decltype(TQVCrypt::pReleaseFSE), QVCryptEntry<int()>>);
// Same function type as TQVCom::pFreeBuffer, but held as a QVCryptEntry.
static_assert(std::is_same_v<decltype(TQVCrypt::pFreeBuffer), QVCryptEntry<void(void*)>>);
static_assert(
    std::is_same_v<decltype(TQVCrypt::pChangeCardPwd), QVCryptEntry<bool(const char*, const char*, char*)>>);
// Only outputs: a buffer handed out and its length.
static_assert(std::is_same_v<decltype(TQVCrypt::pGetRenewData), QVCryptEntry<bool(char**, int*)>>);
// A char* with an int* rather than a char**: the library can write into the caller's buffer but
// cannot hand back a new one.
static_assert(std::is_same_v<decltype(TQVCrypt::pGetICNO), QVCryptEntry<int(const char*, char*, int*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pGetCertField),
                             QVCryptEntry<int(const char*, int, const char*, const char*, char*, int*)>>);
// pLoadCert and pReadCert likewise write into a caller's char* buffer, with its length in an int*.
static_assert(std::is_same_v<decltype(TQVCrypt::pLoadCert), QVCryptEntry<bool(char*, int*, char*)>>);
static_assert(
    std::is_same_v<decltype(TQVCrypt::pGetKeyData), QVCryptEntry<int(char*, int*, const char*, int*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pCheckCertDays),
                             QVCryptEntry<bool(const char*, int, const char*, int)>>);
// pRC4 reads unsigned bytes with their length and hands its result out through unsigned char**.
static_assert(std::is_same_v<decltype(TQVCrypt::pRC4),
                             QVCryptEntry<int(const unsigned char*, int, unsigned char**, const char*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pReadCert), QVCryptEntry<int(char*, int*)>>);
// pSymDecrypt and pSymEncrypt have identical signatures, so swapping one for the other at a call
// site would still compile.
static_assert(
    std::is_same_v<decltype(TQVCrypt::pSymDecrypt),
                   QVCryptEntry<int(const char*, int, const unsigned char*, unsigned char**, int)>>);
// pDigest writes into a caller's unsigned char* buffer, with its length through int*, instead of
// handing a buffer out.
static_assert(
    std::is_same_v<decltype(TQVCrypt::pDigest),
                   QVCryptEntry<bool(const unsigned char*, int, int, unsigned char*, int*, char*)>>);
static_assert(
    std::is_same_v<decltype(TQVCrypt::pSymEncrypt),
                   QVCryptEntry<int(const char*, int, const unsigned char*, unsigned char**, int)>>);
// The output goes to a caller's buffer, as with pDigest.
static_assert(
    std::is_same_v<decltype(TQVCrypt::pHmacMd5),
                   QVCryptEntry<int(const unsigned char*, int, const char*, unsigned char*, int*)>>);
static_assert(
    std::is_same_v<decltype(TQVCrypt::pHmacSha1),
                   QVCryptEntry<int(const unsigned char*, int, const char*, unsigned char*, int*)>>);
// pWriteCert takes a text with an int length and an error buffer; pWriteDoubleCert repeats that
// text and length pair three times.
static_assert(std::is_same_v<decltype(TQVCrypt::pWriteCert), QVCryptEntry<bool(const char*, int, char*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pLoginThreadInit), QVCryptEntry<int(const char*)>>);
static_assert(
    std::is_same_v<decltype(TQVCrypt::pLoadEncryptStream), QVCryptEntry<bool(const char*, char**, int*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pInitThreadGlobalData), QVCryptEntry<bool(uint32_t, char*)>>);
static_assert(std::is_same_v<decltype(TQVCrypt::pIsNewCA), QVCryptEntry<bool()>>);
static_assert(
    std::is_same_v<decltype(TQVCrypt::pWriteDoubleCert),
                   QVCryptEntry<bool(const char*, int, const char*, int, const char*, int, char*)>>);
// Three input pointer and length pairs, two of unsigned bytes around one of text, followed by the
// error buffer.
static_assert(
    std::is_same_v<
        decltype(TQVCrypt::pVerifySignature),
        QVCryptEntry<bool(const unsigned char*, int, const char*, int, const unsigned char*, int, char*)>>);
