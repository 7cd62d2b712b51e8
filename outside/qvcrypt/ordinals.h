// QVCrypt's entry points by ordinal as both sides of the library boundary know them: the
// stand-in defines each from its row (entrypoints.cpp), the crypto wrapper binds each by it
// (bridges/qvcrypt.cpp), tests and the soft-card tools call them through qvcrypt_api.h.
// README.md says what each does.
//
// A row: X(ordinal, name, use, result, parameters), in the order the wrapper binds them; the
// wrapper's member of an entry point is p<name>.
//   use: required  the wrapper refuses a library without it
//        optional  the wrapper works without it
//        current   only QVBase binds it (required there); QVBaseV1 does not know it
// Results typed bool are one byte. Error buffers (err) are the caller's, zeroed, 128 or 256
// bytes; the library writes at most 127 bytes and a NUL. Out buffers are the caller's, of the
// size the name says, and never written past. Buffers handed out through char** belong to the
// library and go back through FreeBuffer.
#pragma once

#include <stdint.h>

#define QVCRYPT_ENTRY_POINTS(X)                                                                                 \
  X(6, ChangeCardPwd, required, bool, (const char* oldPin, const char* newPin, char* err))                    \
  X(1, CreateFSE, required, bool, (const char* chainFile, int certSystem))                                     \
  X(4, FreeBuffer, required, void, (void* p))                                                                  \
  X(8, GetRenewData, required, bool, (char** p, int* len))                                                     \
  X(9, GetICNO, required, int, (const char* unused, char* out128, int* len))                                   \
  X(10, GetCertField, required, int,                                                                           \
    (const char* cert, int certLen, const char* field, const char* item, char* out512, int* len))             \
  X(2, CheckCardPwd, required, bool, (bool certLogin, const char* pin, char* err))                             \
  X(13, LoadCert, required, bool, (char* cert2048, int* len, char* err))                                       \
  X(14, GetKeyData, required, int, (char* out1024, int* len, const char* cert, int* certLen))                 \
  X(15, CheckCertDays, required, bool, (const char* dateYmd, int days, const char* cert, int certLen))         \
  X(16, Unused16, required, int, ())                                                                           \
  X(17, RC4, required, int, (const unsigned char* in, int len, unsigned char** out, const char* key))          \
  X(18, ReadCert, required, int, (char* out2048, int* len))                                                    \
  X(3, ReleaseFSE, required, int, ())                                                                          \
  X(19, SymDecrypt, required, int, (const char* key, int mode, const unsigned char* in, unsigned char** out, int len)) \
  X(20, Digest, required, bool,                                                                                \
    (const unsigned char* data, int len, int mode, unsigned char* out128, int* outLen, char* err))            \
  X(21, SymEncrypt, required, int, (const char* key, int mode, const unsigned char* in, unsigned char** out, int len)) \
  X(22, HmacMd5, required, int, (const unsigned char* data, int len, const char* key, unsigned char* out128, int* outLen)) \
  X(23, HmacSha1, required, int, (const unsigned char* data, int len, const char* key, unsigned char* out128, int* outLen)) \
  X(26, Unused26, required, int, ())                                                                           \
  X(27, WriteCert, required, bool, (const char* cert, int len, char* err))                                     \
  X(36, WriteDoubleCert, optional, bool,                                                                       \
    (const char* t1, int l1, const char* t2, int l2, const char* t3, int l3, char* err))                      \
  X(28, LoginThreadInit, required, int, (const char* application))                                             \
  X(29, LoadEncryptStream, required, bool, (const char* path, char** p, int* len))                             \
  X(30, SaveEncryptStream, current, bool, (const char* path, const char* text, int len))                       \
  X(31, InitThreadGlobalData, optional, bool, (uint32_t threadId, char* err))                                  \
  X(35, IsNewCA, optional, bool, ())                                                                           \
  X(39, VerifySignature, required, bool,                                                                       \
    (const unsigned char* data, int len, const char* cert, int certLen, const unsigned char* sig, int sigLen,  \
     char* err))                                                                                               \
  X(33, SaveEncryptStreamWithKey, current, bool, (const char* path, const char* text, int len, const char* key)) \
  X(32, LoadEncryptStreamWithKey, current, bool, (const char* path, char** p, int* len, const char* key))      \
  X(43, PasswordText, current, bool, (const char* password, char** p))                                         \
  X(34, TextToKey, current, bool, (const char* text, char** p, int* len))

// The last ordinal of the table.
#define QVCRYPT_LAST_ORDINAL 43
