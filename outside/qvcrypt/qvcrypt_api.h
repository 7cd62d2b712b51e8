// The entry points of QVCrypt.so: the C prototype of each ordinal, and the test-control entry
// points exported by name. The stand-in checks its definitions against these types; tests and
// other stand-ins bind through them. README.md says what each one does.
//
// Results typed bool are one byte. Error buffers (err) are the caller's, zeroed, 128 or 256
// bytes; the library writes at most 127 bytes and a NUL. Out buffers are the caller's, of the
// size given in the comment, and never written past. Buffers handed out through char** belong
// to the library and go back through ordinal 4. Aliases of other callers are in parentheses.
#pragma once

#include <cstdint>

namespace qvcrypt::api {

using CreateFSE = bool(const char* chainFile, int certSystem);          // 1
using CheckCardPwd = bool(bool certLogin, const char* pin, char* err);  // 2
using ReleaseFSE = int();                                               // 3
using FreeBuffer = void(void* p);                                       // 4 (pCryptFree, pFreeCryptBuffer)
using ChangeCardPwd = bool(const char* oldPin, const char* newPin, char* err);  // 6
using GetRenewData = bool(char** p, int* len);                    // 8 (pGetRenewRequest, pMakeRenewRequest)
using GetICNO = int(const char* unused, char* out128, int* len);  // 9
using GetCertField = int(const char* cert, int certLen, const char* field, const char* item,  // 10
                         char* out512, int* len);
using LoadCert = bool(char* cert2048, int* len, char* err);                       // 13
using GetKeyData = int(char* out1024, int* len, const char* cert, int* certLen);  // 14
using CheckCertDays = bool(const char* dateYmd, int days, const char* cert,
                           int certLen);  // 15 (pCheckCertRenew)
using Unused = int();                     // 16, 26
using RC4 = int(const unsigned char* in, int len, unsigned char** out, const char* key);        // 17
using ReadCert = int(char* out2048, int* len);                                                  // 18
using SymCipher = int(const char* key, int mode, const unsigned char* in, unsigned char** out,  // 19, 21
                      int len);
using Digest = bool(const unsigned char* data, int len, int mode, unsigned char* out128,  // 20
                    int* outLen, char* err);
using Hmac = int(const unsigned char* data, int len, const char* key, unsigned char* out128,  // 22, 23
                 int* outLen);
using WriteCert = bool(const char* cert, int len, char* err);                 // 27 (pInstallCert, pSaveCert)
using LoginThreadInit = int(const char* application);                         // 28
using LoadEncryptStream = bool(const char* path, char** p, int* len);         // 29
using SaveEncryptStream = bool(const char* path, const char* text, int len);  // 30
using InitThreadGlobalData = bool(uint32_t threadId, char* err);              // 31
using LoadEncryptStreamWithKey = bool(const char* path, char** p, int* len, const char* key);  // 32
using SaveEncryptStreamWithKey = bool(const char* path, const char* text, int len,             // 33
                                      const char* key);
using TextToKey = bool(const char* text, char** p, int* len);                                 // 34
using IsNewCA = bool();                                                                       // 35
using WriteDoubleCert = bool(const char* t1, int l1, const char* t2, int l2, const char* t3,  // 36
                             int l3, char* err);  // (pInstallDoubleCert, pSaveDoubleCert)
using VerifySignature = bool(const unsigned char* data, int len, const char* cert, int certLen,  // 39
                             const unsigned char* sig, int sigLen, char* err);
using PasswordText = bool(const char* password, char** p);  // 43

// Test control, by name.
using TestReset = void();                                       // QVCryptTestReset
using TestInjectFailure = void(int ordinal, const char* text);  // QVCryptTestInjectFailure
using TestInjectBadReply = void(int ordinal, int kind);         // QVCryptTestInjectBadReply
using TestOutstandingBuffers = int();                           // QVCryptTestOutstandingBuffers
using TestSetCardFolder = void(const char* folder);             // QVCryptTestSetCardFolder
using TestCallCount = int(int ordinal);                         // QVCryptTestCallCount

}  // namespace qvcrypt::api
