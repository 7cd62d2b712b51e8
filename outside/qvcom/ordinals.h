// QVCom's entry points by ordinal as both sides of the library boundary know them: the stand-in
// defines each from its row (entrypoints.cpp), the communication wrapper binds each by it
// (bridges/qvcom.cpp). README.md says what each does.
//
// A row: X(ordinal, name, use, result, parameters), in the order the wrapper binds them; the
// wrapper's member of an entry point is p<name>.
//   use: required  the wrapper refuses a library without it
//        optional  the wrapper works without it
//        current   only QVBase binds it (required there); QVBaseV1 does not know it
// Texts are NUL-terminated GBK bytes; err is the caller's error buffer (256 bytes; 128 for
// InitCom and InitThreadGlobalData); out and reply receive a buffer QVCom hands out, given back
// through FreeBuffer (an array of texts through FreeSvrFiles).
#pragma once

#include <stdint.h>

#define QVCOM_ENTRY_POINTS(X)                                                                                 \
  X(1, InitCom, required, bool, (void* crypt, bool certLogin, const char* params, char* err))                \
  X(2, UninitCom, required, int, ())                                                                          \
  X(5, FreeBuffer, required, void, (void* buffer))                                                            \
  X(7, TestCom, optional, bool, (const char* text, int length, char* err))                                   \
  X(8, GetSvrDateTime, required, bool, (int64_t * msSince1970))                                               \
  X(11, GetFile, required, bool, (const char* path, char** out, int* length, bool flag, char* err))          \
  X(13, Com, required, bool,                                                                                  \
    (int kind, const char* text, const char* data, int dataLength, char** out, int* length, char* err))     \
  X(14, GetCert, required, bool, (const char* cardNo, char** out, int* length, char* err))                   \
  X(31, GetDoubleCert, optional, bool,                                                                        \
    (const char* cardNo, char** out1, int* length1, char** out2, int* length2, char** out3, int* length3,    \
     char* err))                                                                                              \
  X(17, RenewCert, required, bool,                                                                            \
    (const char* cardNo, const char* cert, int certLength, int dataLength, const char* data, char* err))     \
  X(30, NeedRenewCert, optional, bool,                                                                        \
    (const char* cardNo, const char* text, int number, char* answer256, char* err))                          \
  X(18, Unused18, required, int, ())                                                                          \
  X(19, Unused19, required, int, ())                                                                          \
  X(20, HttpCom, optional, bool,                                                                              \
    (int mode, const char* text1, const char* text2, const char* text3, int zero1, int zero2, char** out,    \
     int* length, char* err))                                                                                 \
  X(33, RequestUrl, current, int, (const char* url, const char* proxy, char** reply))                       \
  X(21, GetSpeed, required, int, ())                                                                          \
  X(22, Comm, required, bool,                                                                                 \
    (int kind, const char* code, const char* request, char** reply, char* err, bool replaceRet))             \
  X(15, CertLogin, required, bool,                                                                            \
    (const char* cardNo, const char* cert, int certLength, const char* request, char** reply, char* err))    \
  X(16, SetCertRelation, required, bool,                                                                      \
    (const char* cardNo, const char* cert, int certLength, const char* request, char** reply, char* err))    \
  X(23, DataToProperty, required, int, (const char* data, int dataLength, const char* text, char** reply))  \
  X(24, DownloadProp, required, bool, (char* err))                                                            \
  X(25, CofaceCom, required, bool,                                                                            \
    (int kind, const char* code, const char* request, const char* extra, char** reply, char* err))           \
  X(26, CommString, required, bool,                                                                           \
    (int kind, const char* first, const char* second, char** out, int* length, char* err))                   \
  X(29, InitThreadGlobalData, required, bool, (uint32_t threadId, char* err))                                \
  X(27, ReadSvrFiles, required, bool, (const char* names, char*** texts, char* err))                        \
  X(28, FreeSvrFiles, required, int, (char** texts, int count))                                              \
  X(32, Unused32, current, int, ())
